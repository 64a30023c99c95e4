#pragma once
// The connect scene's main layer. So far it holds what the patch download reports to: the
// status line, the resource-download flag, the waiting overlay (tag 100), the two failure
// boxes and the patch list fetch that their OK button repeats. The rest of the connect
// sequence grows around these.
//
// Until the message boxes exist, a failure is kept as the box that would be shown (its text
// and whether it has a Cancel button); onUpdateBoxOk / onUpdateBoxCancel are what its buttons
// do.
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
} // namespace eng

class cConnectLayer : public eng::Layer {
public:
    // Tag of the layer's own waiting overlay during the patch check.
    static const int kWaitingOverlayTag = 100;

    struct sUpdateBox {
        bool shown = false;
        bool withCancel = false;   // two buttons: OK fetches the list again, Cancel ends the app
        int code = 0;
        std::string text;
    };

    static cConnectLayer* create();
    ~cConnectLayer() override;

    // --- reports of the patch download ---
    // Before each file is fetched: current counts from 1 up to total; bytes is only kept.
    virtual void onUpdateStart(int current, int total, unsigned bytes);
    // Once when the step ends: downloaded false when no file had to be fetched.
    virtual void onUpdateFinished(bool downloaded);
    // When a file failed for good, with the download's result code and the entry's name.
    virtual void onUpdateFailed(int code, const std::string& file);

    // --- the patch list ---
    // Fetches the patch list and hands it to the update manager.
    virtual void checkUpdateFileList();
    void onDownloadUpdateFileListCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    // --- the failure box's buttons ---
    void onUpdateBoxOk();
    void onUpdateBoxCancel();
    const sUpdateBox& getUpdateBox() const { return m_updateBox; }

    // --- status ---
    void setStatus(const std::string& text);
    const std::string& getStatus() const { return m_status; }
    void setStatusLabel(eng::LabelTTF* label);
    unsigned getUpdateBytes() const { return m_updateBytes; }

    // Ends the application (the director's end).
    virtual void onCancel();

protected:
    cConnectLayer() = default;
    // The "notification" request to the game server, 0.01 s after the patch step.
    virtual void requestNotice(float dt);
    void showUpdateBox(bool withCancel, int code, const std::string& text);

    eng::LabelTTF* mStatus = nullptr;   // retained
    std::string m_status;
    unsigned m_updateBytes = 0;
    sUpdateBox m_updateBox;
};
