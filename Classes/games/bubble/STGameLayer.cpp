/*
 * Runs a round from scene entry to live play. The first entry builds the HUD, background, thrower
 * and board in that order, since the board reads the global HUD while it initialises. The board's
 * onStartReady calls ready, and control then passes through the timed cues readyStep, go and
 * start, each one triggered by the action sequence of the cue before. The board is ticked from the
 * ready cue on, but touches reach the thrower once start has set m_started. An extended round
 * re-enters this chain at readyStep.
 */
#include "games/bubble/STGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/cCCBIDataManager.h"
#include "games/bubble/STGameMain.h"
#include "games/bubble/STPlayerLayer.h"
#include "games/bubble/STSound.h"

#include "engine/actions/Actions.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

STGameLayer* STGameLayer::create() {
    auto* layer = new STGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

STGameLayer::STGameLayer() = default;

STGameLayer::~STGameLayer() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // The global is cleared when it names this layer's own HUD; one that hangs under another
    // parent is left alone.
    if (g_GameUILayer && g_GameUILayer->getParent() == this) g_GameUILayer = nullptr;
}

bool STGameLayer::init() { return cRoundLayer::init(); }

void STGameLayer::onEnter() {
    cRoundLayer::onEnter();
    // A layer can enter the scene more than once; a second pass would add another HUD and board.
    if (m_built) return;
    m_built = true;
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    cGameUILayer* hud = dynamic_cast<cGameUILayer*>(root);
    if (!hud) {
        // Without its file the HUD is built bare: the round still plays and ends through it.
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        eng::log("STGameLayer: %s cannot be read; a bare HUD stands in", cGameUILayer::getccbfile());
        hud = cGameUILayer::create();
        if (!hud) return;
    }
    // This must be set before STGameMain::create, whose init zeroes the score through
    // g_GameUILayer.
    g_GameUILayer = hud;
    addChild(hud);
    hud->setGameLayer(this);
    hud->setNextGoalScore(g_GameScoreRank.getBestScore());

    addOptSpriteFramesWithFile("game_tps/gm_ui.plist");
    STGameMain::loadSheets();
    m_sound.reset(new STSound());
    cSound::setVolume(1, 1);
    scheduleSoundsLater();

    eng::Node* field = hud->getMainLayer() ? static_cast<eng::Node*>(hud->getMainLayer()) : hud;
    if (eng::Sprite* bg = eng::Sprite::create("bg/bubblezunk_bg.jpg")) {
        bg->setAnchorPoint(eng::Point(0, 0));
        bg->setPosition(eng::Point(0, -54));
        field->addChild(bg);
    }
    m_player = STPlayerLayer::create();
    if (m_player) field->addChild(m_player);
    // The board's init runs before the two setters below, so its m_player and m_shell are still
    // null there; it puts its own start off to a later tick.
    m_main = STGameMain::create();
    if (m_main) {
        m_main->setPlayer(m_player);
        m_main->setGameLayer(this);
        field->addChild(m_main);
    }
    m_started = false;
}

void STGameLayer::onExit() {
    if (m_sound) {
        m_sound->release();
        m_sound.reset();
    }
    // The dispatcher must stop calling this layer once it has left the scene.
    setTouchRemoved();
    cRoundLayer::onExit();
}

// --- ready, go, start ---

void STGameLayer::ready() {
    cGameUILayer* hud = g_GameUILayer;
    if (hud) hud->gameStart();
    // With a tutorial on show the countdown waits for its close callback; without one the same
    // step is called directly.
    if (hud && hud->showTutorial(true, true)) hud->setTuClose(this, callfunc_selector(STGameLayer::StartReadyGameSchdule));
    else StartReadyGameSchdule();
}

void STGameLayer::StartReadyGameSchdule() { scheduleOnce(schedule_selector(STGameLayer::readyStep), 1.0f); }

// Skips the one-second wait; used after a tutorial touch and for an extended round.
void STGameLayer::StartReadyGame() { readyStep(0); }

eng::Sprite* STGameLayer::cue(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    if (!s) {
        eng::log("STGameLayer: no sprite frame %s", frame);
        // An empty sprite takes the missing frame's place, so the cue's actions still run and the
        // chain still reaches go and start.
        s = eng::Sprite::create();
    }
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    s->setPosition(eng::Point(w.width / 2, w.height / 2));
    s->setOpacity(0);
    addChild(s, 10);
    return s;
}

void STGameLayer::readyStep(float) {
    eng::Sprite* s = cue("ready.png");
    playEffect(STSound::kReady, true);
    // go follows after 0.5 + 1.0 = 1.5 seconds, when the sprite has faded out again.
    s->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f),
                                       eng::CallFunc::create(this, callfunc_selector(STGameLayer::go)),
                                       eng::RemoveSelf::create(), nullptr));
    // readyStep can run again in the same layer, so the old schedule is dropped before the board's
    // tick is set anew.
    unschedule(schedule_selector(STGameLayer::move));
    schedule(schedule_selector(STGameLayer::move));
    EnsureSounds();
    if (m_sound) m_sound->playbg(0);
}

void STGameLayer::go() {
    eng::Sprite* s = cue("go.png");
    // Play opens 0.1 seconds in, while the word is still fading out over the next second.
    s->runAction(eng::Sequence::create(eng::FadeIn::create(0.1f),
                                       eng::CallFunc::create(this, callfunc_selector(STGameLayer::start)),
                                       eng::FadeOut::create(1.0f), eng::RemoveSelf::create(), nullptr));
    playEffect(STSound::kGo, true);
}

void STGameLayer::start() {
    // Bubbles the frame-by-frame fill has not reached yet are made now, before play begins.
    cPoolFill::finish(m_main);
    if (m_main) m_main->start();
    m_started = true;
    // Time-up removes the delegate, so an extended round gets its touches back here.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void STGameLayer::setTouchRemoved() { eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

void STGameLayer::move(float dt) {
    if (m_main) m_main->update(dt);
}

void STGameLayer::CreateSounds() {
    if (m_sound) m_sound->init();
}

void STGameLayer::playEffect(int index, bool flag) {
    EnsureSounds();
    if (m_sound) m_sound->playeffect(index, false, flag);
}

// --- touches ---

bool STGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    // A refused touch brings no moved or ended calls, so a paused game ignores the whole gesture.
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* hud = g_GameUILayer;
    if (hud && hud->tutorialTakesTouch(this, [this] { StartReadyGame(); })) return true;
    if (m_started && m_player) return m_player->onTouchBegan(touch, event);
    // Before the start the touch is claimed but goes nowhere.
    return true;
}

void STGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (m_started && m_player) m_player->onTouchMoved(touch, event);
}

void STGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_started && m_player) m_player->onTouchEnded(touch, event);
}
