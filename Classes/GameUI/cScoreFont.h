#pragma once
// The number pop-up of one hit: the points in the colour of their grade, the multiplier ("X%d")
// just below when it is 2 or more, and on request the zunk-bonus animation. The caller adds it
// to its layer and moves the pop-up node to where the hit happened; both labels sit at the
// pop-up's own origin. One pop-up serves hit after hit: each showing restarts the labels it
// touches from a clean state with a fresh copy of a pop built once.
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <cstddef>

namespace eng {
class Action;
class LabelBMFont;
} // namespace eng

class cScoreFont : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    // One UI-builder frame.
    static constexpr float kFrame = 1.0f / 30;
    static constexpr int kBonusSpriteTag = 999;
    static constexpr int kBigPopGameType = 1;      // the touch game
    static constexpr int kBonusOnlyGameType = 3;   // with bonus: the animation alone

    static cScoreFont* create();
    // Makes the missing pop-ups of a game's pool, hidden, as children of parent at z; the ones
    // made for an earlier round stay.
    template <size_t N>
    static void fillPool(eng::Node* parent, cScoreFont* (&pool)[N], int z) {
        for (cScoreFont*& font : pool) {
            if (font) continue;
            font = create();
            if (!font) continue;
            font->setVisible(false);
            parent->addChild(font, z);
        }
    }
    ~cScoreFont() override;
    bool init() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    // One hit; points below 1 stop and fade out both labels and nothing else happens.
    void Show(int points, int multiplier, bool bonus, int gameType, bool plus);
    // An amount with a plus sign, in white, with the normal pop.
    void ShowBonus(int amount);
    // The zunk-bonus animation at the point of the pop-up's space.
    void ShowBonus(eng::Point position);
    // A hidden bonus instance for one later showLoadedBonus.
    void loadBonus();
    void showLoadedBonus(const eng::Point& position);

    int GetGrade(int points) const;
    eng::Color3B GetGradeColor(int grade) const;

    eng::LabelBMFont* getPointsLabel() const { return m_pointLabel; }
    eng::LabelBMFont* getMultiplierLabel() const { return m_multiplierLabel; }
    eng::Node* getBonusNode() const { return m_bonusNode; }
    const char* getClassName() const override { return "cScoreFont"; }

private:
    // Loads a bonus instance (root anchored at (0, 0.5)) as the pop-up's child and delegate.
    bool buildBonus();
    void applyBonusFrame();
    void dropBonus();
    void restart(eng::LabelBMFont* label, float scale, const eng::Action* pop);

    eng::LabelBMFont* m_pointLabel = nullptr;        // a child
    eng::LabelBMFont* m_multiplierLabel = nullptr;   // a child
    eng::Action* m_popAction = nullptr;              // retained; only copies run
    eng::Action* m_bigPopAction = nullptr;           // retained; only copies run
    eng::Node* m_bonusNode = nullptr;                // a child while it lives
    eng::CCBAnimationManager* m_bonusAnimationManager = nullptr;   // retained
};
