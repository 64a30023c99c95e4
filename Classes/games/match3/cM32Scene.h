#pragma once
// The match-3 round (game type 33): the HUD holder above the board layer, both made by the
// game's rules.
#include "Classes/games/match3/M3Rules.h"

#include "engine/node/Layer.h"

class cM32Layer;
class cM32UILayer;

class cM32Scene : public eng::Scene {
public:
    static cM32Scene* create();
    explicit cM32Scene(const sM3Rules& rules = kM3Rules33) : m_rules(rules) {}
    bool init() override;
    const char* getClassName() const override { return "cM32Scene"; }
    cM32Layer* getBoardLayer() const { return m_board; }
    cM32UILayer* getUILayer() const { return m_ui; }

private:
    const sM3Rules& m_rules;
    cM32UILayer* m_ui = nullptr;   // children
    cM32Layer* m_board = nullptr;
};

// Loads the round HUD into g_GameUILayer and holds it.
class cM32UILayer : public eng::Layer {
public:
    static cM32UILayer* create();
    ~cM32UILayer() override;
    bool init() override;
    const char* getClassName() const override { return "cM32UILayer"; }
    void SetScore(unsigned score);
};
