/*
 * Connects a keypad game to the round HUD, the touch dispatcher, the scheduler and the sounds.
 * onEnter() loads the HUD, lets CreateBase() hang the background and the game main inside it, then
 * takes touches and starts the frame calls. From there frames and touches go down to m_gameMain,
 * while sounds and display changes come back up through PlaySFX() and the HUD setters. m_hud and
 * m_gameMain can both be null after a failed load, so they are tested before they are used.
 */
#include "Classes/Keypad/KPGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/Keypad/KPGameMain.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"

namespace {

// The position is the sound's number: CreateSounds() preloads in this order and PlaySFX() plays by
// it, so a moved entry changes what an existing index plays. Index 19 comes from the shell row
// instead.
const char* const kEffects[KPGameLayer::kEffectCount - 1] = {
    "E_MISS",      "good",          "Pang-01",       "Pang-02", "Pang-03",  "Pang-04",      "Pang-05",
    "Pang-06",     "Pang-07",       "Pang-08",       "Pang-fever", "Pang-fever_02", "Pang-fever_03", "E_READY",
    "E_GO",        "E_GAMEOVER",    "E_LAST_COUNT",  "E_WORD_WORDIN", "E_WORD_WORDOUT"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace
// Climbs three parents: the HUD's main layer node, the HUD, the shell. A missing step, or a top
// node of another type, gives null.
KPGameLayer* KPGameMain::GetGameLayer() const {
    eng::Node* mainNode = getParent();
    eng::Node* hud = mainNode ? mainNode->getParent() : nullptr;
    return hud ? dynamic_cast<KPGameLayer*>(hud->getParent()) : nullptr;
}

const char* KPGameLayer::getEffectName(int index) const {
    if (index < 0 || index >= kEffectCount) return nullptr;
    return index == kEffectCount - 1 ? m_shell.effect19 : kEffects[index];
}

// The global is cleared only while it still points at this shell's HUD, so one published since by
// another shell is kept.
KPGameLayer::~KPGameLayer() {
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

bool KPGameLayer::init() {
    if (!cRoundLayer::init()) return false;
    eng::Director::getInstance()->setMultiTouch(true);
    return true;
}

void KPGameLayer::onEnter() {
    cRoundLayer::onEnter();
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    // A root of another type counts as no HUD: CreateBase() then makes no game main, yet the layer
    // itself still enters.
    m_hud = dynamic_cast<cGameUILayer*>(root);
    // Published before CreateBase(), since quiz code reaches the HUD through this global.
    g_GameUILayer = m_hud;
    if (m_hud) {
        addChild(m_hud);
        m_hud->setNextGoalScore(g_GameScoreRank.getBestScore());
    }
    CreateBase();
    scheduleSoundsLater();
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_shell.touchPriority, true);
    setMainScheduler();
}

void KPGameLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    DestroySounds();
    cRoundLayer::onExit();
}

void KPGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_shell.touchPriority, true);
}

bool KPGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    return m_gameMain ? m_gameMain->ccTouchBegan(touch, event) : false;
}

void KPGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_gameMain) m_gameMain->ccTouchEnded(touch, event);
}

bool KPGameLayer::CreateBase() {
    eng::Node* mainNode = m_hud ? m_hud->getMainLayer() : nullptr;
    if (!mainNode) return false;   // the HUD file is missing or broken: logged by the reader
    // The board backgrounds' frames are in the keypad games' sheet, which the quiz adds later.
    addOptSpriteFramesWithFile("game_tps/typing.plist");
    m_background = g_CCBIDataManager.load(m_shell.background, this);
    // A missing background is tolerated; a missing game main is not.
    if (m_background) {
        mainNode->addChild(m_background);
        m_background->setPositionY(kBackgroundY);
    }
    m_gameMain = createGameMain();
    if (!m_gameMain) return false;
    // Placed in the tree before Create(), so GetGameLayer() already finds the shell while the
    // round is being built.
    mainNode->addChild(m_gameMain);
    return m_gameMain->Create();
}

void KPGameLayer::CreateSounds() {
    const char* names[kEffectCount];
    for (int i = 0; i < kEffectCount; ++i) names[i] = getEffectName(i);
    cSound::preloadBackgroundMusic(getMusicName());
    cSound::preloadEffect(names, kEffectCount);
    cSound::setVolume(0.5f, 0.99f);
}

void KPGameLayer::DestroySounds() { cSound::unloadEffect(); }

void KPGameLayer::FrameMove(float dt) {
    if (m_gameMain) m_gameMain->FrameMove(dt);
}

// Interval 0 asks for a call on every frame.
void KPGameLayer::setMainScheduler() { schedule(static_cast<eng::SEL_SCHEDULE>(&KPGameLayer::FrameMove), 0); }

void KPGameLayer::PlaySFX(int index, int value) {
    if (index < 0 || index >= kEffectCount) return;
    EnsureSounds();
    cSound::playEffect(index, false, value);
}

void KPGameLayer::PlayBGM() {
    EnsureSounds();
    cSound::playBackgroundMusic(true);
}

void KPGameLayer::TimeOut(unsigned score) {
    cSound::stopBackgroundMusic(true);
    if (m_hud) m_hud->gameOver(m_shell.gameType, score);
    unscheduleAllSelectors();
}

// --- HUD pass-through ---

void KPGameLayer::setTime(int shown, int total) {
    if (m_hud) m_hud->setTime(shown, total);
}
void KPGameLayer::setFever(int value, int max, int bar) {
    if (m_hud) m_hud->setFever(value, max, bar);
}
void KPGameLayer::setFeverZero() {
    if (m_hud) m_hud->setFeverZero();
}
void KPGameLayer::setScore(int score) {
    // The HUD takes an unsigned score, so callers must pass 0 or more: -1 would arrive as
    // 4294967295.
    if (m_hud) m_hud->setScore(static_cast<unsigned>(score), true);
}
void KPGameLayer::setFeverMode(int mode) {
    if (m_hud) m_hud->setFeverMode(mode, true);
}
void KPGameLayer::setFeverModeText(int mode) {
    // The text sits 50 above the centre: a 480 x 800 window gives (240, 450).
    if (m_hud) m_hud->setFeverModeText(mode, eng::Point(winSize().width / 2, winSize().height / 2 + 50));
}
void KPGameLayer::showZunkPoint(int points, int multiplier, const eng::Point& point, bool bonus) {
    if (m_hud) m_hud->showZunkPoint(points, multiplier, point, bonus);
}
void KPGameLayer::showShield() {
    // A quarter of the way up plus 15: a 480 x 800 window gives (240, 215).
    if (m_hud) m_hud->showShield(eng::Point(winSize().width / 2, winSize().height / 4 + 15));
}
void KPGameLayer::setComboBreak() {
    if (m_hud) m_hud->setComboBreak();
}
void KPGameLayer::setMissUiPos(const eng::Point& point) {
    if (m_hud) m_hud->setMissUiPos(point);
}
void KPGameLayer::showTimeExtend(int seconds) {
    if (m_hud) m_hud->showTimeExtend(seconds, true);
}
