#pragma once
// The scene of the second breakout game (game type 29): the level data is loaded when the scene
// is made; entering it adds the HUD layer above the game layer. The smaller game's scene is
// this one with its own rules and layers.
#include "games/breakout2/BreakoutRules.h"

#include "engine/node/Layer.h"

class KP2HelloWorld;
class KP2HelloWorldUILayer;

class KP2HelloWorldScene : public eng::Scene {
public:
    static KP2HelloWorldScene* create();
    explicit KP2HelloWorldScene(const sBreakoutRules& rules = kBreakoutRules29) : m_rules(rules) {}
    bool init() override;
    void onEnter() override;
    KP2HelloWorld* getGameLayer() const { return m_game; }
    KP2HelloWorldUILayer* getUILayer() const { return m_ui; }
    const char* getClassName() const override { return "KP2HelloWorldScene"; }

protected:
    virtual KP2HelloWorldUILayer* makeUILayer();
    virtual KP2HelloWorld* makeGameLayer();

private:
    const sBreakoutRules& m_rules;
    KP2HelloWorldUILayer* m_ui = nullptr;   // children
    KP2HelloWorld* m_game = nullptr;
};
