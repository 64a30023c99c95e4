/*
 * Builds the round's nodes in init and afterwards mostly passes calls on: questions about bubbles,
 * paint and cleared turns go to the board, with a fixed answer when there is none. Each new stage
 * locks touches while the board pops in, and checkTouch honours that lock. A turn's result runs
 * through SetScore into the pop-up labels and the bonus node, and its capped bonus goes back to
 * the game layer. That layer must be given through setGameLayer first, or startPlay starts no game
 * and no bonus is worked out.
 */
#include "Classes/tfoZunk/TFOUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/tfoZunk/TFOBubbleLayer.h"
#include "Classes/tfoZunk/TFOBubbleParentLayer.h"
#include "Classes/tfoZunk/TFOComboUILayer.h"
#include "Classes/tfoZunk/TFOGameLayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

namespace {
// The order follows the Sound enum: kSndMiss is 4 and E_MISS is the fifth entry. A name left out
// would shift those after it and leave a null at the end.
const char* const kSounds[TFOUILayer::kSoundCount] = {
    "E_READY", "E_GO", "E_LAST_COUNT", "E_GAMEOVER", "E_MISS", "E_CHANGE_CLICK_07", "E_CHANGE_CLICK_08",
    "E_Hint", "E_FRIEND_02_03", "E_GOLD_05", "E_GOOD_JUMP_03", "Pang-fever", "Pang-fever_02", "Pang-fever_03"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Gives null when the layout did not load, has no node with that tag or has one of another type,
// so both labels are tested before use.
eng::LabelBMFont* labelOf(const sCCBINode& popup, int tag) {
    return popup.node ? dynamic_cast<eng::LabelBMFont*>(popup.node->findDescendantByTag(tag)) : nullptr;
}

} // namespace

TFOUILayer::~TFOUILayer() {
    eng::safeRelease(m_board);
    eng::safeRelease(m_scorePopup.animationManager);
    eng::safeRelease(m_background.animationManager);
}

bool TFOUILayer::init() {
    if (!eng::Layer::init()) return false;
    // The cues' frames are on the HUD's sheet, which must be there before the cues are made.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/change.plist");
    m_background.node = g_CCBIDataManager.loadbyCache("game_ccb/change_bg.ccbi", this, &m_background.animationManager);
    if (m_background.node) addChild(m_background.node);
    setBGAnimation(0);
    initRound(kSounds, kSoundCount);
    createGameControll();
    m_gameState = kReady;
    return true;
}

void TFOUILayer::createGameControll() {
    m_countSoundPlayed = false;
    m_touchBlock = false;
    m_board = TFOBubbleParentLayer::create(this);
    if (m_board) {
        // Held besides the parent's reference, so the board outlives its removal in onExit until
        // the release there.
        m_board->retain();
        m_board->setContentSize(eng::Size(420, 520));
        m_board->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // At scale 0 the board stays unseen until createNextStage scales it up.
        m_board->setScale(0);
        addChild(m_board);
    }
    m_scorePopup.node = g_CCBIDataManager.loadbyCache("game_ccb/point.ccbi", this, &m_scorePopup.animationManager);
    if (m_scorePopup.node) {
        addChild(m_scorePopup.node);
        m_scorePopup.node->setVisible(false);
        m_scorePopup.node->setPosition(eng::Point(320, 330));
    }
    m_turnScoreLabel = labelOf(m_scorePopup, 1000);
    m_multiplierLabel = labelOf(m_scorePopup, 1001);
    eng::CCBAnimationManager* manager = nullptr;
    m_bonus = dynamic_cast<TFOComboUILayer*>(g_CCBIDataManager.loadbyCache(
        "game_ccb/change_bonus.ccbi", this, &manager, "cutCombo", TFOComboUILayerLoader::loader()));
    if (!m_bonus) {
        eng::log("TFOUILayer: game_ccb/change_bonus.ccbi gives no bonus node; a bare one stands in");
        m_bonus = TFOComboUILayer::create();
    }
    if (m_bonus) {
        m_bonus->SetAniMgr(manager);
        m_bonus->setPosition(eng::Point(240, 400));
        addChild(m_bonus, 1);
        m_bonus->setVisible(false);
    }
    eng::safeRelease(manager);
    // Without a row both bonus values stay 0, and so does every result of clearBonus.
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) {
        m_clearBonus = row->getBonusValue(0);
        m_stepBonus = row->getBonusValue(1);
    } else {
        eng::log("[W] TFOUILayer: no balance row for game %d; no clear bonus", kGameType);
    }
}

void TFOUILayer::onEnter() {
    eng::Layer::onEnter();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"game_tps/tower.plist", "game_tps/line.plist", "game_tps/gm_ui.plist",
                              "result_tps/result_windows.plist", "game_tps/hit.plist", "game_tps/cut.plist",
                              "game_tps/effect.plist"})
        frames->addSpriteFramesWithFile(sheet);
    addOptSpriteFramesWithFile("game_tps_opt_x/cut_opt_x.plist");
}

void TFOUILayer::onExit() {
    eng::Layer::onExit();
    cSound::unloadEffect();
    m_scorePopup.ReleaseManager();
    m_background.ReleaseManager();
    if (m_board) {
        m_board->removeFromParentAndCleanup(true);
        eng::safeRelease(m_board);
    }
}

void TFOUILayer::setBGAnimation(int i) {
    static const char* const kTimelines[4] = {"2x2", "3x3", "4x4", "5x5"};
    if (i >= 0 && i < 4) m_background.SetAni(kTimelines[i], false);
}

void TFOUILayer::startPlay() {
    if (m_board) m_board->finishLoading();
    if (m_game) m_game->startGame();
}

void TFOUILayer::createNextStage(const turn_pattern& pattern, bool paintItem) {
    if (!m_board) return;
    m_board->setTbSpan(pattern, paintItem);
    // Stopping a pop still running keeps two scalings from working on the board at once. ScaleTo
    // starts from the current scale, so the first stage grows from 0 and a settled board swells
    // from 1.
    m_board->stopAllActions();
    m_board->runAction(eng::Sequence::createWithTwoActions(eng::ScaleTo::create(0.1f, 1.15f),
                                                           eng::ScaleTo::create(0.1f, 1.0f)));
    m_touchBlock = true;
    // The lock lasts as long as the two 0.1 s scalings. An unlock still pending from the stage
    // before is dropped first: if that stage came 0.15 s ago, its unlock would otherwise reopen
    // touches after 0.05 s, with the board still moving.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&TFOUILayer::touchPressSet));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TFOUILayer::touchPressSet), 0.2f);
}

void TFOUILayer::touchPressSet(float) { m_touchBlock = false; }

TFOBubbleLayer* TFOUILayer::checkTouch(const eng::Point& point, int tag) {
    if (m_touchBlock || !m_board) return nullptr;
    return m_board->checkTouch(point, tag);
}

void TFOUILayer::turnClearedEffectCall() {
    if (m_board) m_board->turnClearedEffectCall();
}
// With no board the turn counts as cleared, whereas the colour queries below answer 0 and the
// paint query false.
bool TFOUILayer::getTurnCleared() const { return !m_board || m_board->getTurnCleared(); }
void TFOUILayer::setBubbleInit() {
    if (m_board) m_board->initBubble();
}
TFOBubbleLayer* TFOUILayer::paintItemEffect(int i, int target) {
    return m_board ? m_board->getPaintSuccessBubble(i, target) : nullptr;
}
int TFOUILayer::getBubbleIdxColor(int i) const { return m_board ? m_board->getIdxColor(i) : 0; }
bool TFOUILayer::getIsPaintBlock(int i) const { return m_board && m_board->getIsPatinBlock(i); }
int TFOUILayer::getIceBlockColor() const { return m_board ? m_board->getIceBlockColor() : 0; }

void TFOUILayer::setNeededClears(int level) {
    if (m_game) m_game->setFeverMaxCombo(level);
}

eng::Point TFOUILayer::feverTextAt() const { return eng::Point(winSize().width / 2, winSize().height / 3 + 310); }

// The step part is paid only on the fifth clears themselves, not carried to those between. With a
// clear bonus of 100 and a step bonus of 500, clear 30 gives 3000 + 500 = 3500, clear 31 gives
// 3100, and clear 35 gives 3500 + 2 * 500 = 4500. The sum is made in 64 bits so that a total
// beyond int is capped instead of wrapping; a negative one becomes 0.
int TFOUILayer::clearBonus(unsigned clears) const {
    const long long c = clears;
    const long long k = (c > 29 && (c - 25) % 5 == 0) ? (c - 25) / 5 : 0;
    const long long bonus = static_cast<long long>(m_clearBonus) * c + static_cast<long long>(m_stepBonus) * k;
    return bonus > 0x7fffffff ? 0x7fffffff : bonus < 0 ? 0 : static_cast<int>(bonus);
}

// The running score is not used here; the one-argument overload passes it to the HUD. The bonus
// node is given the full bonus, while the game layer gets at most kMaxBonus: 45000 arrives there
// as 40000. A turn without a bonus hands over 0.
void TFOUILayer::SetScore(unsigned score, bool showBonus, int turnScore, int multiplier) {
    (void)score;
    int bonus = 0;
    if (showBonus && m_game) {
        bonus = clearBonus(m_game->getClearTurnCnt());
        if (m_bonus) {
            m_bonus->setVisible(false);
            m_bonus->setVisible(true);
            m_bonus->SetAni(0, bonus);
        }
    }
    if (m_turnScoreLabel && m_scorePopup.node) {
        m_scorePopup.node->setPosition(turnScore > 1000 ? eng::Point(340, 330) : eng::Point(320, 330));
        char text[16];
        std::snprintf(text, sizeof text, "%d", turnScore);
        m_turnScoreLabel->setString(text);
    }
    m_scorePopup.SetVisible(true);
    if (m_multiplierLabel) {
        if (multiplier > 1) {
            char text[16];
            std::snprintf(text, sizeof text, "x%d", multiplier);
            m_multiplierLabel->setString(text);
            m_multiplierLabel->setVisible(true);
        } else {
            m_multiplierLabel->setVisible(false);
        }
    }
    m_scorePopup.SetAni("changezunk", false);
    if (m_game) m_game->setBonusScore(bonus > kMaxBonus ? kMaxBonus : bonus);
}

void TFOUILayer::SetScore(unsigned score) {
    if (g_GameUILayer) g_GameUILayer->setScore(score, false);
}

void TFOUILayer::setTurnClearBonus(int level, int value) {
    if (level >= 0 && level < 4) m_turnClearBonus[level] = value;
}
