#pragma once
// The in-round number pop-up: the points of a hit in the colour of their grade, "X%d" for a
// multiplier, and the zunk bonus picture. One serves the whole round; each showing replaces
// the one before.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
class LabelBMFont;
} // namespace eng

class cScoreFont : public eng::Layer {
public:
    static cScoreFont* create();
    ~cScoreFont() override;
    bool init() override;

    // Shows the points (with "+" when plus is set) and the multiplier above 1; with bonus,
    // the bonus picture first.
    void Show(int points, int multiplier, bool bonus, int gameType, bool plus);
    // The bonus picture ("game_ccb/item_zunkbonus.ccbi" from the scene-file cache, picture
    // "gm_bonus_score.png") at the point inside the pop-up, running its "Default Timeline".
    void ShowBonus(const eng::Point& point);

    eng::LabelBMFont* getPointsLabel() const { return m_points; }
    eng::LabelBMFont* getMultiplierLabel() const { return m_multiplier; }
    eng::Node* getBonusNode() const { return m_bonus; }
    const char* getClassName() const override { return "cScoreFont"; }

    // Grade colours by points: below 100, below 500, below 1000, from 1000.
    static eng::Color3B gradeColor(int points);

private:
    eng::LabelBMFont* m_points = nullptr;       // retained
    eng::LabelBMFont* m_multiplier = nullptr;   // retained
    eng::Node* m_bonus = nullptr;               // retained
    eng::CCBAnimationManager* m_bonusManager = nullptr;
};
