#pragma once
// The floating score a clay target carries: the hit score with the fever magnification, and for a
// bonus clay the bonus below it (28 points lower, 44 when a multiplier shows), both number
// pop-ups of the round shell.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class cScoreFont;

class TGPScore : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static TGPScore* create();
    void onEnter() override { eng::Layer::onEnter(); }
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    // Makes the two pop-ups as children, both hidden.
    void load();
    // Hides both, keeps the values and shows them after delay seconds (at once for 0 or less).
    void ShowScore(int points, int multiplier, bool flag, float delay, int bonus);
    cScoreFont* getMainLabel() const { return m_main; }
    cScoreFont* getBonusLabel() const { return m_bonus; }
    int getPoints() const { return m_points; }
    int getBonus() const { return m_bonusValue; }
    const char* getClassName() const override { return "TGPScore"; }

private:
    void hideBoth();
    void showNow(float dt);

    cScoreFont* m_main = nullptr;    // children
    cScoreFont* m_bonus = nullptr;
    int m_points = 0;
    int m_multiplier = 0;
    int m_bonusValue = 0;
    bool m_flag = false;
};
