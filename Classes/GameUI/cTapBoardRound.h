#pragma once
// What the tap-board rounds (the card pairs, the number order) share: the ready and go cues
// that step the round's states, and the four fever levels counted in correct taps, each level
// with its threshold, the HUD's fever display and gauge. A round adds its board, its touches,
// its scoring and what each of its states does.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cRoundLayer.h"

#include "engine/base/Geometry.h"

namespace eng {
class Sprite;
}

class cTapBoardRound : public cRoundLayer, public cGameTimer {
public:
    // The round's states as the cues step them: ready, go, start, then the round's own.
    virtual void setGameState(int state) = 0;
    void setGameStateBySender(eng::Node* sender, void* state);

    // The fever level n (0 none, 1 fever, 2 super, 3 hyper): its threshold, the HUD's display,
    // the stage text at the round's point.
    virtual void setFeverState(int level);
    // The gauge of the current level (bars 0 to 2, full at the threshold), once per level.
    void showFeverGauge();

    int GetFeverState() const { return m_feverLevel; }
    bool IsFever() const { return m_feverLevel != 0; }
    int getFeverCount() const { return m_feverCount; }
    int getFeverThreshold() const { return m_feverThreshold; }

protected:
    cTapBoardRound(int gameType, const eng::Point& feverTextPoint)
        : m_tapGameType(gameType), m_feverTextPoint(feverTextPoint) {}
    // The ready and go sprites ("ready.png", "go.png") at the window centre, z 1, hidden.
    void createCues();
    // Shows the cue, fades it out while it grows, then steps the round to the next state.
    void runCue(eng::Sprite* sprite, int next);

    const int m_tapGameType;
    const eng::Point m_feverTextPoint;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    int m_feverCount = 0;
    int m_feverThreshold = 1;
    int m_feverLevel = 0;
    bool m_gaugeFull = false;
    int m_feverThresholds[4] = {1, 1, 1, 1};
};
