#pragma once
// The in-round HUD every mini-game adds and drives. What the start-up and the session node need
// of it is here: whether a trip to the background should pause the round, and the pause itself.
// The score, clock, tutorials and pause menu grow with the round shell.
#include "engine/node/Layer.h"

class cGameUILayer : public eng::Layer {
public:
    static cGameUILayer* create();
    ~cGameUILayer() override;

    bool init() override;

    // True while the round is being played and neither an in-round tutorial (normal or forced)
    // nor the pause popup is showing.
    bool isBackgroundResume() const;
    // Opens the round's pause menu and so pauses the round; sender may be null.
    void onPause(eng::Ref* sender);

    // --- state the round drives ---
    void setPlaying(bool playing) { m_playing = playing; }
    bool isPlaying() const { return m_playing; }
    void setTutorialShowing(bool showing) { m_tutorialShowing = showing; }
    void setForcedTutorialShowing(bool showing) { m_forcedTutorialShowing = showing; }
    bool isPausePopupShowing() const { return m_pausePopupShowing; }
    // The pause popup closed: the round goes on.
    void onPauseClosed();
    // Ends the round with its score: play stops and the lobby comes back at mode 0.
    void gameOver(int gameType, unsigned score);
    unsigned getFinalScore() const { return m_finalScore; }
    int getFinalGameType() const { return m_gameType; }

    const char* getClassName() const override { return "cGameUILayer"; }

private:
    bool m_playing = false;
    bool m_tutorialShowing = false;
    bool m_forcedTutorialShowing = false;
    bool m_pausePopupShowing = false;
    bool m_over = false;
    unsigned m_finalScore = 0;
    int m_gameType = 0;
};

// The HUD of the running round; null when no round is running.
extern cGameUILayer* g_GameUILayer;
