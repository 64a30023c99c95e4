#pragma once
// The scene of the jumper (game type 4): its one child is the round layer. It is not made when
// the note file cannot be played, so the lobby stays and says so instead of starting a round
// that would have no platforms.
#include "engine/node/Layer.h"

class JPGameLayer;

class JPGameScene : public eng::Scene {
public:
    static JPGameScene* create();
    bool init() override;
    JPGameLayer* getGameLayer() const { return m_layer; }
    const char* getClassName() const override { return "JPGameScene"; }

private:
    JPGameLayer* m_layer = nullptr;   // a child
};
