#pragma once
// A round that is only the round HUD: it ends at once, with score 0, through the HUD's round end,
// so a start from the lobby leads into a scene and back to the lobby. A game type whose game is
// not built yet derives its scene class from it, adding only its name; tests put it behind a game
// type to drive the lobby's part of a round alone.
#include "engine/node/Layer.h"

class cGameUILayer;

class cPlaceholderRound : public eng::Scene {
public:
    // The create() of every game scene: allocates T, runs its initialisation, autoreleases it;
    // nullptr (the object deleted) when the initialisation fails.
    template <class T>
    static T* make() {
        T* scene = new T();
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }

    bool init() override;
    void onEnter() override;
    cGameUILayer* getGameUI() const { return m_ui; }
    const char* getClassName() const override { return "cPlaceholderRound"; }

private:
    void endRound(float dt);
    cGameUILayer* m_ui = nullptr;   // a child of the scene
};
