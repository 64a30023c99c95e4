/*
 * Connects the rhythm round to the engine and to the HUD. The first onEnter loads the HUD, hangs
 * the background and the round under it and starts the frame calls, which go straight to the
 * round. The round calls back up through this layer for sounds, score, time and fever, and those
 * calls do nothing while there is no HUD. Touches are registered when the round calls
 * registerWithTouchDispatcher, and both TimeOut and onExit take them away again.
 */
#include "Classes/games/rhythm/PTRGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundHud.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/games/rhythm/PTRGameMain.h"

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"

namespace {
// The order matters, because the round plays these by index and works some indices out by
// addition. Entries 0 and 1 answer a press, 2 and 3 are the dog's beats, 6 onwards follow the
// place of the answer in the turn, and 14 to 16 belong to fever levels 1 to 3. A new entry in the
// middle would shift them all.
const char* const kSounds[PTRGameLayer::kEffectCount + 1] = {
    "a_1",     "b_1",     "a_2",     "b_2",     "E_MISS",     "good",          "Pang-01",       "Pang-02",
    "Pang-03", "Pang-04", "Pang-05", "Pang-06", "Pang-07",    "Pang-08",       "Pang-fever",    "Pang-fever_02",
    "Pang-fever_03", "E_Hint", "E_READY", "E_GO", "E_GAMEOVER", "E_GET_COIN", "E_LAST_COUNT", "BGM_Memory"};

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }

} // namespace

PTRGameLayer* PTRGameLayer::create() {
    auto* layer = new PTRGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PTRGameLayer::~PTRGameLayer() {
    // The global may point to another layer's HUD by now, so it is cleared only while it is this
    // one.
    if (g_GameUILayer == m_uiLayer) g_GameUILayer = nullptr;
    cSound::unloadEffect();
}

void PTRGameLayer::onEnter() {
    cRoundLayer::onEnter();
    setKeypadEnabled(true);
    if (m_uiLayer) return;   // built once; a re-entry keeps the round
    m_uiLayer = loadRoundHud(this, getClassName());
    if (!m_uiLayer) return;
    m_uiLayer->setGameLayer(this);
    m_uiLayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    // Needs m_uiLayer to be set, since the background and the round are hung under it.
    CreateBase();
    scheduleSoundsLater();
    ScheduleFrameMove();
}

void PTRGameLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    setKeypadEnabled(false);
    cRoundLayer::onExit();
}

bool PTRGameLayer::CreateBase() {
    eng::Node* mainNode = m_uiLayer ? m_uiLayer->getMainLayer() : nullptr;
    if (!mainNode) mainNode = m_uiLayer;
    eng::Sprite* bg = eng::Sprite::create("bg/rhythmzunk_bg.jpg");
    if (bg) {
        bg->setAnchorPoint(eng::Point(0, 0));
        bg->setPosition(eng::Point(0, -54));
        mainNode->addChild(bg);
    }
    m_gameMain = PTRGameMain::create();
    if (!m_gameMain) return false;
    // The round has to be attached before its Create runs: Reset, called from there, finds this
    // layer by walking up the parents to set the time and the score.
    mainNode->addChild(m_gameMain);
    return m_gameMain->Create();
}

void PTRGameLayer::CreateSounds() {
    // kEffectCount is both the number of effects and the index of the music behind them: 0 to 22
    // are effects, 23 is the music.
    cSound::preloadBackgroundMusic(kSounds[kEffectCount]);
    cSound::preloadEffect(kSounds, kEffectCount);
    cSound::setVolume(0.6f, 0.99f);
}

void PTRGameLayer::ScheduleFrameMove() { schedule(static_cast<eng::SEL_SCHEDULE>(&PTRGameLayer::FrameMove)); }

void PTRGameLayer::FrameMove(float dt) {
    if (m_gameMain) m_gameMain->FrameMove(dt);
}

void PTRGameLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // Removing first keeps a single registration when this is called again, as StartGame does
    // after a continue.
    touches->removeDelegate(this);
    touches->addTargetedDelegate(this, 0, true);
}

bool PTRGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    // Only a claimed touch brings its ccTouchEnded, so the answer decides whether the button is
    // released later.
    return m_gameMain && m_gameMain->ccTouchBegan(touch, event);
}

void PTRGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_gameMain) m_gameMain->ccTouchEnded(touch, event);
}

void PTRGameLayer::keyBackClicked() {
    if (m_uiLayer) m_uiLayer->onPause(this);
}

void PTRGameLayer::PlaySFX(int index) {
    // Drops an index that came out of range, and also 23, which is the music and not an effect.
    if (index < 0 || index >= kEffectCount) return;
    EnsureSounds();
    cSound::playEffect(index);
}

void PTRGameLayer::PlayBGM() {
    EnsureSounds();
    cSound::playBackgroundMusic(true);
}

void PTRGameLayer::TimeOut(unsigned score) {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    if (m_uiLayer) m_uiLayer->gameOver(PTRGameMain::kGameType, score);
    // This stops FrameMove as well, so the round stands still until ScheduleFrameMove is called
    // again, as onGameExtended does.
    unscheduleAllSelectors();
}

void PTRGameLayer::setTime(int shown, int total) {
    if (m_uiLayer) m_uiLayer->setTime(shown, total);
}
void PTRGameLayer::setFever(int value, int max, int stage) {
    if (m_uiLayer) m_uiLayer->setFever(value, max, stage);
}
void PTRGameLayer::setFeverZero() {
    if (m_uiLayer) m_uiLayer->setFeverZero();
}
void PTRGameLayer::setComboBreak() {
    if (m_uiLayer) m_uiLayer->setComboBreak();
}
void PTRGameLayer::setMissUiPos(const eng::Point& point) {
    if (m_uiLayer) m_uiLayer->setMissUiPos(point);
}
void PTRGameLayer::setScore(unsigned score) {
    if (m_uiLayer) m_uiLayer->setScore(score, true);
}
// The stage is one below the fever level: 0 to 2 stand for levels 1 to 3, and -1 switches the mode
// off.
void PTRGameLayer::setFeverMode(int stage) {
    if (m_uiLayer) m_uiLayer->setFeverMode(stage, true);
}
void PTRGameLayer::setFeverModeText(int stage) {
    if (m_uiLayer) m_uiLayer->setFeverModeText(stage, eng::Point(win().width / 2, win().height / 2 + 50));
}
void PTRGameLayer::showZunkPoint(int points, int multiplier, const eng::Point& point, bool bonus) {
    if (m_uiLayer) m_uiLayer->showZunkPoint(points, multiplier, point, bonus);
}
void PTRGameLayer::showShield() {
    if (m_uiLayer) m_uiLayer->showShield(eng::Point(win().width / 2, win().height / 4 + 15));
}
