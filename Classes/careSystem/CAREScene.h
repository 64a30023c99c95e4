#pragma once
// The cat care scene. It owns the care act and combo tables for its whole life, builds the UI
// layer from "care_ccb/care_ui.ccbi" and the play layer, links them, hands both the care record
// it was opened with and starts the care music. The UI layer leaves it for the game list.
#include "Classes/careSystem/sCAREDATA.h"

#include "engine/node/Layer.h"

class CARELayer;
class CAREUILayer;
class cCareData;

class CAREScene : public eng::Scene {
public:
    // The scene built from a copy of the record (a first visit's values replaced, below);
    // autoreleased.
    static CAREScene* create(const sCAREDATA& data);
    static CAREScene* create();
    ~CAREScene() override;
    bool init() override;
    void onEnter() override;
    const sCAREDATA& getData() const { return m_data; }
    CAREUILayer* getUILayer() const { return m_uiLayer; }
    CARELayer* getPlayLayer() const { return m_playLayer; }
    // Back to the lobby's game list.
    void goLobby();
    const char* getClassName() const override { return "CAREScene"; }

private:
    CAREScene() = default;
    sCAREDATA m_data;
    CAREUILayer* m_uiLayer = nullptr;   // children of the scene
    CARELayer* m_playLayer = nullptr;
    cCareData* m_tables = nullptr;      // owned; published as g_CareData
};
