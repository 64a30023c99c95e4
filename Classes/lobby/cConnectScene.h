#pragma once
// The connect scene: the loading screen between the title and the main menu. It reads the
// connect layout (the localized title folder + "title_ccb/connect.ccbi"), whose root is the
// connect layer that runs the whole sequence.
#include "engine/node/Layer.h"

class cConnectScene : public eng::Scene {
public:
    static constexpr const char* kLayout = "title_ccb/connect.ccbi";

    static cConnectScene* create();
    void onEnter() override;
    const char* getClassName() const override { return "cConnectScene"; }
};
