/*
 * Builds the HUD that lies over a running round and handles its time display, pause button, effect
 * sounds and layout bindings. The constructor registers the HUD globally, the layout loader hands
 * over named nodes through onAssignCCBMemberVariable, and onEnter then calls addui, which hangs
 * the gauges and time bar on those nodes. The binding therefore has to come before the entry. The
 * remaining parts are built by addUiPart, one a frame through HudPartStepper or all at once
 * through finishUi, with m_uiPartsBuilt as the shared progress count. Methods here that need a
 * later part call finishUi first. The HUD holds its own reference to the nodes it builds until the
 * destructor, while the effect files' managers and the sounds already go in onExit.
 */
#include "Classes/GameUI/cGameUILayer.h"

#include "Classes/GameUI/cGameItemSlotLayer.h"
#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/GameUI/cGameUpdateLayer.h"
#include "Classes/GameUI/cHudBind.h"
#include "Classes/GameUI/cPauseLayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/pet/cPetData.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ProgressTimer.h"

#include <cstdio>
#include <string>

// Set by the constructor and cleared by the destructor of the HUD it points at, so it can be null
// and has to be tested between rounds.
cGameUILayer* g_GameUILayer = nullptr;

namespace {
const char* const kSource = "Classes/GameUI/cGameUILayer";

// Indexed by the Effect enum, so both lists must keep the same order: kEffectFever is 4 and picks
// "E_FEVER". A new enum value without a name here would leave a null entry, which the preload and
// unload loops would pass on as a file name.
const char* const kEffectNames[cGameUILayer::kEffectCount] = {
    "E_ITEM_TIME",  "E_ITEM_SHIELD",  "E_ITEM_POINT",     "E_RESULT_02",
    "E_FEVER",      "E_SFEVER",       "E_HFEVER",         "E_LAST_COUNT",
    "E_GAMEOVER",   "E_GAMEOVER_2",   "E_SINGLE_CLEAR_01", "E_SINGLE_FAIL_01",
};

// Builds the HUD's hidden parts one a frame. Its schedule is one no popup pauses: the round-start
// pages and offers freeze the round while the parts are still due, and building hidden nodes
// behind them changes nothing the player sees.
class HudPartStepper : public eng::Node {
public:
    // The HUD is handed over after init and before the caller attaches the node, because onEnter
    // schedules nothing while m_hud is null. The result is autoreleased, so the HUD's child list
    // is what keeps it alive.
    static HudPartStepper* create(cGameUILayer* hud) {
        auto* s = new HudPartStepper();
        s->init();
        s->autorelease();
        s->m_hud = hud;
        return s;
    }
    // Covers a stepper that is destroyed without onExit having run, so that the popup base keeps
    // no pointer to a dead node.
    ~HudPartStepper() override { cPopupLayer::removeExcludeScheduler(this); }
    void onEnter() override {
        eng::Node::onEnter();
        if (!m_hud) return;
        cPopupLayer::addExcludeScheduler(this);
        scheduleUpdate();
    }
    // Leaving the scene ends the stepping for good: stop clears m_hud, so a later onEnter
    // schedules nothing. Parts still open then come from finishUi.
    void onExit() override {
        stop();
        eng::Node::onExit();
    }
    void update(float dt) override {
        if (m_hud) m_hud->addUiPartStep(dt);
    }
    // Can be reached from inside update, by way of addUiPartStep and stopUiStepper, when the last
    // part is done. It only unhooks the node and does not remove or delete it, so returning into
    // update stays valid. Calling it again changes nothing.
    void stop() {
        m_hud = nullptr;
        unscheduleUpdate();
        cPopupLayer::removeExcludeScheduler(this);
    }
    const char* getClassName() const override { return "HudPartStepper"; }

private:
    cGameUILayer* m_hud = nullptr;   // the parent
};

// Makes a horizontal bar that fills from its left edge: the midpoint at x 0 fixes that side, and
// the change rate (1, 0) lets only the width follow the percentage. A missing frame gives a bar
// around an empty sprite, so callers get null only when the bar itself cannot be made. The caller
// has to retain the result.
eng::ProgressTimer* makeBar(const char* frame, float percent) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = eng::Sprite::create();
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    if (!bar) return nullptr;
    bar->setType(eng::kProgressTimerTypeBar);
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(percent);
    return bar;
}
} // namespace

// An index outside 0 to kEffectCount - 1 gives null, which playEffect takes as nothing to play.
const char* cGameUILayer::getEffectName(int index) {
    return (index >= 0 && index < kEffectCount) ? kEffectNames[index] : nullptr;
}

cGameUILayerBuilderLoader* cGameUILayerBuilderLoader::loader() {
    auto* l = new cGameUILayerBuilderLoader();
    l->autorelease();
    return l;
}

// --- construction ---

cGameUILayer* cGameUILayer::create() {
    // The constructor has already put the layer into the global places when init runs. On failure
    // the delete therefore matters beyond the memory: the destructor takes those registrations
    // back.
    auto* layer = new cGameUILayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The registration happens here and not at the entry, so code that runs while the layout is still
// being loaded already finds this HUD. The serial starts at 1 for the first HUD of the process,
// which leaves the field's default 0 to no HUD.
cGameUILayer::cGameUILayer() {
    static unsigned s_rounds = 0;
    m_roundSerial = ++s_rounds;
    setCurrentMainLayer(this);
    g_GameUILayer = this;
    cRoundWatch::begin();
}

cGameUILayer::~cGameUILayer() {
    // Only our own registration is undone: a newer HUD may already have taken the places.
    if (g_GameUILayer == this) g_GameUILayer = nullptr;
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
    eng::safeRelease(mScore);
    eng::safeRelease(mScoreCoin);
    eng::safeRelease(mScoreRuby);
    eng::safeRelease(mFeverNode);
    eng::safeRelease(mTimeNode);
    eng::safeRelease(mTimeLabel);
    eng::safeRelease(mFriendName);
    eng::safeRelease(mFriendScore);
    eng::safeRelease(mFriendRank);
    eng::safeRelease(mMyRank);
    eng::safeRelease(mFriendImage);
    eng::safeRelease(mMain);
    eng::safeRelease(mBottom);
    eng::safeRelease(m_timeBar);
    eng::safeRelease(m_blackFade);
    eng::safeRelease(m_missNode);
    eng::safeRelease(m_feverEffect);
    eng::safeRelease(m_comboNode);
    eng::safeRelease(m_comboLabel);
    for (int i = 0; i < 3; ++i) {
        eng::safeRelease(m_feverGauge[i]);
        eng::safeRelease(m_feverLabel[i]);
        eng::safeRelease(m_feverText[i]);
    }
    eng::safeRelease(m_feverTop);
    eng::safeRelease(m_gameOverImage);
    eng::safeRelease(m_scoreFont);
    eng::safeRelease(m_shieldNode);
    eng::safeRelease(m_timeBonusNode);
    eng::safeRelease(m_bonusLabel);
    eng::safeRelease(m_keyboard);
    eng::safeRelease(m_itemSlot);
    eng::safeRelease(m_itemSlotAhead);
    // Also done in onExit; this call covers builders registered on a HUD that never left a scene
    // or that got them afterwards.
    dropLaterBuilders();
    eng::safeRelease(m_resultAhead);
    eng::safeRelease(m_blackFadeManager);
    eng::safeRelease(m_missManager);
    eng::safeRelease(m_feverManager);
    eng::safeRelease(m_comboManager);
    eng::safeRelease(m_shieldManager);
    eng::safeRelease(m_timeBonusManager);
    eng::safeRelease(m_hudManager);
    m_gameTimer = nullptr;
    // A page still up must not act on a HUD that is gone. The HUD holds a reference to the
    // notice it opened, so the scene may have let go of it first. The tutorial is not held:
    // while attached it holds the HUD (the popup base keeps what it froze), and it tells the
    // HUD when it goes.
    if (m_updateLayer) m_updateLayer->cleanup();
    clearPopupQueue();
    eng::safeRelease(m_updateLayer);
}

bool cGameUILayer::init() {
    if (!eng::Layer::init()) return false;
    setName("gameui");   // the name scripts and tests find the HUD by
    // Made by the loader before the HUD file's children are read, whose sprites name frames of
    // these sheets.
    addSheets();
    return true;
}

void cGameUILayer::setGameLayer2(eng::Layer* first, eng::Layer* second) {
    m_gameLayer1 = first;
    m_gameLayer2 = second;
}

void cGameUILayer::SetAniManager(eng::CCBAnimationManager* manager) { eng::assignRetained(m_hudManager, manager); }

// The base class goes first, so the HUD is already running when addui attaches nodes. Entering
// again builds nothing twice, because addui returns once the time bar exists.
void cGameUILayer::onEnter() {
    eng::Layer::onEnter();
    addui();
}

// Gives up what is tied to the scene while the nodes stay for the destructor. The destructor
// releases the same six managers again, so they must be null after this. m_hudManager is not among
// them and is held until destruction.
void cGameUILayer::onExit() {
    eng::Layer::onExit();
    eng::NotificationCenter::getInstance()->removeObserver(this, "popupclose");
    eng::NotificationCenter::getInstance()->removeObserver(this, "popupopen");
    eng::NotificationCenter::getInstance()->removeObserver(this, "hintclose");
    m_observing = false;
    eng::safeRelease(m_blackFadeManager);
    eng::safeRelease(m_feverManager);
    eng::safeRelease(m_missManager);
    eng::safeRelease(m_comboManager);
    eng::safeRelease(m_shieldManager);
    eng::safeRelease(m_timeBonusManager);
    dropLaterBuilders();   // what the game registered goes with its scene, cycles included
    unloadEffects();
}

// --- the HUD's own nodes ---

eng::Node* cGameUILayer::addEffectFile(const char* file, int z, bool visible, eng::CCBAnimationManager*& manager) {
    eng::Node* node = g_CCBIDataManager.load(file, this, &manager);
    if (!node) {
        eng::log("cGameUILayer: %s cannot be built; its effect is left out", file);
        return nullptr;
    }
    node->setVisible(visible);
    addChild(node, z);
    node->retain();
    return node;
}

// A missing frame gives an empty sprite instead of null, so positions and visibility can still be
// set on it. With a null parent, as when the layout bound no mFeverNode, the sprite is made and
// retained but never drawn.
eng::Sprite* cGameUILayer::addFrameSprite(eng::Node* parent, const char* frame, int z, bool visible) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = eng::Sprite::create();
    if (!sprite) return nullptr;
    sprite->setVisible(visible);
    if (parent) parent->addChild(sprite, z);
    sprite->retain();
    return sprite;
}

void cGameUILayer::addSheets() {
    addOptSpriteFramesWithFile("lb_tps/lb_mini_pc.plist");
    addOptSpriteFramesWithFile("pc_tps/pc_gameitem.plist");
}

// The order counts: the sheets come first because the sprites below look up frames by name. The
// start item's value is tested for being above 0 before 1 is taken off, so the unsigned conversion
// cannot wrap; a value of 10 enters the round with a combo of 9. Unbound layout nodes are
// tolerated, and their bars are then kept unattached.
void cGameUILayer::addui() {
    if (m_timeBar || m_uiPartsBuilt > 0) return;   // built already
    addSheets();

    setScore(0, true);
    // The start item's combo counts from the entry, before its counter is built.
    if (g_Account.getStartZunk() > 0) setCombo(static_cast<unsigned>(g_Account.getStartZunk() - 1));

    // What the round's first frames show: the gauges and the time bar.
    static const char* const kGauges[3] = {"fever_bar.png", "super_fever_bar.png", "hyper_fever_bar.png"};
    static const char* const kGaugeLabels[3] = {"fever_text.png", "super_fever_text.png", "hyper_fever_text.png"};
    for (int i = 0; i < 3; ++i) {
        m_feverGauge[i] = makeBar(kGauges[i], 0);
        if (!m_feverGauge[i]) continue;
        // With the pet service on, the gauges are narrowed to 89 percent of their width; their
        // labels keep their size.
        if (cPetData::IsService()) m_feverGauge[i]->setScaleX(0.89f);
        if (mFeverNode) mFeverNode->addChild(m_feverGauge[i]);
        m_feverGauge[i]->retain();
    }
    // A second loop, so that all three labels join mFeverNode after all three gauges and draw over
    // them at the same z-order.
    for (int i = 0; i < 3; ++i) m_feverLabel[i] = addFrameSprite(mFeverNode, kGaugeLabels[i], 0, false);
    m_feverTop = addFrameSprite(mFeverNode, "top_fever.png", 0, true);

    // Starts full, unlike the fever gauges, which start at 0. Its existence is also what tells
    // addui that the HUD has been built.
    m_timeBar = makeBar(m_bonusGame ? "time_bar_03.png" : "time_bar_02.png", 100);
    if (m_timeBar) {
        if (mTimeNode) mTimeNode->addChild(m_timeBar);
        m_timeBar->retain();
    }

    // The rest, hidden until play or the round's end uses it, over the frames behind the ready
    // screen (the effects' preload first: looking up their files is most of the entry's share);
    // a use before then builds it at once.
    m_uiPartsBuilt = 0;
    // If no stepper can be made the count stays at 0, and the first call of finishUi builds all
    // six parts in one go.
    if (HudPartStepper* stepper = HudPartStepper::create(this)) {
        addChild(stepper);
        m_uiStepper = stepper;
    }
    // The loading picture stays up until the round's first frame has been drawn: a function
    // queued for the main thread runs at the start of the frame after this one.
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        []() { cAsynLoad::sharedAsynLoad()->hideLoadingImage(); });
}

// In the order they were always added: children of one z-order draw in the order they came.
bool cGameUILayer::addUiPart() {
    // The switch below raises the count before it builds the part, so a call that comes back in
    // here meanwhile goes on to the next part instead of building the same one twice.
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    switch (m_uiPartsBuilt++) {
    case 0:
        preloadEffects();
        return true;
    case 1:
        m_blackFade = addEffectFile("game_ccb/black_fade_inout.ccbi", 2, false, m_blackFadeManager);
        m_missNode = addEffectFile("game_ccb/miss.ccbi", 0, false, m_missManager);
        // Centred across and a third of the way up: a window of 480 by 900 puts it at (240, 300).
        if (m_missNode) m_missNode->setPosition(eng::Point(win.width / 2, win.height / 3));
        return true;
    // The case label is the header's constant with the value 2. Moving this part means changing
    // kFeverPart and keeping the case numbers without a gap.
    case kFeverPart:
        m_feverEffect = addEffectFile("game_ccb/fever_eff.ccbi", 0, false, m_feverManager);
        return true;
    case 3:
        m_comboNode = addEffectFile("game_ccb/combo.ccbi", 0, true, m_comboManager);
        if (m_comboNode) {
            eng::Node* label = m_comboNode->findDescendantByTag(1001);
            // A node with tag 1001 that is not a bitmap font label gives null here, and the
            // counter then simply has no label. The label gets a reference of its own besides the
            // counter's.
            m_comboLabel = dynamic_cast<eng::LabelBMFont*>(label);
            if (m_comboLabel) m_comboLabel->retain();
            m_comboNode->setVisible(false);
        }
        return true;
    case 4: {
        // Only the file's data is cached; no node is made from it here.
        g_CCBIDataManager.cacheData("game_ccb/item_zunkbonus.ccbi");
        m_scoreFont = cScoreFont::create();
        if (m_scoreFont) {
            addChild(m_scoreFont, 3);
            m_scoreFont->retain();
        }
        static const char* const kTexts[3] = {"fever.png", "fever_02.png", "fever_03.png"};
        for (int i = 0; i < 3; ++i) m_feverText[i] = addFrameSprite(this, kTexts[i], 0, false);
        // At z 3 the picture lies over the black fade at z 2. It also draws over the score font,
        // which has the same z but was added before it.
        m_gameOverImage = addFrameSprite(this, "gameover.png", 3, false);
        if (m_gameOverImage) m_gameOverImage->setPosition(eng::Point(win.width / 2, win.height / 2));
        return true;
    }
    case 5:
        m_shieldNode = addEffectFile("game_ccb/item_shield.ccbi", 3, false, m_shieldManager);
        m_timeBonusNode = addEffectFile("game_ccb/item_time_bonus_line.ccbi", 3, false, m_timeBonusManager);
        if (m_timeBonusNode) m_timeBonusNode->setPosition(eng::Point(140, 0));
        m_bonusLabel = eng::LabelBMFont::create("", "font/all.fnt");
        if (m_bonusLabel) {
            addChild(m_bonusLabel, 0);
            m_bonusLabel->retain();
        }
        // False although this part was built: it was the last, and the count now stands at 6,
        // equal to kUiParts. A part added after this one needs true here and a larger kUiParts.
        return false;
    default:
        // Holds the count at its end value, since the switch has already raised it past that.
        m_uiPartsBuilt = kUiParts;
        return false;
    }
}

// Called by the stepper once a frame. Parts 0 to 4 return true and leave the stepper running; part
// 5 returns false, so the stepper is stopped in the same frame and not one later.
void cGameUILayer::addUiPartStep(float) {
    if (m_uiPartsBuilt < kUiParts && addUiPart()) return;
    m_uiPartsBuilt = kUiParts;
    stopUiStepper();
}

// m_uiStepper is a plain pointer that is good only while the HUD's child list keeps the node. It
// is cleared here and the node stays attached, idle.
void cGameUILayer::stopUiStepper() {
    if (auto* stepper = static_cast<HudPartStepper*>(m_uiStepper)) stepper->stop();
    m_uiStepper = nullptr;
}

// Cheap to call before every use of a part, since it returns at once when all are built. Called
// when parts 0 and 1 are done, it builds parts 2 to 5 in this one call and then stops the stepper,
// so nothing is built a second time.
void cGameUILayer::finishUi() {
    // Only once the entry has built its part (addui), so the order stays the same.
    if (m_uiPartsBuilt < 0 || m_uiPartsBuilt >= kUiParts) return;
    while (addUiPart()) {
    }
    m_uiPartsBuilt = kUiParts;
    stopUiStepper();
}

void cGameUILayer::addKeyboard(eng::Node* node) {
    finishUi();   // added after the HUD's own nodes
    // The layer is made on the first call and shared by later ones, so several nodes can be added
    // to it. A null node still creates the layer.
    if (!m_keyboard) {
        m_keyboard = eng::Layer::create();
        if (!m_keyboard) return;
        m_keyboard->retain();
        // Taking over the size and position of mMain lets added nodes use the same coordinates as
        // that layer. Without a bound mMain the layer keeps its defaults.
        if (mMain) {
            m_keyboard->setContentSize(mMain->getContentSize());
            m_keyboard->setPosition(mMain->getPosition());
        }
        addChild(m_keyboard);
    }
    if (node) m_keyboard->addChild(node);
}

// --- time ---

void cGameUILayer::setTime(int shown, int total) {
    // Until addui has made the bar nothing is shown, the label included. Afterwards 15 of 60
    // writes "15" and sets the bar to 25 percent.
    if (!m_timeBar) return;
    if (mTimeLabel) {
        // Long enough for any 32-bit int: the lowest value takes 11 characters and the terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", shown);
        mTimeLabel->setString(text);
    }
    // A round of no length has nothing to show in its bar.
    m_timeBar->setPercentage(total > 0 ? static_cast<float>(shown) * 100.0f / static_cast<float>(total) : 0.0f);
}

// --- pause ---

void cGameUILayer::setEnablePauseDelay(float /*dt*/) { m_pauseRearmed = true; }

// Switches the button off first and back on by a one-shot after half a second. This flag is
// separate from m_pauseEnabled, so the delay running out does not enable a pause that was turned
// off through setEnablePause.
void cGameUILayer::startPauseRearmDelay() {
    m_pauseRearmed = false;
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(
                     static_cast<void (cGameUILayer::*)(float)>(&cGameUILayer::setEnablePauseDelay)),
                 kPauseRearmDelay);
}

void cGameUILayer::onPause(eng::Ref* /*sender*/) {
    // Tested before the two pause flags, so a forced page can be closed even while pausing is off.
    // The registered callback runs only if closeTutorial reports true and both target and function
    // are set. No pause popup opens on this press.
    if (isShowTutorialForce()) {
        if (closeTutorial(false) && m_tuCloseTarget && m_tuClose) (m_tuCloseTarget->*m_tuClose)();
        return;
    }
    if (!m_pauseEnabled || !m_pauseRearmed) return;
    // An unforced page is closed first, so it does not stay up together with the pause popup.
    if (isShowTutorial()) closeTutorial(false);
    // Started before the popup is made, so a second press within the next half second ends at the
    // flag test above.
    startPauseRearmDelay();
    g_SoundLobby.playBtn();
    // With a popup already up the press only plays the button sound. The pointer is stored only
    // once the popup is on the scene, and it is not retained.
    if (!m_pauseLayer) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        cPauseLayer* popup = cPauseLayer::createCCbi(this, false);
        if (popup && scene) {
            scene->addChild(popup, kPopupZ);
            m_pauseLayer = popup;
            m_pauseTutorial = false;
        }
    }
}

// The popup must report its closing here: m_pauseLayer is a plain pointer, and while it is set
// onPause opens no new popup and isBackgroundResume stays false.
void cGameUILayer::onPauseClose(bool charge) {
    m_pauseLayer = nullptr;
    if (charge && m_gameTimer) m_gameTimer->onLessTime();
}

// True only in plain play. Round-start pages, an update notice or a pause popup that is already up
// each make it false, so the pause popup is not asked for on top of them.
bool cGameUILayer::isBackgroundResume() const {
    return !m_tutorialOpen && !m_tutorialForced && !m_updateOpen && !m_updateForced && !m_pauseLayer && m_playing;
}

void cGameUILayer::resetStage() {
    // The end picture and the fade belong to the later parts and may not have been built yet.
    finishUi();
    if (!m_gameOverImage) return;
    m_gameOverImage->setVisible(false);
    if (m_blackFade) m_blackFade->setVisible(false);
}

// --- sounds ---

void cGameUILayer::preloadEffects() {
    auto* audio = eng::SimpleAudioEngine::getInstance();
    for (const char* name : kEffectNames) audio->preloadEffect(cFileUtil::getSoundFilePath(name).c_str());
}

// Walks the same table as preloadEffects, so a name added there is loaded and unloaded without
// further changes.
void cGameUILayer::unloadEffects() {
    auto* audio = eng::SimpleAudioEngine::getInstance();
    for (const char* name : kEffectNames) audio->unloadEffect(cFileUtil::getSoundFilePath(name).c_str());
}

// An index out of range and effects switched off in the settings both end silently, so callers
// need not test either.
void cGameUILayer::playEffect(int index, int value) {
    const char* name = getEffectName(index);
    if (!name || !g_Setting.IsEffect()) return;
    eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePath(name).c_str(), false, value);
}

// Starts no music: it only stops what is playing.
void cGameUILayer::playResultBgm() { eng::SimpleAudioEngine::getInstance()->stopBackgroundMusic(); }

// --- layout bindings ---

bool cGameUILayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Bindings meant for another owner are refused. A new layout name needs a member, a line below
    // and a release in the destructor, because each bound node is held with a reference.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mScore") return bindHudMember(mScore, pNode, kSource, __LINE__);
    if (name == "mScoreCoin") return bindHudMember(mScoreCoin, pNode, kSource, __LINE__);
    if (name == "mScoreRuby") return bindHudMember(mScoreRuby, pNode, kSource, __LINE__);
    if (name == "mFeverNode") return bindHudMember(mFeverNode, pNode, kSource, __LINE__);
    if (name == "mTimeNode") return bindHudMember(mTimeNode, pNode, kSource, __LINE__);
    if (name == "mTimeLabel") return bindHudMember(mTimeLabel, pNode, kSource, __LINE__);
    if (name == "mFriendName") return bindHudMember(mFriendName, pNode, kSource, __LINE__);
    if (name == "mFriendScore") return bindHudMember(mFriendScore, pNode, kSource, __LINE__);
    if (name == "mFriendRank") return bindHudMember(mFriendRank, pNode, kSource, __LINE__);
    if (name == "mMyRank") return bindHudMember(mMyRank, pNode, kSource, __LINE__);
    if (name == "mFriendImage") return bindHudMember(mFriendImage, pNode, kSource, __LINE__);
    if (name == "mMain") return bindHudMember(mMain, pNode, kSource, __LINE__);
    if (name == "mBottom") return bindHudMember(mBottom, pNode, kSource, __LINE__);
    // An unknown name is reported as not taken.
    return false;
}

// "onPause" is the one name a menu item of the layout can be wired to; others get null.
eng::SEL_MenuHandler cGameUILayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    if (pTarget == this && pSelectorName && std::string(pSelectorName) == "onPause")
        return menu_selector(cGameUILayer::onPause);
    return nullptr;
}

// The HUD offers no control handlers, so every name gives null.
eng::SEL_CCControlHandler cGameUILayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }
