#pragma once
// The session node: keeps the player's session alive across the app going to the background
// and coming back, and ends it when the platform or the game server says it is over.
//
// It is a node so that it can run one-shot schedules; it is attached to the running scene only
// while one is pending (a replaced scene takes it along, which cancels the schedule: that is
// how a scene change drops a pending "refresh"). Its popups and its waiting overlay live on the
// running scene at z-order 9999999 under fixed tags, so any code can ask whether they are up.
//
// The title scene, the title layer's flag and the round HUD belong to the lobby and the round
// shell; they reach this node through the links below, set once when those parts start, so the
// session rules run (and are tested) on their own.
#include "Classes/core/cKakao.h"

#include "engine/node/Node.h"

#include <functional>

namespace eng {
class Scene;
}

class cResumeDelegate : public eng::Node, public cKakaoObserver {
public:
    static constexpr int kTagResumePopup = 99991;
    static constexpr int kTagSessionEndPopup = 99992;
    static constexpr int kTagRequesting = 99994;
    static constexpr int kPopupZOrder = 9999999;

    // What the lobby and the round shell provide. An unset link means: no title scene to go to
    // (a bare scene is run instead), the title layer is not showing, no round to pause.
    struct Links {
        std::function<eng::Scene*()> createTitleScene;   // cCiScene::create()
        std::function<bool()> isTitleShowing;            // cCiLayer::isIn()
        std::function<bool()> isRoundPausable;           // g_GameUILayer && isBackgroundResume()
        std::function<void()> pauseRound;                // g_GameUILayer->onPause(nullptr)
    };
    static Links& links();

    cResumeDelegate();
    ~cResumeDelegate() override;

    // Going to the background: pauses a round being played (opens its pause menu) unless the
    // resume popup or the waiting overlay is up.
    void pause();
    // Coming back: resumeLine().
    void resume();
    // When the platform holds a login token: attaches the node and asks the platform to resume
    // the session 0.01 s later.
    void resumeLine();
    void resumeLine(float dt);
    // Asks the platform to resume unless already asked or the resume popup is up.
    bool cmdResumeLine();
    // Buttons of the resume popup.
    void retryResumeLine();
    void cancelResumeLine();

    void onResume(const sKakaoArg& arg) override;

    // "refresh" with the game server, 0.01 s later, when the player is logged in.
    void resumeGameServer();
    void resumeGameServer(float dt);
    void onResumeGameServer(eng::Node* node, void* data);

    // Server result 99 / 98: the session-end box (one at a time, none over the title scene).
    void onSessionExpired();
    void onSessionExpiredByAnotherDevice();

    // Replaces the running scene with a new title scene.
    void goCi();

    // The waiting overlay (tag 99994) on the running scene, unless the resume popup is up.
    void addRequesting();
    void removeRequesting();
    // True while the resume popup or the waiting overlay is on the running scene.
    bool isPopup() const;

    bool isResumeRequested() const { return m_resumeRequested; }
    const char* getClassName() const override { return "cResumeDelegate"; }

private:
    void showSessionEnd(int textNumber);
    void attachToRunningScene();
    static bool runningSceneHas(int tag);

    bool m_resumeRequested = false;
};

// Created at launch; null before.
extern cResumeDelegate* g_ResumeDelegate;
