/*
 * Puts the card-sliding game's board, background and pop-ups on screen and passes requests between
 * COPGameLayer and the board. init loads the frames and the background before it sets up the round
 * and then the board. Once play runs, createNextStage deals a pattern to the board and holds
 * touches off while it pops into view. Score display takes two steps: setTurnBonusScore stores a
 * number, and the four-argument setScore shows it. m_board and m_game may each be null, and calls
 * that need them then do nothing or give a neutral answer.
 */
#include "Classes/games/cardslide/COPUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/games/cardslide/COPBubbleParentLayer.h"
#include "Classes/games/cardslide/COPGameLayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

namespace {
// Indexed by COPUILayer::Sound, so the order here has to follow the enum: kSndMiss is 4 and picks
// "E_MISS", kSndShuffle is 8 and picks "E_SHUFFLE". A name put in the middle shifts every later
// cue unless the enum gets its entry at the same place.
const char* const kSounds[COPUILayer::kSoundCount] = {
    "E_READY", "E_GO", "E_LAST_COUNT", "E_GAMEOVER", "E_MISS", "E_BLOCK_CHANGE_05", "E_BLOCK_CHANGE_06",
    "E_BLOCK_CHANGE_03", "E_SHUFFLE", "E_Hint", "E_FRIEND_02_03", "E_GOLD_05", "E_GOOD_JUMP_03", "Pang-fever",
    "Pang-fever_02", "Pang-fever_03"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Gives null when the pop-up did not load or when the tagged node is not a bitmap-font label, so
// callers test the result before they use it.
eng::LabelBMFont* labelOf(const sCCBINode& popup, int tag) {
    return popup.node ? dynamic_cast<eng::LabelBMFont*>(popup.node->findDescendantByTag(tag)) : nullptr;
}

} // namespace

COPUILayer::~COPUILayer() {
    eng::safeRelease(m_board);
    eng::safeRelease(m_scorePopup.animationManager);
    eng::safeRelease(m_bonusPopup.animationManager);
    eng::safeRelease(m_background.animationManager);
}

bool COPUILayer::init() {
    if (!eng::Layer::init()) return false;
    // The cues' frames are on the HUD's sheet, which must be there before the cues are made.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/moa.plist");
    m_background.node = g_CCBIDataManager.loadbyCache("game_ccb/moa_bg.ccbi", this, &m_background.animationManager);
    if (m_background.node) addChild(m_background.node);
    runBackground("bg01");
    initRound(kSounds, kSoundCount);
    createGameControll();
    return true;
}

// The board starts at scale 0 and so cannot be seen until createNextStage scales it up. It is
// retained on top of the child reference because m_board is used until onExit gives it up.
void COPUILayer::createGameControll() {
    m_countSoundPlayed = false;
    m_touchBlock = false;
    m_board = COPBubbleParentLayer::create(this);
    if (m_board) {
        m_board->retain();
        m_board->setContentSize(eng::Size(420, 520));
        m_board->setAnchorPoint(eng::Point(0.5f, 0.5f));
        m_board->setScale(0);
        addChild(m_board);
    }
    // Both pop-ups come from the same file but are loaded separately, so each has its own node,
    // labels and animation manager and the two can play at once. Order 1 puts them above the
    // board, which is added at the default order.
    m_scorePopup.node = g_CCBIDataManager.loadbyCache("game_ccb/point.ccbi", this, &m_scorePopup.animationManager);
    if (m_scorePopup.node) {
        addChild(m_scorePopup.node, 1);
        m_scorePopup.node->setVisible(false);
        m_scorePopup.node->setPosition(eng::Point(260, 620));
    }
    m_turnScoreLabel = labelOf(m_scorePopup, 1000);
    m_multiplierLabel = labelOf(m_scorePopup, 1001);
    m_bonusPopup.node = g_CCBIDataManager.loadbyCache("game_ccb/point.ccbi", this, &m_bonusPopup.animationManager);
    if (m_bonusPopup.node) {
        addChild(m_bonusPopup.node, 1);
        m_bonusPopup.node->setVisible(false);
        m_bonusPopup.node->setPosition(eng::Point(290, 580));
    }
    m_bonusLabel = labelOf(m_bonusPopup, 1000);
    // The bonus pop-up shows one number; its multiplier label is never used.
    if (eng::LabelBMFont* unused = labelOf(m_bonusPopup, 1001)) unused->setVisible(false);
}

// Runs after init, so nodes built in init can count only on the two sheets that init loads itself,
// not on the ones added here.
void COPUILayer::onEnter() {
    eng::Layer::onEnter();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"game_tps/tower.plist", "game_tps/line.plist", "game_tps/gm_ui.plist",
                              "result_tps/result_windows.plist", "game_tps/hit.plist", "game_tps/cut.plist",
                              "game_tps/effect.plist"})
        frames->addSpriteFramesWithFile(sheet);
    addOptSpriteFramesWithFile("game_tps_opt_x/cut_opt_x.plist");
}

void COPUILayer::onExit() {
    eng::Layer::onExit();
    cSound::unloadEffect();
    m_scorePopup.ReleaseManager();
    m_bonusPopup.ReleaseManager();
    m_background.ReleaseManager();
    // The extra reference taken in createGameControll keeps the board alive while it is removed
    // from its parent; only then is that reference given up.
    if (m_board) {
        m_board->removeFromParentAndCleanup(true);
        eng::safeRelease(m_board);
    }
}

// Keeps the pointer and not a copy of the text, so the name must outlive the layer, as the string
// literals passed in this class do.
void COPUILayer::runBackground(const char* timeline) {
    m_bgTimeline = timeline;
    m_background.SetAni(timeline, false);
}

// The board finishes its loading before the game layer starts, so the first moves of the game find
// it complete.
void COPUILayer::startPlay() {
    if (m_board) m_board->finishLoading();
    if (m_game) m_game->startGame();
}

void COPUILayer::setNeededClears(int level) {
    if (m_game) m_game->setFeverMaxCombo(level);
}

// Centred across, a little below a third of the height from the bottom: a 640 by 960 window gives
// (320, 270).
eng::Point COPUILayer::feverTextAt() const { return eng::Point(winSize().width / 2, winSize().height / 3 - 50); }

// Only level 0 is calm; every other level uses the same fever timeline, so going from level 1 to
// level 2 starts that timeline again.
void COPUILayer::onFeverLevel(int level) { runBackground(level == 0 ? "bg01" : "bg01_fever"); }

void COPUILayer::createNextStage(const cop_turn_pattern& pattern, int colours, int special) {
    if (!m_board) return;
    m_board->setTbSpan(pattern, colours, special);
    // Stops a pop still running from the previous stage, so that two scale sequences do not pull
    // at the board together.
    m_board->stopAllActions();
    m_board->runAction(eng::Sequence::createWithTwoActions(eng::ScaleTo::create(0.1f, 1.15f),
                                                           eng::ScaleTo::create(0.1f, 1.0f)));
    // Touches stay blocked for 0.2 seconds, the length of the two 0.1 second scale steps above.
    // The old timer is dropped first, because one left from a quick previous stage would lift the
    // block too early. The flag is only reported through isTouchBlocked; checkTouch and movingNode
    // here do not test it.
    m_touchBlock = true;
    unschedule(static_cast<eng::SEL_SCHEDULE>(&COPUILayer::touchPressSet));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&COPUILayer::touchPressSet), 0.2f);
}

void COPUILayer::touchPressSet(float) { m_touchBlock = false; }

// Without a board the answer is kNoCard, the board's own value, so a caller needs no separate
// check for a missing board.
int COPUILayer::checkTouch(const eng::Point& point) const {
    return m_board ? m_board->checkTouch(point) : COPBubbleParentLayer::kNoCard;
}
bool COPUILayer::movingNode(int a, int b) { return m_board && m_board->movingNode(a, b); }
bool COPUILayer::movingNode(int a, const eng::Point& point) { return m_board && m_board->movingNode(a, point); }
void COPUILayer::TouchedEndAct(int i) {
    if (m_board) m_board->setBBPosition(i);
}
void COPUILayer::setBubbleTouchPressState(int i) {
    if (m_board) m_board->setBubbleTouchPressState(i);
}
void COPUILayer::setTouchEnded(int i) {
    if (m_board) m_board->setTouchEnded(i);
}
bool COPUILayer::getMissBlock(int i) const { return m_board && m_board->getIsMissBlock(i); }
float COPUILayer::getBBSize(int i) const { return m_board ? m_board->getBBSize(i) : 0; }
eng::Point COPUILayer::getBBPosition(int i) const { return m_board ? m_board->getBBPosition(i) : eng::Point(0, 0); }
int COPUILayer::getTbSizes() const { return m_board ? m_board->getTbSize() : 0; }
int COPUILayer::getColSize() const { return m_board ? m_board->getColSize() : 0; }
void COPUILayer::turnClearedEffectCall() {
    if (m_board) m_board->turnClearedEffectCall();
}
bool COPUILayer::getTurnCleared() { return m_board && m_board->getTurnCleared(); }
void COPUILayer::setBubbleInit() {
    if (m_board) m_board->initBubble();
}

void COPUILayer::paintItemEffect() {
    playSound(kSndShuffle, 1);
    if (m_board) m_board->PaintMovingBubble();
}

// The first two arguments are not used: the bonus shown is whatever setTurnBonusScore stored last,
// so that call has to come first. The running total is not touched here; the one-argument overload
// sends it to the HUD.
void COPUILayer::setScore(unsigned, bool, int turnScore, int multiplier) {
    char text[24];
    if (m_bonusLabel) {
        std::snprintf(text, sizeof text, "%d", m_clearBonus);
        m_bonusLabel->setString(text);
    }
    m_bonusPopup.SetVisible(false);
    m_bonusPopup.SetVisible(true);
    m_bonusPopup.SetAni("moazunk", false);
    if (m_turnScoreLabel && m_scorePopup.node) {
        // Larger scores sit 10 units further right: 1000 is placed at x 250, 1001 at x 260.
        m_scorePopup.node->setPosition(turnScore <= 1000 ? eng::Point(250, 620) : eng::Point(260, 620));
        std::snprintf(text, sizeof text, "%d", turnScore);
        m_turnScoreLabel->setString(text);
    }
    m_scorePopup.SetVisible(false);
    m_scorePopup.SetVisible(true);
    if (m_multiplierLabel) {
        std::snprintf(text, sizeof text, "x%d", multiplier);
        m_multiplierLabel->setString(text);
        // A multiplier of 1 changes nothing, so "x1" is written but kept hidden; from 2 on the
        // label shows.
        m_multiplierLabel->setVisible(multiplier > 1);
    }
    m_scorePopup.SetAni("hitzunk", false);
    if (m_game) m_game->setBonusScore(m_clearBonus);
}

void COPUILayer::setScore(unsigned score) {
    if (g_GameUILayer) g_GameUILayer->setScore(score, false);
}
