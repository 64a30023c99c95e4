// The ladder game's board: the node tree, the stage reset, the display pass, the generation of
// new top ladders and the staircase moves (see LDGameLayer.h).
#include "Classes/ladderZunk/LDGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/ladderZunk/LDBubble.h"
#include "Classes/ladderZunk/LDButton.h"
#include "Classes/ladderZunk/LDGameBg.h"
#include "Classes/ladderZunk/LDLadder.h"
#include "Classes/ladderZunk/LDPlayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
// The array is sized by kSoundCount: a longer list does not compile, and a shorter one ends in
// null names.
const char* const kSounds[LDGameLayer::kSoundCount] = {
    "E_READY",    "E_GO",         "E_LAST_COUNT",  "E_GAMEOVER",    "E_MISS",          "Pang-01",
    "Pang-02",    "Pang-03",      "Pang-04",       "Pang-05",       "Pang-06",         "Pang-07",
    "Pang-08",    "Pang-fever",   "Pang-fever_02", "Pang-fever_03", "E_RAINBOW_02",    "E_BONUS_STAR",
    "E_BONUS_FLY_05", "E_GOOD_JUMP_01", "E_GOOD_JUMP_03", "E_FALLDOWN",   "V_BONUS",         "E_Hint"};

// Waiting place beyond the lower left corner for effects that are loaded but not in use.
const eng::Point kParked(-100, -100);
// Seconds for one glide; moving and scaling share it, so both end together.
constexpr float kMove = 0.1f;

sPatternRules ldRules() {
    sPatternRules r;
    r.gameType = LDGameLayer::kGameType;
    r.signZ = 20;
    r.effects = kSounds;
    r.effectCount = LDGameLayer::kSoundCount;
    r.bgm = "BGM_Match";
    r.gameItem = LDGameLayer::kGameItem;
    r.comboPoint = eng::Point(156, 546);
    r.comboSound = sPatternRules::kComboSoundEight;
    r.bonusValues = 2;
    return r;
}

// Slots shrink with distance: ladders go 1.5, 1.4, 1.3 and bubbles, which shrink faster, 1.5,
// 1.35, 1.2.
float ladderScale(int k) { return 1.5f - 0.1f * static_cast<float>(k); }
float bubbleScale(int k) { return 1.5f - 0.15f * static_cast<float>(k); }
eng::Point above(const eng::Point& p, float dy) { return eng::Point(p.x, p.y + dy); }
} // namespace

LDGameLayer::LDGameLayer() : cPatternGameLayer(ldRules()) {}

LDGameLayer::~LDGameLayer() {
    cSound::unloadEffect();
    // Only the managers are released here. The nodes are children of this layer and go with it.
    for (sCCBINode* n : {&m_skyBgNode, &m_sun, &m_bonusScore, &m_flyEffect, &m_landCloud, &m_dustEffect, &m_jumpMark,
                         &m_alignRainbow})
        eng::safeRelease(n->animationManager);
    for (sCCBINode& n : m_bonusEffects) eng::safeRelease(n.animationManager);
}

// The staircase climbs 75 right and 50 up per slot: slot 0 is at (40, 260), slot 3 at (265, 410).
// The moves below rely on these steps, with their drops of 50 for one slot and 100 for two.
eng::Point LDGameLayer::ladderBase(int k) {
    return eng::Point(40 + 75 * static_cast<float>(k), 260 + 50 * static_cast<float>(k));
}

// --- the node tree ---

void LDGameLayer::loadEffect(sCCBINode& node, const char* file, int z, const char* timeline, bool shown) {
    node.node = g_CCBIDataManager.loadbyCache(file, this, &node.animationManager);
    // A file that gives no node leaves the entry empty, which is why buildStage tests node before
    // using one.
    if (!node.node) return;
    addChild(node.node, z);
    node.node->setPosition(kParked);
    if (timeline) node.SetAni(timeline, false);
    node.SetVisible(shown);
}

LDBubble* LDGameLayer::loadBubble(float scale, const eng::Point& at, int z) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both for a failed load and for a root node of another class, so either
    // case ends in the bare bubble below.
    auto* bubble = dynamic_cast<LDBubble*>(g_CCBIDataManager.loadbyCache("game_ccb/sky_item_package.ccbi", this, &manager,
                                                                         "LDBubble", LDBubbleLoader::loader()));
    if (!bubble) bubble = LDBubble::create();   // a bare bubble keeps the slot's data where the file gives none
    // The manager must be in place before SetAni, or the first sequence is only noted and not
    // played.
    bubble->SetAniMgr(manager);
    // The bubble holds its own reference now, so the one received from the load is given back.
    eng::safeRelease(manager);
    bubble->setScale(scale);
    bubble->setPosition(at);
    bubble->setContentSize(eng::Size(60, 60));
    bubble->SetAni(LDBubble::kYellow);
    bubble->SetBoubleType(kColour);
    addChild(bubble, z);
    return bubble;
}

// Builds the tree once; later calls return at the guard. Sprite frames are loaded before the scene
// files, and ResetStage comes last because it uses every ladder and bubble without a null check
// and draws its first pattern from the maker filled by JsonLoad.
void LDGameLayer::buildStage() {
    if (m_built) return;
    m_built = true;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/sky.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/sky_opt_x.plist");
    m_gameBg = LDGameBg::create();
    if (m_gameBg) addChild(m_gameBg, 0);

    loadEffect(m_sun, "game_ccb/sky_sun.ccbi", 3, "nor", true);
    if (m_sun.node) m_sun.node->setPosition(eng::Point(win.width - 100, win.height - 200));
    loadEffect(m_bonusScore, "game_ccb/sky_bonusscore.ccbi", 17, "touch", true);
    if (m_bonusScore.node) {
        m_bonusScore.node->setAnchorPoint(eng::Point(0, 0));
        m_bonusScoreLabel = dynamic_cast<eng::LabelBMFont*>(m_bonusScore.node->getChildByTag(1000));
    }
    loadEffect(m_landCloud, "game_ccb/sky_eff_cloud.ccbi", 12, "cloud_nor", true);
    loadEffect(m_jumpMark, "game_ccb/sky_jump.ccbi", 12, "jump", false);
    loadEffect(m_skyBgNode, "game_ccb/sky_bg.ccbi", 1, "bg01_bg", true);
    if (m_skyBgNode.node) {
        m_skyBgNode.node->setPosition(eng::Point(0, 0));
        m_skySprite = dynamic_cast<eng::Sprite*>(m_skyBgNode.node->getChildByTag(1001));
        // The start position is kept apart from the current one, so that ResetStage can undo the
        // drift added in UpdateTimer.
        if (m_skySprite) m_skySpritePos = m_skySpriteStartPos = m_skySprite->getPosition();
    }
    for (sCCBINode& burst : m_bonusEffects) loadEffect(burst, "game_ccb/sky_eff_bonus.ccbi", 14, "touch", true);
    loadEffect(m_flyEffect, "game_ccb/sky_eff_flybonus.ccbi", 14, "touch", true);
    loadEffect(m_dustEffect, "game_ccb/sky_eff_dust.ccbi", 14, "eff_dust", true);
    loadEffect(m_alignRainbow, "game_ccb/sky_align_rainbow.ccbi", 2, nullptr, false);
    if (m_alignRainbow.node) m_alignRainbow.node->setPosition(eng::Point(0, 0));
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());

    static const char* const kButtons[2] = {"game_ccb/sky_btn_1step.ccbi", "game_ccb/sky_btn_2step.ccbi"};
    for (int j = 0; j < 2; ++j) {
        eng::CCBAnimationManager* manager = nullptr;
        auto* button = dynamic_cast<LDButton*>(
            g_CCBIDataManager.loadbyCache(kButtons[j], this, &manager, "LDButton", LDButtonLoader::loader()));
        if (!button) button = LDButton::create();
        button->SetAniMgr(manager);
        eng::safeRelease(manager);
        // For a width of 480 the buttons stand at x = 96 and 400; the inner cast drops any
        // fraction.
        button->setPosition(eng::Point(static_cast<float>(static_cast<int>(win.width / 5 + 304 * j)), 140));
        button->setVisible(true);
        addChild(button, 16);
        m_buttons[j] = button;
    }

    for (int k = 0; k < kSlots; ++k) {
        eng::CCBAnimationManager* manager = nullptr;
        auto* ladder = dynamic_cast<LDLadder*>(g_CCBIDataManager.loadbyCache("game_ccb/sky_cloud.ccbi", this, &manager,
                                                                             "LDLadder", LDLadderLoader::loader()));
        if (!ladder) ladder = LDLadder::create();
        ladder->SetAniMgr(manager);
        eng::safeRelease(manager);
        ladder->setScale(ladderScale(k));
        ladder->setPosition(ladderBase(k));
        ladder->setContentSize(eng::Size(75, 50));
        ladder->SetAni(LDLadder::kIdleNor);
        // Nearer ladders are drawn over farther ones: slot 0 gets z 10, slot 3 gets 7.
        addChild(ladder, 10 - k);
        m_ladders[k] = ladder;
        const float s = 1.2f - 0.08f * static_cast<float>(k);
        m_rungBubbles[k] = loadBubble(s, above(ladderBase(k), 20));
        m_flyBubbles[k] = loadBubble(s, above(ladderBase(k), 200));
        m_flyBubbles[k]->SetDelegate();
    }
    // One trap bubble serves every trap miss. It waits off the screen until onComboBreakFirst
    // places it.
    m_pushedTrap = loadBubble(1, kParked, 19);
    m_pushedTrap->stopAllActions();
    m_pushedTrap->SetAni(LDBubble::kTrapPushed);

    m_player = LDPlayer::create();
    if (m_player) {
        m_player->setPosition(ladderBase(0));
        m_player->setAnchorPoint(eng::Point(0, 0));
        m_player->setScale(0.5f);
        m_player->setVisible(true);
        addChild(m_player, 13);
        m_player->SetAni(LDPlayer::kNor);
    }
    m_scoreFont = cScoreFont::create();
    if (m_scoreFont) addChild(m_scoreFont, 17);

    m_patternMaker.JsonLoad();
    LoadBallanceTable();
    ResetStage();
}

// --- the stage reset ---

void LDGameLayer::ResetStage() {
    m_gameState = kStateReady;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    scheduleReadyForGame();
    resetScoring();
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    eng::Random::seedFromClock();
    if (m_scoreFont) m_scoreFont->setVisible(false);

    m_nowLadderIndex = 0;
    m_isScrollSingle = m_isScrollDouble = false;
    // The pattern index and the colour count must be zero before the slot loop below, which reads
    // and advances both.
    m_bgScroll = m_patternIndex = m_correctCount = m_feverCycleCount = m_colorCount = 0;
    m_rainbowBonusLeft = m_bonusEffectIndex = m_bonusRunCount = 0;
    m_isHighLadderNext = m_isRainbowNext = m_isBlankNext = m_isBonusRun = false;
    m_isHighLadderActive = m_isRaisedLayout = m_isRising = false;
    m_isOnHighLadder = m_isLeavingHighLadder = false;
    m_isSingleMoving = m_isDoubleMoving = m_isJumping = m_isFalling = m_isFlying = false;
    m_highLadderRise = 150;
    m_highJumpResult = 1;

    m_sun.SetAni("nor", false);
    if (m_player) m_player->setPosition(ladderBase(0));
    m_curPattern = m_patternMaker.GetRandomPattern(0, 0);
    // The stored position is reset along with the sprite; otherwise the next scrolling frame would
    // put the sprite back at its old drifted place.
    if (m_skySprite) m_skySprite->setPosition(m_skySpritePos = m_skySpriteStartPos);
    for (int k = 0; k < kSlots; ++k) {
        m_ladders[k]->setPosition(ladderBase(k));
        m_rungBubbles[k]->setPosition(above(ladderBase(k), 20));
        m_flyBubbles[k]->setPosition(above(ladderBase(k), 200));
        // Colours run 0, 1, 2, 0 and so on up the stairs. fillTop goes on with the same counter,
        // so the cycle has no break where new ladders begin.
        m_rungBubbles[k]->SetColorType(m_colorCount % 3);
        ++m_colorCount;
        m_flyBubbles[k]->SetBoubleType(kEmpty);
        m_flyBubbles[k]->setVisible(false);
        // Slot 0 is where the player stands: it stays empty and takes no pattern entry, so slot 1
        // gets entry 0 and slot 2 entry 1.
        int type = kEmpty;
        if (k > 0) {
            type = readPattern();
            ++m_patternIndex;
        }
        m_rungBubbles[k]->SetBoubleType(type);
        m_ladders[k]->SetColorType(type == kTrap ? 1 : type == kRainbow ? 2 : 0);
        showRung(k);
        // Ladder colours 0, 1 and 2 play sequences 0, 2 and 4.
        m_ladders[k]->SetAni(m_ladders[k]->GetColorType() * 2);
    }
    m_patternIndex = 0;
    if (m_gameBg) m_gameBg->ScrollXY(0);
    setFeverState(0);
    if (g_GameUILayer) g_GameUILayer->resetStage();
    unscheduleUpdateTimer();
}

int LDGameLayer::readPattern() {
    // A pattern the maker could not give (a refused file) reads as empty rungs.
    if (!m_curPattern || m_patternIndex < 0 || static_cast<size_t>(m_patternIndex) >= m_curPattern->m_pattern.size())
        return kEmpty;
    // Reading does not advance the index; each caller does that itself.
    return m_curPattern->m_pattern[static_cast<size_t>(m_patternIndex)];
}

void LDGameLayer::nextPattern(int fever, int lvl) {
    // Index and pattern change together, so an index from a longer pattern is not carried into a
    // shorter one.
    m_patternIndex = 0;
    m_curPattern = m_patternMaker.GetRandomPattern(fever, lvl);
}

void LDGameLayer::setRung(int slot, int type) {
    // The ladder's look comes from its own colour and not from the rung type, so both are set here
    // together.
    m_rungBubbles[slot]->SetBoubleType(type);
    if (type == kColour || type == kBonus || type == kHigh || type == kWing) m_ladders[slot]->SetColorType(0);
    else if (type == kTrap) m_ladders[slot]->SetColorType(1);
    else if (type == kRainbow) m_ladders[slot]->SetColorType(2);
}

// --- the display pass ---

void LDGameLayer::showRung(int k) {
    LDBubble* b = m_rungBubbles[k];
    const int colour = b->GetColorType();
    switch (b->GetBoubleType()) {
    // The high ladder's bubble looks like an ordinary coloured one; only its type tells them
    // apart.
    case kColour:
    case kHigh: b->setVisible(true); b->SetAni(colour); break;
    case kTrap: b->setVisible(true); b->SetAni(LDBubble::kTrap); break;
    case kBonus: b->setVisible(true); b->SetAni(LDBubble::kBonus); break;
    case kRainbow: b->setVisible(true); b->SetAni(LDBubble::kItem); break;
    // Appearing is shown once: the type turns to plain colour right away, so the next pass plays
    // the resting picture. Blue gives sequence 8 + 1 = 9.
    case kAppear: b->setVisible(true); b->SetAni(LDBubble::kYellowAppear + colour); b->SetBoubleType(kColour); break;
    // This too lasts one pass: the effect plays now and the rung counts as a bonus from here on.
    case kTurning: b->setVisible(true); b->SetAni(LDBubble::kBonusEff); b->SetBoubleType(kBonus); break;
    case kWing: b->setVisible(true); b->SetAni(LDBubble::kWing); break;
    // Empty rungs and a high ladder already taken end here and show no bubble.
    default: b->setVisible(false); break;
    }
}

// Puts every node back on its own slot and shows the slot's current data. It completes a move: the
// nodes of slot 1 have glided to slot 0, the data update has copied slot 1's values into slot 0,
// and snapping the nodes back then leaves the same picture on the screen.
void LDGameLayer::ResetPosition() {
    int high = -1;
    for (int k = 0; k < kSlots; ++k) {
        LDLadder* ladder = m_ladders[k];
        ladder->setScale(ladderScale(k));
        // A glide still running would overwrite the position on the next frame, so actions stop
        // before the position is set.
        ladder->stopAllActions();
        ladder->setPosition(ladderBase(k));
        for (LDBubble* b : {m_rungBubbles[k], m_flyBubbles[k]}) {
            b->setScale(bubbleScale(k));
            b->stopAllActions();
        }
        m_rungBubbles[k]->setPosition(above(ladderBase(k), 20));
        m_flyBubbles[k]->setPosition(above(ladderBase(k), 200));
        // On a fly bubble the colour type only means that it is present; it is drawn with the
        // bonus picture.
        if (m_flyBubbles[k]->GetBoubleType() == kColour) {
            m_flyBubbles[k]->setVisible(true);
            m_flyBubbles[k]->SetAni(LDBubble::kBonus);
        } else {
            m_flyBubbles[k]->setVisible(false);
        }
        const int type = m_rungBubbles[k]->GetBoubleType();
        if (type == kHigh || type == kHighTaken) high = k;
        showRung(k);
        ladder->SetAni(ladder->GetColorType() * 2);
    }
    // In the raised layout the ladders after the high one stand 100 higher: with the high ladder
    // in slot 3, slot 4 goes from 460 to 560 and its bubble to 580. If no slot holds a high
    // ladder, high stays -1 and all slots are raised.
    if (!m_isRaisedLayout) return;
    for (int j = high + 1; j < kSlots; ++j) {
        m_ladders[j]->setPosition(above(ladderBase(j), 100));
        m_rungBubbles[j]->setPosition(above(ladderBase(j), 120));
    }
}

// --- generation ---

void LDGameLayer::fillTop(int slot) {
    LDBubble* rung = m_rungBubbles[slot];
    rung->SetColorType(m_colorCount % 3);
    ++m_colorCount;
    int type;
    // Special ladders come before the pattern and use up none of its entries. The high ladder
    // books the rainbow for the very next fill, so the two follow each other.
    if (m_isHighLadderNext) {
        type = kHigh;
        m_isHighLadderNext = false;
        m_isRainbowNext = m_isHighLadderActive = m_isRaisedLayout = true;
        m_isRising = eng::Random::lrand48() % 2 == 0;
        // The rise starts between 0 and 199, and the coin flip above picks its first direction.
        m_highLadderRise = static_cast<float>(eng::Random::lrand48() % 200);
    } else if (m_isRainbowNext) {
        type = kRainbow;
        m_isRainbowNext = false;
    } else {
        if (m_isBlankNext) {
            // The blank takes the place of a pattern entry: the index still advances below, so
            // that entry is skipped and not delayed.
            type = kEmpty;
            m_isBlankNext = false;
        } else {
            type = readPattern();
        }
        ++m_patternIndex;
        // The end is tested right after the step, so the next read finds a fresh pattern at entry
        // 0. Without a pattern, a new one is asked for at each such fill.
        if (!m_curPattern || static_cast<size_t>(m_patternIndex) >= m_curPattern->m_pattern.size())
            nextPattern(m_feverState, level());
        if (m_isBonusRun) {
            m_flyBubbles[slot]->SetBoubleType(kColour);
            // The run starts at 1 for the fly bubble placed with the wing, so nine fills here
            // bring the count to 10 and end it: ten fly bubbles in all. The rung after them is
            // blank.
            if (++m_bonusRunCount > 9) {
                m_isBonusRun = false;
                m_bonusRunCount = 0;
                m_isBlankNext = true;
            }
        } else {
            m_flyBubbles[slot]->SetBoubleType(kEmpty);
        }
    }
    // Traps and the wing keep their type and do not use up the count, so the remaining bonus rungs
    // move on to later fills.
    if (m_rainbowBonusLeft >= 1 && type != kTrap && type != kWing) {
        type = kBonus;
        --m_rainbowBonusLeft;
    }
    setRung(slot, type);
}

// Moves the data one slot down while the nodes stay with their slots. Slot 0's old values are
// dropped, and going upwards means that each slot is read before it is overwritten.
void LDGameLayer::ObjectDataUpdate() {
    for (int i = 0; i < kSlots - 1; ++i) {
        m_rungBubbles[i]->SetColorType(m_rungBubbles[i + 1]->GetColorType());
        m_rungBubbles[i]->SetBoubleType(m_rungBubbles[i + 1]->GetBoubleType());
        m_flyBubbles[i]->SetBoubleType(m_flyBubbles[i + 1]->GetBoubleType());
        m_ladders[i]->SetColorType(m_ladders[i + 1]->GetColorType());
    }
    fillTop(kSlots - 1);
}

void LDGameLayer::ObjectDoubleDataUpdate() {
    for (int i = 0; i < kSlots - 2; ++i) {
        m_rungBubbles[i]->SetColorType(m_rungBubbles[i + 2]->GetColorType());
        m_rungBubbles[i]->SetBoubleType(m_rungBubbles[i + 2]->GetBoubleType());
        m_flyBubbles[i]->SetBoubleType(m_flyBubbles[i + 2]->GetBoubleType());
        m_ladders[i]->SetColorType(m_ladders[i + 2]->GetColorType());
    }
    // The lower of the two new slots is filled first, so pattern entries keep their order up the
    // stairs, and a high ladder in it is followed by its rainbow in the top slot.
    fillTop(kSlots - 2);
    fillTop(kSlots - 1);
}

// --- moves ---

void LDGameLayer::moveNode(eng::Node* node, const eng::Point& to, float scale) {
    // Actions left from an earlier move would pull the node towards their own target at the same
    // time.
    node->stopAllActions();
    node->runAction(eng::MoveTo::create(kMove, to));
    node->runAction(eng::ScaleTo::create(kMove, scale));
}

// Moves a whole slot to a given point, for slots that glideRest does not cover. The ladder and its
// bubbles get fixed scales, and the bubbles keep their usual 20 and 200 above the ladder.
void LDGameLayer::moveSpecial(int i, const eng::Point& ladderTo) {
    moveNode(m_ladders[i], ladderTo, 1.6f);
    moveNode(m_rungBubbles[i], above(ladderTo, 20), 1.2f);
    moveNode(m_flyBubbles[i], above(ladderTo, 200), 1.2f);
}

void LDGameLayer::glideRest(int from, int back, float dy) {
    // Targets first: every slot glides to where the slot `back` below stood when the move began.
    eng::Point ladderTo[kSlots], rungTo[kSlots], flyTo[kSlots];
    for (int i = from; i < kSlots; ++i) {
        // Only x comes from the lower slot; y is the node's own height less dy. On the plain
        // stairs slot 3 drops from 410 to 360, the height of slot 2. With dy = 150 a raised slot 4
        // drops from 560 to 410, slot 3's plain height. from must not be less than back, or the
        // index goes below 0.
        ladderTo[i] = eng::Point(m_ladders[i - back]->getPositionX(), m_ladders[i]->getPositionY() - dy);
        rungTo[i] = eng::Point(m_rungBubbles[i - back]->getPositionX(), m_rungBubbles[i]->getPositionY() - dy);
        flyTo[i] = eng::Point(m_flyBubbles[i - back]->getPositionX(), m_flyBubbles[i]->getPositionY() - dy);
    }
    for (int i = from; i < kSlots; ++i) {
        moveNode(m_ladders[i], ladderTo[i], ladderScale(i - back));
        moveNode(m_rungBubbles[i], rungTo[i], bubbleScale(i - back));
        moveNode(m_flyBubbles[i], flyTo[i], bubbleScale(i - back));
    }
}

void LDGameLayer::liftLeftHighLadder() {
    if (!m_isLeavingHighLadder) return;
    // The ladder being left starts its glide from its raised height. Clearing both flags makes
    // this happen once and stops HighLadderStep in UpdateTimer.
    m_ladders[0]->setPosition(above(m_ladders[0]->getPosition(), m_highLadderRise));
    m_isLeavingHighLadder = m_isHighLadderActive = false;
}

void LDGameLayer::ObjectMove() {
    // Slot 0 has no slot below it, so its target continues the stairs backwards: (40, 260) less
    // the step (75, 50) gives (-35, 210). It is worked out before the lift, which would change
    // slot 0's height and so the step.
    const eng::Point target0 = m_ladders[0]->getPosition() - (m_ladders[1]->getPosition() - m_ladders[0]->getPosition());
    liftLeftHighLadder();
    glideRest(1, 1, 50);
    moveSpecial(0, target0);
}

void LDGameLayer::ObjectMove_Algin() {
    const eng::Point target0 = m_ladders[0]->getPosition() - (m_ladders[1]->getPosition() - m_ladders[0]->getPosition());
    // The drop is one step of 50 plus the 100 of the raised layout, so the raised ladders land on
    // the plain stairs.
    glideRest(1, 1, 150);
    moveSpecial(0, target0);
}

void LDGameLayer::ObjectDoubleMove() {
    // Two slots leave at once, so the step is measured over two: (150, 100). From their bases slot
    // 0 goes to (-110, 160) and slot 1 to (-35, 210).
    const eng::Point step = m_ladders[2]->getPosition() - m_ladders[0]->getPosition();
    const eng::Point t0 = m_ladders[0]->getPosition() - step;
    const eng::Point t1 = m_ladders[1]->getPosition() - step;
    glideRest(2, 2, 100);
    moveSpecial(0, t0);
    moveSpecial(1, t1);
}

void LDGameLayer::ObjectDoubleMove_Algin() {
    // Only the x step is measured. Slot 2 may stand at a raised height, so the drop is a fixed 100
    // and slot 2's target height is built from slot 1's: 310 - 100 + 50 = 260, the base of slot 0.
    const float dx = m_ladders[2]->getPositionX() - m_ladders[0]->getPositionX();
    const eng::Point t0(m_ladders[0]->getPositionX() - dx, m_ladders[0]->getPositionY() - 100);
    const eng::Point t1(m_ladders[1]->getPositionX() - dx, m_ladders[1]->getPositionY() - 100);
    const eng::Point t2(m_ladders[2]->getPositionX() - dx, t1.y + 50);
    liftLeftHighLadder();
    // The targets above are already fixed, so this lift changes only where slot 2 starts its
    // glide. Its bubble is then set from the lifted ladder to stay 20 above it.
    m_ladders[2]->setPosition(above(m_ladders[2]->getPosition(), m_highLadderRise));
    m_rungBubbles[2]->setPosition(above(m_ladders[2]->getPosition(), 20));
    // Two steps of 50 each plus the raised 100: slot 4 goes from 560 to 360, slot 2's base height.
    glideRest(3, 2, 200);
    moveSpecial(0, t0);
    moveSpecial(1, t1);
    moveSpecial(2, t2);
}

// --- the frame step ---

void LDGameLayer::UpdateTimer(float dt) {
    if (m_isHighLadderActive) HighLadderStep();
    for (int on = 0; on < 2; ++on) {
        if (!(on == 0 ? m_isScrollSingle : m_isScrollDouble)) continue;
        // The counter moves by 2 for a single step and 4 for a double one, and by 6 if both flags
        // are set. At three quarters of that, a double step shifts the sky by 3 a frame.
        m_bgScroll += on == 0 ? 2 : 4;
        // The returned value has to be kept: it is 0 when the sky turns to its loop maps.
        if (m_gameBg) m_bgScroll = m_gameBg->ScrollXY(m_bgScroll);
        // The drift is counted per frame and does not use dt.
        m_skySpritePos.y -= 0.2f;
        if (m_skySprite) m_skySprite->setPosition(m_skySpritePos);
    }
    FeverTimeUpdate(dt);
    updateTime(dt);
}

void LDGameLayer::FeverTimeUpdate(float dt) {
    // Levels 1 and 2 last until the combo breaks; level 3 lasts its time, and its end is one
    // fever cycle, which raises the pattern level and brings the wing item.
    if (m_feverState != 3) {
        // Keeping the clock at 0 outside level 3 gives each new level 3 its full time.
        m_feverTime = 0;
        return;
    }
    m_feverTime += dt;
    if (m_feverTime < m_feverLimit[3]) return;
    // The count goes up before the state is set to 0, because onFeverStateAfter gives the wing
    // only from a count of 1.
    ++m_feverCycleCount;
    m_feverTime = 0;
    m_feverState = 0;
    setFeverState(0);
    updateFeverGage();
}

// --- scoring rows ---

void LDGameLayer::showPoints(const sPatternHit&, int points, int mult) {
    if (m_scoreFont && m_player) {
        m_scoreFont->setVisible(true);
        m_scoreFont->setPosition(above(m_player->getPosition(), 130));
    }
    showPointsOn(m_scoreFont, points, mult);
}

void LDGameLayer::onShieldSpent() {
    if (m_player) m_player->SetAni(LDPlayer::kNor);
}

void LDGameLayer::onComboBreakFirst() {
    // Only a miss caused by a trap shows the pushed trap, at a fixed place on the screen.
    if (m_trapMiss) {
        m_pushedTrap->setPosition(eng::Point(240, 400));
        m_pushedTrap->SetAni(LDBubble::kTrapPushed);
    }
    m_feverFull = false;
    if (m_scoreFont) m_scoreFont->setVisible(false);
    m_feverTime = 0;
    // Both scroll flags are cleared, so UpdateTimer leaves the sky where it is.
    m_isScrollSingle = m_isScrollDouble = false;
    m_correctCount = 0;
    m_feverCycleCount = 0;
    // A break starts again from the easiest choice, fever 0 and level 0, whatever level had been
    // reached.
    nextPattern(0, 0);
    if (m_player) m_player->SetAni(LDPlayer::kMiss);
}

void LDGameLayer::onComboBreakMiddle() { m_sun.SetAni("miss", false); }

void LDGameLayer::onFeverStateAfter(int lvl) {
    nextPattern(lvl, level());
    if (lvl == 0) {
        m_sun.SetAni("nor", false);
        if (m_feverCycleCount >= 1) {
            // The wing replaces whatever the top slot held. Its fly bubble is the first of the
            // bonus run, hence the count of 1.
            setRung(kSlots - 1, kWing);
            m_flyBubbles[kSlots - 1]->SetBoubleType(kColour);
            m_isBonusRun = true;
            m_bonusRunCount = 1;
        }
    } else if (lvl == 1) {
        m_sun.SetAni("fever", false);
    } else {
        // Levels above 1 put the high ladder into the next fill. The present top rung becomes a
        // plain colour, so the ladder just before the high one holds no trap.
        m_isHighLadderNext = true;
        setRung(kSlots - 1, kColour);
    }
}

void LDGameLayer::extendAfter() {
    nextPattern(3, 0);
    // The time offer laid every ladder on its base and the bobbing only runs in play: the high
    // ladder goes back above the ladder before it now, so the ready and go show it where play
    // resumes it and the first jump is judged against the height the player sees.
    for (int k = 0; k < kSlots; ++k) {
        const int t = m_rungBubbles[k]->GetBoubleType();
        if (t != kHigh && t != kHighTaken) continue;
        // Slot 0 has no ladder before it: its own base height is the reference, as in play.
        const float reference = k > 0 ? m_ladders[k - 1]->getPositionY() : ladderBase(0).y;
        // With the high ladder in slot 3 and a rise of 150, it stands at 360 + 150 = 510 and its
        // bubble at 530.
        m_ladders[k]->setPositionY(reference + m_highLadderRise);
        m_rungBubbles[k]->setPosition(eng::Point(m_ladders[k]->getPositionX(), m_ladders[k]->getPositionY() + 20));
        // The search stops at the lowest high ladder, so no other slot is moved.
        break;
    }
}
