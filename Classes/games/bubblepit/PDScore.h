#pragma once
// One pooled score pop-up of a popped group: its points (with the fever multiplier from 2 up)
// and, below them, the group's size bonus. It goes back to the pool 0.6 s after it shows.
#include "engine/node/Layer.h"

class cScoreFont;

class PDScore : public eng::Layer {
public:
    static constexpr float kShowTime = 0.6f;
    static constexpr float kBonusGapMag = 44;   // below the points when a multiplier shows
    static constexpr float kBonusGap = 28;

    static PDScore* create();
    bool init() override;
    void load();
    void ShowScore(int points, int mag, bool isBonus, float delay, int bonus);
    void ShowScoreDelay(float dt);
    void remove(float dt);
    // The labels' timelines ended: both are hidden.
    void completedAnimationSequenceNamed(const char* name);

    cScoreFont* getScoreFont() const { return m_scoreFont; }
    cScoreFont* getBonusFont() const { return m_bonusFont; }
    int getPoints() const { return m_points; }
    int getMag() const { return m_mag; }
    int getBonus() const { return m_bonus; }
    const char* getClassName() const override { return "PDScore"; }

private:
    cScoreFont* m_scoreFont = nullptr;   // children
    cScoreFont* m_bonusFont = nullptr;
    int m_points = 0;
    int m_mag = 0;
    int m_bonus = 0;
    bool m_isBonus = false;
};
