#pragma once
// The round every game type plays until its own game is built: a scene with the round HUD that
// ends the round at once, with score 0, through the HUD's round end, so a start from the lobby
// always leads into a scene and back to the lobby. Each game's scene class derives from it and
// adds only its name; the game's own issue replaces the class with the real game.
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
