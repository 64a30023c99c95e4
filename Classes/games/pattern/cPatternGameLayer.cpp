/*
 * Runs the frame of a pattern game's round, from entry to game over. onEnter() sets up signs,
 * touches and stage; onStartReady() then takes the account's bonuses and waits for the tutorial,
 * and ready() starts the chain of states. The ready and go signs each call back into
 * setGameState() with the next state, and start passes straight on to play. GameOver() is the
 * common way out, for a finished clock as for a stage that cannot be played.
 */
#include "Classes/games/pattern/cPatternGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstdint>

namespace {
eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }
} // namespace

cPatternGameLayer::~cPatternGameLayer() {
    // The HUD must not keep a pointer to a destroyed timer; one that another round has set since
    // is left alone.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool cPatternGameLayer::init() { return eng::Layer::init(); }

// --- entry and exit ---

void cPatternGameLayer::onEnter() {
    if (m_opened) {
        // A second entry (a popup scene pushed over the round and popped) builds nothing again.
        eng::Layer::onEnter();
        // onExit() took the handler away, so each entry has to register it again.
        dispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        return;
    }
    m_opened = true;
    // Looking every effect up along the search paths was a large part of the entry frame.
    cGameUILayer::scheduleBuilder(this, static_cast<eng::SEL_SCHEDULE>(&cPatternGameLayer::loadSoundsLater), 2.0f / 60);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    m_goSprite = cRoundCue::make(this, "go.png");
    m_readySprite = cRoundCue::make(this, "ready.png");
    reorderChild(m_goSprite, m_rules.signZ);
    reorderChild(m_readySprite, m_rules.signZ);
    placeSigns();
    eng::Layer::onEnter();
    dispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    // Comes last, so that the signs and the touch handler exist when the game's own hook runs.
    buildStage();
}

void cPatternGameLayer::onExit() {
    eng::Layer::onExit();
    dispatcher()->removeDelegate(this);
}

void cPatternGameLayer::registerWithTouchDispatcher() {
    dispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// --- states ---

void cPatternGameLayer::setGameState(int state) {
    m_gameState = state;
    switch (state) {
    case kStateReady:
        onReadyState();
        playSound(kSndReady, 1);
        setTouchEnabled(false);
        dispatcher()->setMultiTouchEnabled(false);
        // The next state travels as the callback's data pointer; setGameStateBySender() turns it
        // back into a number.
        cRoundCue::run(m_readySprite, this, static_cast<eng::SEL_CallFuncND>(&cPatternGameLayer::setGameStateBySender),
                       reinterpret_cast<void*>(static_cast<intptr_t>(kStateGo)), m_rules.signScale);
        break;
    case kStateGo:
        playSound(kSndGo, 1);
        cRoundCue::run(m_goSprite, this, static_cast<eng::SEL_CallFuncND>(&cPatternGameLayer::setGameStateBySender),
                       reinterpret_cast<void*>(static_cast<intptr_t>(kStateStart)), m_rules.signScale);
        break;
    case kStateStart:
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        // The nested call only makes play the current state; the rest of this case then runs with
        // m_gameState already at kStatePlay, which ccTouchBegan() asks for before it passes a
        // touch on.
        setGameState(kStatePlay);
        scheduleUpdateTimer();
        PlayBGM();
        onStartState();
        dispatcher()->removeDelegate(this);
        dispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        setTouchEnabled(true);
        dispatcher()->setMultiTouchEnabled(true);
        break;
    case kStateOver:
        beforeOverState();
        // Stops the round clock's updates with everything else. A sound load still pending is
        // dropped too, which does no harm, as playSound() loads on demand.
        unscheduleAllSelectors();
        // The switch is on from the start state, so turning it off also takes the handler away;
        // the handler is taken away in any case, as the round takes no more touches.
        setTouchEnabled(false);
        dispatcher()->removeDelegate(this);
        if (g_GameUILayer) g_GameUILayer->gameOver(m_rules.gameType, m_score);
        break;
    default:
        break;
    }
}

void cPatternGameLayer::setGameStateBySender(eng::Node*, void* data) {
    setGameState(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

void cPatternGameLayer::setGameStateReady(float) { setGameState(kStateReady); }

void cPatternGameLayer::ready() {
    // The tutorial may close through a touch on the game and through the HUD's pause button:
    // whichever comes first starts the round, once.
    if (!m_readyPending) return;
    // Cleared before the HUD is told, so that a second call returns at once.
    m_readyPending = false;
    ++m_readyCount;
    if (g_GameUILayer) g_GameUILayer->gameStart();
    setGameState(kStateReady);
}

void cPatternGameLayer::GameOver() { setGameState(kStateOver); }

void cPatternGameLayer::ensureSounds() {
    if (m_soundsLoaded) return;
    // The delayed load and the first sound played both end up here; the flag lets only the first
    // of them do the work.
    m_soundsLoaded = true;
    cSound::preloadBackgroundMusic(m_rules.bgm);
    // A sound's place in this table is the index playSound() hands on, so the first entries have
    // to follow the kSnd order.
    cSound::preloadEffect(m_rules.effects, m_rules.effectCount);
    cSound::setVolume(0.5f, 1.0f);
}

void cPatternGameLayer::loadSoundsLater(float) { ensureSounds(); }

void cPatternGameLayer::PlayBGM() {
    ensureSounds();
    cSound::playBackgroundMusic(true);
}

void cPatternGameLayer::playSound(int index, int mode) {
    ensureSounds();
    cSound::playEffect(index, false, mode);
}

void cPatternGameLayer::scheduleReadyForGame() {
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cPatternGameLayer::readyForGame), 0);
}

void cPatternGameLayer::scheduleUpdateTimer() {
    schedule(static_cast<eng::SEL_SCHEDULE>(&cPatternGameLayer::updateTimerStep));
}

void cPatternGameLayer::unscheduleUpdateTimer() {
    unschedule(static_cast<eng::SEL_SCHEDULE>(&cPatternGameLayer::updateTimerStep));
}

// --- clock hooks ---

void cPatternGameLayer::onStartReady() {
    if (!canPlay()) {
        // The stage has nothing to play: the round ends through the over state, with no score.
        eng::log("[W] pattern game %d: the stage cannot be played; the round ends", m_rules.gameType);
        GameOver();
        return;
    }
    m_combo = 0;
    m_zunkBonus = g_Account.getStartZunk();
    // A sum of 5 becomes 400 with the usual 100 taken off, or 500 with nothing taken off. A sum of
    // 1 can come down to 0, and AddScore() then pays no start bonus.
    if (m_zunkBonus > 0) m_zunkBonus = m_zunkBonus * 100 - m_rules.startBonusTakeOff;
    m_shieldCount = g_Account.getShieldCount();
    if (g_Account.getItemEffect(m_rules.gameItem) != 0) useGameItem();
    // Has to be set before the tutorial is shown or ready() is called, because ready() does
    // nothing without it.
    m_readyPending = true;
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true)) {
        // With a tutorial on show the round waits here until closing it calls ready().
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cPatternGameLayer::ready));
    } else {
        ready();
    }
}

void cPatternGameLayer::onTimeUp(float) { GameOver(); }

void cPatternGameLayer::onGameExtended() {
    extendBefore();
    // Fever level 3 ends by this clock, so it starts from 0 to give the continued round the
    // level's full time.
    m_feverTime = 0;
    m_feverTimeOver = false;
    m_feverFull = false;
    extendFeverLevel();
    extendAfter();
    // Score, combo and step are not reset here; the ready and go signs run again before play goes
    // on.
    setGameStateReady(0);
}

void cPatternGameLayer::extendFeverLevel() {
    // The third fever display without its sound, its gauge full.
    m_feverState = 3;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverMode(2, false);
        g_GameUILayer->setFeverPercent(100, 2);
    }
}

// --- touches ---

bool cPatternGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // An unclaimed touch stays free for other handlers while the game is paused.
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* hud = g_GameUILayer;
    // While the forced tutorial is up a touch can only close it; it is claimed and never reaches
    // the board, even when it starts the round.
    if (hud && hud->isShowTutorialForce()) {
        if (hud->closeTutorial(true)) ready();
        return true;
    }
    if (hud && hud->isPauseTutorial()) return false;
    // touchPoint() lets a game convert the location to its own units first. The touch is claimed
    // whether or not the game used it.
    if (m_gameState == kStatePlay && touchGateOpen()) CheckTouch(touchPoint(touch->getLocation()));
    return true;
}
