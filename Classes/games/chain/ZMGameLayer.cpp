/*
 * Builds the path-chain shooter's stage, times its start and passes frames and touches to the
 * game. onEnter makes the HUD first, then the background, map, player and game main inside it. A
 * round starts through a chain of steps: ready(), a one-second wait, ready(float), go() and
 * start(), which lets touches through. From the ready cue on, FrameMove drives the game main until
 * setGameOver stops the timers.
 */
#include "games/chain/ZMGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/cCCBIDataManager.h"
#include "games/chain/ZMGameMain.h"
#include "games/chain/ZMMap.h"
#include "games/chain/ZMPatternMgr.h"
#include "games/chain/ZMPlayer.h"
#include "games/chain/ZMScript.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <vector>

namespace {

// ready has two overloads, so the inner cast picks the one taking a float; the outer cast turns it
// into the scheduler's type.
const eng::SEL_SCHEDULE kReadyLater =
    static_cast<eng::SEL_SCHEDULE>(static_cast<void (ZMGameLayer::*)(float)>(&ZMGameLayer::ready));

eng::Point centre() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Point(w.width / 2, w.height / 2);
}

} // namespace

ZMGameLayer* ZMGameLayer::create() {
    auto* layer = new ZMGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ZMGameLayer::~ZMGameLayer() {
    // The global is cleared only if it still points to this stage's HUD, so a HUD set by another
    // stage is left in place.
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
    if (m_backgroundManager) m_backgroundManager->release();
}

// Checks the script without building a stage: the points and patterns go into local objects that
// are thrown away. doc must stay in scope as long as script is used, since script refers into the
// document it holds.
bool ZMGameLayer::hasPlayableScript() {
    const std::shared_ptr<const Json::Value> doc = zm::scriptOf();
    if (!doc) return false;
    const Json::Value& script = *doc;
    std::vector<eng::Point> points;
    if (!ZMMap::pointsFromScript(script, points) || points.size() < 2) {
        eng::log("[ZM] the path has %d points; the round needs two or more", static_cast<int>(points.size()));
        return false;
    }
    ZMPatternMgr patterns;
    patterns.addFromScript(script);
    if (!patterns.isComplete()) {
        eng::log("[ZM] a level has no pattern; the round cannot be played");
        return false;
    }
    return true;
}

// --- entering and leaving the stage ---

void ZMGameLayer::onEnter() {
    eng::Layer::onEnter();
    // A layer can enter the stage more than once; the flag keeps the HUD and the field from being
    // built again.
    if (m_built) return;
    m_built = true;
    // Has to come before CreateBase, which hangs its nodes in the HUD's main layer.
    loadHud();

    cSound::preloadBackgroundMusic("BGM_Match");
    cSound::preloadEffect(ZMGameMain::soundTable(), kEffectCount);
    cSound::setVolume(kVolume, kVolume);

    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    addOptSpriteFramesWithFile("game_tps/bubbles.plist");
    addOptSpriteFramesWithFile("game_tps/line.plist");
    CreateBase();

    registerWithTouchDispatcher();
    m_touchOn = false;
}

void ZMGameLayer::loadHud() {
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    m_hud = dynamic_cast<cGameUILayer*>(root);
    if (!m_hud) {
        // Without its file the HUD is built bare: the round still plays and ends through it.
        eng::log("ZMGameLayer: %s cannot be read; a bare HUD stands in", cGameUILayer::getccbfile());
        m_hud = cGameUILayer::create();
        if (!m_hud) return;
    }
    g_GameUILayer = m_hud;
    addChild(m_hud);
    m_hud->setGameLayer(this);
    m_hud->setNextGoalScore(g_GameScoreRank.getBestScore());
}

void ZMGameLayer::CreateBase() {
    eng::Node* field = m_hud ? static_cast<eng::Node*>(m_hud->getMainLayer()) : nullptr;
    // Without a HUD or its main layer the stage nodes go straight onto this layer.
    if (!field) field = this;

    m_background = g_CCBIDataManager.load("game_ccb/line_bg.ccbi", this, &m_backgroundManager);
    if (m_background) {
        if (m_backgroundManager) m_backgroundManager->runAnimationsForSequenceNamed("Default Timeline");
        m_background->setPositionY(m_background->getPositionY() - kBackgroundDrop);
        field->addChild(m_background);
    }
    m_map = ZMMap::create();
    if (m_map) {
        m_map->LoadMapData();
        m_map->initMap();
        field->addChild(m_map);
    }
    m_player = ZMPlayer::create();
    if (m_player) field->addChild(m_player);
    m_main = ZMGameMain::create();
    // The game main gets its player, map and layer before it is added, because adding a node to a
    // running parent can enter it at once.
    if (m_main) {
        m_main->setBGAni(m_backgroundManager);
        m_main->setPlayer(m_player);
        m_main->setGameLayer(this);
        m_main->setMap(m_map);
        field->addChild(m_main);
    }
}

void ZMGameLayer::onExit() {
    if (m_backgroundManager) m_backgroundManager->release();
    m_backgroundManager = nullptr;
    // The game main was given the same manager, so its pointer is cleared along with this layer's.
    if (m_main) m_main->setBGAni(nullptr);
    // Left registered, the layer would go on receiving touches after it has left the stage.
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
}

void ZMGameLayer::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow touches: one that ccTouchBegan claims does not
    // reach delegates after it.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// --- the round's start ---

void ZMGameLayer::ready() {
    // With a tutorial on show, the start waits for the HUD to call back when it closes; otherwise
    // it goes ahead at once.
    if (m_hud && m_hud->showTutorial(true, true))
        m_hud->setTuClose(this, static_cast<eng::SEL_CallFunc>(&ZMGameLayer::StartReadyGameSchdule));
    else
        StartReadyGameSchdule();
}

void ZMGameLayer::StartReadyGameSchdule() {
    if (m_hud) m_hud->gameStart();
    scheduleOnce(kReadyLater, 1.0f);
}

// Makes the sprite on first use and stores it through the reference, so later rounds reuse it. Old
// actions are stopped and the opacity set to 0, so that each fade-in starts from nothing.
eng::Sprite* ZMGameLayer::cue(eng::Sprite*& sprite, const char* frame) {
    if (!sprite) {
        sprite = eng::Sprite::createWithSpriteFrameName(frame);
        // A sheet without the frame: the cue still times the start.
        if (!sprite) sprite = eng::Sprite::create();
        addChild(sprite, 10);
    }
    sprite->stopAllActions();
    sprite->setVisible(true);
    sprite->setOpacity(0);
    sprite->setPosition(centre());
    return sprite;
}

void ZMGameLayer::ready(float) {
    eng::Sprite* sprite = cue(m_ready, "ready.png");
    // go() runs 1.5 seconds from here, after the fade in and the fade out. start() follows 0.1
    // seconds later, so play opens about 1.6 seconds after this cue begins.
    sprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f),
                                            eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&ZMGameLayer::go)),
                                            nullptr));
    schedule(static_cast<eng::SEL_SCHEDULE>(&ZMGameLayer::FrameMove));
    PlayBGM();
    PlaySFX(16, 1);
}

void ZMGameLayer::go() {
    eng::Sprite* sprite = cue(m_go, "go.png");
    // start() sits before the fade-out, so the player can already act while the go sprite fades
    // for another second.
    sprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.1f),
                                            eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&ZMGameLayer::start)),
                                            eng::FadeOut::create(1.0f), nullptr));
    PlaySFX(17, 1);
}

void ZMGameLayer::start() {
    cPoolFill::finish(m_main);
    if (m_main) m_main->start();
    // Touches open last, once the game main has started.
    m_touchOn = true;
}

void ZMGameLayer::FrameMove(float dt) {
    if (m_main) m_main->FrameMove(dt);
}

void ZMGameLayer::RestartGame() {
    m_touchOn = false;
    // Schedules the ready cue directly, so a restart shows no tutorial and does not call the HUD's
    // gameStart again.
    scheduleOnce(kReadyLater, 1.0f);
}

void ZMGameLayer::setGameOver(int score) {
    // A negative score is raised to 0 first, as the cast alone would turn -1 into a huge unsigned
    // number.
    if (m_hud) m_hud->gameOver(kGameType, static_cast<unsigned>(score < 0 ? 0 : score));
    // Also drops a ready cue that is still waiting, besides ending FrameMove.
    unscheduleAllSelectors();
}

void ZMGameLayer::PlayBGM() { cSound::playBackgroundMusic(true); }

void ZMGameLayer::PlaySFX(int index, int flag) {
    if (index < 0 || index >= kEffectCount) return;
    cSound::playEffect(index, false, flag);
}

// --- touches ---

bool ZMGameLayer::tutorialUp() const { return m_hud && (m_hud->isShowTutorialForce() || m_hud->isPauseTutorial()); }

// The order of the checks matters: a paused game refuses the touch, an open tutorial uses it up,
// and only then can it reach the game.
bool ZMGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (eng::Director::getInstance()->isPaused()) return false;
    if (m_hud && m_hud->isShowTutorialForce()) {
        if (m_hud->closeTutorial(true)) ready(0);
        return true;
    }
    if (m_hud && m_hud->isPauseTutorial()) {
        if (m_hud->closeTutorial(true)) m_hud->onPause(nullptr);
        return true;
    }
    // Before start() the touch is claimed but not used, so it does not fall through to whatever
    // lies beneath.
    if (!m_touchOn) return true;
    // The player gets the press before the game main, while moves and releases reach the game main
    // first. The game main holds the same player object, so swapping the calls would change the
    // state it finds.
    if (m_player) m_player->onTouchBegan(touch, event);
    return m_main && m_main->ccTouchBegan(touch, event);
}

void ZMGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event* event) {
    // Checked again on each move, since a pause or a tutorial can come up while the finger is
    // still down.
    if (!m_touchOn || eng::Director::getInstance()->isPaused() || tutorialUp()) return;
    if (m_main) m_main->ccTouchMoved(touch, event);
    if (m_player) m_player->onTouchMoved(touch, event);
}

void ZMGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (!m_touchOn || eng::Director::getInstance()->isPaused() || tutorialUp()) return;
    if (m_main) m_main->ccTouchEnded(touch, event);
    if (m_player) m_player->onTouchEnded(touch, event);
}
