#pragma once
// The score pop-up of one board cell: the points with their multiplier and, below them, the
// "+" bonus of a large group. Made once per layer, shown per detonation.
#include "engine/node/Layer.h"

class cScoreFont;

class BPScore : public eng::Layer {
public:
    static constexpr float kBonusGap = 28.0f;
    static constexpr float kBonusGapMultiplied = 44.0f;
    static BPScore* create();
    // Makes the two fonts (once); the board makes them behind the ready screen, a pop-up shown
    // before that makes its own.
    void load();
    bool isLoaded() const { return m_pointFont != nullptr; }
    void ShowScore(int points, int multiplier, bool showBonus, float delay, int bonus);
    void ShowScoreDelay(float dt);
    cScoreFont* getPointFont() const { return m_pointFont; }
    cScoreFont* getBonusFont() const { return m_bonusFont; }
    const char* getClassName() const override { return "BPScore"; }

private:
    cScoreFont* m_pointFont = nullptr;   // children
    cScoreFont* m_bonusFont = nullptr;
    int m_points = 0;
    int m_multiplier = 0;
    int m_bonus = 0;
    bool m_showBonus = false;
};
