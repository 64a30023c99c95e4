#pragma once
// The lobby scene: reads the lobby layout, whose root is the main layer, and opens it on a
// panel mode (0 the weekly friend ranking, 1 the game list, 2 item selection).
#include "engine/node/Layer.h"

class cMainmenuScene : public eng::Scene {
public:
    static cMainmenuScene* create(int mode);
    bool init(int mode);
    void onEnter() override;
    int getStartMode() const { return m_mode; }
    const char* getClassName() const override { return "cMainmenuScene"; }

private:
    using eng::Scene::init;
    int m_mode = 0;
};
