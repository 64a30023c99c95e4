#pragma once
// The round's pause popup: it holds the game (the schedules and actions under its parent stand
// still) until the player continues, replays, leaves or opens the tutorial. Whatever closes
// it tells the HUD first (onPauseClose), which charges the pause unless it closed to show
// the tutorial. So far its look is the bare one: four buttons; the art grows later.
#include "Classes/popup/cPopupLayer.h"

class cGameUILayer;

class cPauseLayer : public cPopupLayer {
public:
    static cPauseLayer* create();
    // Unattached; the HUD adds it to the running scene. flag is unused so far.
    static cPauseLayer* createCCbi(cGameUILayer* parent, bool flag);

    void onContinue(eng::Ref* sender, unsigned int event);
    void onReplay(eng::Ref* sender, unsigned int event);
    void onQuit(eng::Ref* sender, unsigned int event);
    void onTutorial(eng::Ref* sender, unsigned int event);

    const char* getClassName() const override { return "cPauseLayer"; }

private:
    // Tells the HUD and closes; the popup may be gone afterwards.
    void finish(bool charge);
};
