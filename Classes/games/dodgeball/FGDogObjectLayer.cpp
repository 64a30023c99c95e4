/*
 * Builds one dog with its score displays and plays its reactions to throws. createNodes chooses
 * scene files and hit points by kind, setDogAnimation takes hit points off and turns the outcome
 * into a timeline index, and setIsReverseFlag lets the dog go down only when none are left.
 * Indexes are resolved through one name table per kind, so the order of a table and the index
 * arithmetic must change together.
 */
#include "Classes/games/dodgeball/FGDogObjectLayer.h"

#include "Classes/GameUI/cScoreFont.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <vector>

namespace {
// From index 2 on, each plain timeline sits at an even index with its flipped twin right after it,
// so adding 0 or 1 picks the side.
const char* const kNormalNames[] = {"default", "walk", "hit01", "hit01 flip", "hit02", "hit02 flip",
                                    "hit03", "hit03 flip", "black", "black flip"};
// "fall_hit03 " keeps its trailing blank and "black filp" its spelling: the scene file's names.
const char* const kBigNames[] = {"default",          "walk",        "fall_hit01",       "fall_hit01 flip",
                                 "fall_hit02",       "fall_hit02 flip", "fall_hit03 ",  "fall_hit03 flip",
                                 "count_hit01",      "count_hit01 flip", "count_hit02", "count_hit02 flip",
                                 "black",            "black filp"};
// There is no "walk" here, so the pairs start at index 1 and baby indexes are one lower than those
// of the other kinds.
const char* const kBabyNames[] = {"default", "hit01", "hit01 flip", "hit02", "hit02 flip", "hit03", "hit03 flip"};

template <size_t N>
const char* pick(const char* const (&names)[N], int index) {
    // Null for an index outside the table makes runIndex leave the current timeline alone.
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}
} // namespace

const char* FGDogObjectLayer::animationName(int kind, int index) {
    if (kind == kBig) return pick(kBigNames, index);
    if (kind == kBaby) return pick(kBabyNames, index);
    return pick(kNormalNames, index);
}

FGDogObjectLayer* FGDogObjectLayer::create() {
    auto* dog = new FGDogObjectLayer();
    if (!dog->init()) {
        delete dog;
        return nullptr;
    }
    dog->autorelease();
    return dog;
}

FGDogObjectLayer::~FGDogObjectLayer() {
    m_dog.Unload();
    m_bonus.Unload();
    m_chain.Unload();
}

void FGDogObjectLayer::createNodes(int kind, bool walking) {
    m_kind = kind;
    m_walking = walking;
    m_down = false;
    m_lastHitThrow = -1;
    m_hitPoints = 1;
    if (kind == kBaby) {
        // A baby dog gets no labels or effects, so ScoreFontShow has nothing to show for it.
        m_dog.Load("game_ccb/pigu_babydog.ccbi", this, nullptr);
    } else {
        if (kind == kBig) {
            // The count comes from the kind's own number, so renumbering kBig would change how
            // many hits it takes.
            m_hitPoints = 1 + kind;
            m_dog.Load("game_ccb/pigu_dog02.ccbi", this, nullptr);
            if (m_bonus.Load("game_ccb/pigu_bonusscore.ccbi", this, this)) {
                // Raised to 1 so that it draws above the dog, which is added at 0 at the end.
                reorderChild(m_bonus.node, 1);
                m_bonus.node->setPosition(eng::Point(0, -44));
                m_bonus.node->setVisible(false);
            }
        } else {
            m_dog.Load("game_ccb/pigu_dog01.ccbi", this, nullptr);
            if (m_chain.Load("game_ccb/pigu_eff_combo.ccbi", this, this)) {
                reorderChild(m_chain.node, 1);
                m_chain.node->setPosition(eng::Point(0, -60));
                m_chain.node->setVisible(false);
            }
        }
        m_scoreLabel = cScoreFont::create();
        if (m_scoreLabel) {
            m_scoreLabel->setPosition(eng::Point(0, 30));
            m_scoreLabel->setVisible(false);
            addChild(m_scoreLabel, 1);
        }
        m_bonusLabel = cScoreFont::create();
        if (m_bonusLabel) {
            m_bonusLabel->setVisible(false);
            addChild(m_bonusLabel, 1);
        }
    }
    setDogDefaultAnimation(walking);
    if (m_dog.node) addChild(m_dog.node, 0);
}

void FGDogObjectLayer::runIndex(int index) {
    const char* name = animationName(m_kind, index);
    if (!name) return;
    // Recorded even when the scene file gave no animation manager.
    m_lastTimeline = name;
    if (m_dog.animationManager) m_dog.animationManager->runAnimationsForSequenceNamed(name);
}

void FGDogObjectLayer::setDogDefaultAnimation(bool walking) {
    if (m_kind == kBaby) runIndex(0);
    else runIndex(walking ? 1 : 0);
}

void FGDogObjectLayer::setDogAnimation(bool side, int throwNumber, bool fireBall) {
    m_lastHitThrow = throwNumber;
    m_hitPoints -= 1;
    // A fire ball uses up all remaining hit points, so a single throw is enough for a big dog too.
    if (fireBall) m_hitPoints = 0;
    const int s = side ? 1 : 0;
    if (fireBall && m_kind != kBaby) {
        // The "black" pair starts at 8 in the normal table and at 12 in the big one; babies have
        // none and go on to an ordinary hit.
        runIndex((m_kind == kNormal ? 8 : 12) + s);
        return;
    }
    // With hit points left the big dog's "count_hit" pairs at 8 and 10 are used, otherwise the
    // final hits at 2, 4 and 6. Drawing 10 with side set runs index 11, "count_hit02 flip".
    std::vector<int> candidates = m_hitPoints > 0 ? std::vector<int>{8, 10} : std::vector<int>{2, 4, 6};
    eng::randomShuffle(candidates);
    const int c = candidates.front();
    // Shifted down for the shorter table: drawing 4 with side set gives index 4, "hit02 flip".
    if (m_kind == kBaby) runIndex(c - 1 + s);
    else runIndex(c + s);
}

bool FGDogObjectLayer::setIsReverseFlag(bool flag) {
    // The flag is refused, whatever its value, while hit points remain, and the false result tells
    // the caller so.
    if (m_hitPoints > 0) return false;
    m_down = flag;
    return true;
}

void FGDogObjectLayer::ScoreFontShow(int points, int multiplier, int bonus, int chain, bool bigDog) {
    if (m_scoreLabel) {
        m_scoreLabel->setVisible(true);
        m_scoreLabel->Show(points, multiplier, false, 0, false);
    }
    if (m_bonusLabel) m_bonusLabel->setVisible(true);
    if (bonus <= 0) return;
    if (!bigDog) {
        if (m_bonusLabel && m_scoreLabel) {
            // The bonus sits lower when a multiplier is shown: with the score label at 30, y
            // becomes 2 for a multiplier below 2 and -14 otherwise.
            const float y = m_scoreLabel->getPosition().y - (multiplier < 2 ? 28.0f : 44.0f);
            m_bonusLabel->setPosition(eng::Point(m_bonusLabel->getPosition().x, std::trunc(y)));
            m_bonusLabel->Show(bonus, 1, false, 3, true);
        }
        if (chain > 0 && m_chain.node) {
            m_chain.node->setVisible(false);
            m_chain.node->setVisible(true);
            m_chainTimeline = chain == 1 ? "double" : "double copy";
            m_chain.SetAni(m_chainTimeline.c_str(), false);
        }
        return;
    }
    if (!m_bonus.node) return;
    m_bonus.node->setVisible(false);
    m_bonus.node->setVisible(true);
    // If the tag is absent or belongs to another node type, the effect still plays and its number
    // stays as it was.
    if (auto* label = dynamic_cast<eng::LabelBMFont*>(m_bonus.node->findDescendantByTag(kBonusLabelTag)))
        label->setString(std::to_string(bonus));
    m_bonus.SetAni("touch", false);
}

void FGDogObjectLayer::cleanup() {
    unscheduleAllSelectors();
    // The destructor unloads these three again, so Unload has to tolerate a repeated call.
    m_chain.Unload();
    m_dog.Unload();
    m_bonus.Unload();
    if (m_scoreLabel) m_scoreLabel->removeFromParentAndCleanup(true);
    if (m_bonusLabel) m_bonusLabel->removeFromParentAndCleanup(true);
    // Nulled after removal, so a later ScoreFontShow skips the labels instead of using removed
    // nodes.
    m_scoreLabel = m_bonusLabel = nullptr;
    eng::Layer::cleanup();
}
