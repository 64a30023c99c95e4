#pragma once
// The title scene: the first scene of the process and the one every restart of the session
// returns to. Entering it empties the scene-file cache and the engine's texture, sprite-frame
// and animation caches, releases any touch lock, reads the logo layout (whose root is the
// title layer), writes its "presents" line in the player's language and asks the platform to log
// the player in 0.1 s later.
//
// Two things must have happened before the scene moves on: the logo animation has ended and
// the platform has answered. Whichever comes second acts; an answer that comes first is only
// recorded. A successful login replaces the scene with the connect scene; a failure is handled
// by the platform's status code (a new title, nothing, or one retry box tagged 99991).
#include "Classes/core/cKakao.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class cCiScene : public eng::Scene, public eng::CCBAnimationManagerDelegate, public cKakaoObserver {
public:
    static constexpr const char* kLayout = "title_ccb/ci.ccbi";
    static constexpr const char* kLayoutFolder = "title_jpn/";
    static constexpr int kTagRequesting = 99994;
    static constexpr int kTagLoginFailBox = 99991;
    static constexpr float kLoginDelay = 0.1f;
    static constexpr float kFailBoxDelay = 0.5f;

    // Login state.
    enum { kNoAnswer = 0, kLoggedIn = 1, kLoginFailed = 2 };

    // A new title scene; nullptr when it cannot be built.
    static cCiScene* create();
    cCiScene();
    ~cCiScene() override;

    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;
    void onLogin(const sKakaoArg& arg) override;

    // The one-shot timer 0.1 s after entry: the platform login.
    void login(float dt);
    // The retry box's OK: the waiting overlay, then a new platform login.
    void login();
    void onLoginSuccess();
    void onLoginFail();
    void scheduleLoginFailPopup(float dt);
    // The waiting overlay (tag 99994) unless one is up.
    void addRequesting();
    // A new title scene in place of the running one.
    void goCi();
    // The start-up error box's OK: the director ends, and with it the application.
    void endApplication();

    // --- queries ---
    bool isAni() const { return m_isAni; }
    int getLoginState() const { return m_loginState; }
    int getPlatformStatus() const { return m_platformStatus; }
    const std::string& getFailText() const { return m_failText; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }

    const char* getClassName() const override { return "cCiScene"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // the layout's; held, not retained
    bool m_isAni = false;
    int m_loginState = kNoAnswer;
    int m_platformStatus = 0;
    std::string m_failText;
};
