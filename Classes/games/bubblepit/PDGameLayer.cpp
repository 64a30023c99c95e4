/*
 * Hosts a round: it loads the HUD, builds the background and the game node inside the HUD's main
 * layer, and passes frames and touches on to the game. onEnter() does the building and keeps the
 * result in m_built, which FrameMove() and the touch handlers check before they reach the game.
 * Sounds are loaded later, or as soon as one is asked for. TimeOut() ends the round by stopping
 * the music, showing the result and halting the layer's schedules.
 */
#include "Classes/games/bubblepit/PDGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/bubblepit/PDGameMain.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

namespace {
// A sound's position here is the index PlaySFX() passes on, so inserting or reordering names
// changes what existing callers play. The table has one slot beyond kEffectCount, which
// getSoundName() can return but PlaySFX() refuses.
const char* const kSounds[PDGameLayer::kEffectCount + 1] = {
    "E_MISS",     "Pang-01",         "Pang-02",       "Pang-03",    "Pang-04",     "Pang-05",
    "Pang-06",    "Pang-07",         "Pang-08",       "Pang-fever", "Pang-fever_02", "Pang-fever_03",
    "E_READY",    "E_GO",            "E_GAMEOVER",    "E_LAST_COUNT", "E_Hint",    "PAINTLINE_02",
    "E_Match_Bomb_05", "E_SELLSISH", "V_BONUS",       "BGM_Rush"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

const char* PDGameLayer::getSoundName(int index) {
    return index >= 0 && index <= kEffectCount ? kSounds[index] : nullptr;
}

PDGameLayer* PDGameLayer::create() {
    auto* layer = new PDGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PDGameLayer::~PDGameLayer() {
    eng::safeRelease(m_animationManager);
    // The global is cleared only while it still points at this layer's HUD, so one set since by
    // another layer survives.
    if (g_GameUILayer == m_uiLayer) g_GameUILayer = nullptr;
}

bool PDGameLayer::init() {
    if (!cRoundLayer::init()) return false;
    eng::Director::getInstance()->setMultiTouch(true);
    return true;
}

void PDGameLayer::onEnter() {
    cRoundLayer::onEnter();
    m_uiLayer = dynamic_cast<cGameUILayer*>(g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr,
                                                                    "cGameUILayer", cGameUILayerBuilderLoader::loader()));
    // Set before CreateBase(), so the HUD can already be reached while the round is being built.
    g_GameUILayer = m_uiLayer;
    if (m_uiLayer) {
        addChild(m_uiLayer);
        m_uiLayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    }
    m_built = CreateBase();
    // Past the frame after entry, which opens the item offer.
    scheduleSoundsLater();
    registerWithTouchDispatcher();
    setMainScheduler();
    // Touches and frames are already registered by now, even for a failed build; m_built keeps
    // them from reaching a half-made game.
    if (!m_built) refuseRound("the bubble pit round cannot be built");
}

void PDGameLayer::onExit() {
    if (m_node) m_node->cleanup();
    eng::safeRelease(m_animationManager);
    // Matches the registration in onEnter(), so no touches arrive once the layer has left the
    // scene.
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    DestroySounds();
    cRoundLayer::onExit();
}

void PDGameLayer::registerWithTouchDispatcher() {
    // The last argument makes a claimed touch stop here instead of going on to delegates of lower
    // priority.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool PDGameLayer::CreateBase() {
    eng::Node* mainLayer = m_uiLayer ? m_uiLayer->getMainLayer() : nullptr;
    if (!mainLayer) return false;   // the HUD file is missing or broken: logged by the reader
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    frames->addSpriteFramesWithFile("game_tps/zunkdang.plist");
    m_node = g_CCBIDataManager.load("game_ccb/zunkdang_bg.ccbi", this, &m_animationManager);
    // The background is optional: if it fails to load, the round is still built. A missing HUD or
    // game node makes the whole build fail.
    if (m_node) {
        mainLayer->addChild(m_node);
        m_node->setPositionY(kBackgroundY);
        if (m_animationManager) m_animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
    }
    m_gameMain = PDGameMain::create();
    if (!m_gameMain) return false;
    mainLayer->addChild(m_gameMain);
    return m_gameMain->Create();
}

void PDGameLayer::CreateSounds() {
    cSound::preloadBackgroundMusic(getMusicName());
    cSound::preloadEffect(kSounds, kEffectCount);
    cSound::setVolume(0.5f, 0.99f);
}

void PDGameLayer::DestroySounds() { cSound::unloadEffect(); }

void PDGameLayer::PlaySFX(int index, int value) {
    if (index < 0 || index >= kEffectCount) return;
    // The preload is put off in onEnter(), so an early sound has to make sure of it first. A bad
    // index has already returned and loads nothing.
    EnsureSounds();
    cSound::playEffect(index, false, value);
}

void PDGameLayer::PlayBGM() {
    EnsureSounds();
    cSound::playBackgroundMusic(true);
}

void PDGameLayer::FrameMove(float dt) {
    if (m_gameMain && m_built) m_gameMain->FrameMove(dt);
}

void PDGameLayer::setMainScheduler() {
    // Removed before it is added, so calling this again leaves one frame callback. The interval 0
    // means every frame.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&PDGameLayer::FrameMove));
    schedule(static_cast<eng::SEL_SCHEDULE>(&PDGameLayer::FrameMove), 0);
}

void PDGameLayer::TimeOut(unsigned score) {
    cSound::stopBackgroundMusic(true);
    if (m_uiLayer) m_uiLayer->gameOver(kGameType, score);
    // This also stops FrameMove(), so the game stands still behind the result until
    // setMainScheduler() is called again.
    unscheduleAllSelectors();
}

bool PDGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    // A touch refused here is not claimed, so no ccTouchEnded() follows for it, even if the pause
    // ends before the finger lifts.
    if (eng::Director::getInstance()->isPaused()) return false;
    return m_gameMain && m_built ? m_gameMain->ccTouchBegan(touch, event) : false;
}

void PDGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_gameMain && m_built) m_gameMain->ccTouchEnded(touch, event);
}

void PDGameLayer::setFeverZero() {
    if (m_uiLayer) m_uiLayer->setFeverZero();
}

void PDGameLayer::setMissUiPos(const eng::Point& point) {
    if (m_uiLayer) m_uiLayer->setMissUiPos(point);
}

void PDGameLayer::showShield() {
    // The shield is placed at the centre of the window.
    if (m_uiLayer) m_uiLayer->showShield(eng::Point(winSize().width / 2, winSize().height / 2));
}
