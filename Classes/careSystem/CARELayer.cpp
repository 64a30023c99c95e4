/*
 * Runs the care scene: it builds the room, cat, pet and balloons, turns touches into cat reactions
 * or into acts, and sends finished acts and bonus claims to the server. An act goes from onAct
 * through setActMode and ControlObject to completeAct, and its reply in onActN updates the gauges,
 * the cat and the UI. A one-second tick in updateTime runs down the timers and drives the wishes,
 * the talk lines, the idle sounds and the change between day and night. The group and act numbers,
 * the balloon states and the last result are shared by all of these steps.
 */
#include "Classes/careSystem/CARELayer.h"

#include "Classes/careSystem/CAREHint.h"
#include "Classes/careSystem/CARETalk.h"
#include "Classes/careSystem/CAREWish.h"
#include "Classes/careSystem/CAREObject.h"
#include "Classes/careSystem/CAREPlayer.h"
#include "Classes/careSystem/CAREUILayer.h"
#include "Classes/careSystem/cCARE.h"
#include "Classes/careSystem/cCareBonusLayer.h"
#include "Classes/careSystem/cCareTutorialBonusLayer.h"
#include "Classes/careSystem/cCarePayactLayer.h"
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPet.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/director/Director.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace jr = eng::jsonread;

namespace {

const char* const kSystemFile = "s_caresystem.json";
const char* const kEffectNames[CARELayer::kEffects] = {
    "C_ACT_RUB",       "C_ACT_HEART",     "C_ACT_FOOD",      "C_ACT_SLEEP",       "C_ACT_PLAY",
    "C_ACT_BATH",      "C_ACT_FAIL",      "C_EMOTION_BODY",  "C_EMOTION_HEAD",    "C_EMOTION_JUMP",
    "C_EMOTION_QUESTION", "C_IDLE_DAY_01", "C_IDLE_DAY_02",  "C_IDLE_NIGHT_01",   "C_IDLE_NIGHT_02",
    "E_BUY",           "E_EXP",           "E_CARE_COIN_01",  "E_SINGLE_CLEAR_01", "E_VS_COIN"};
const char* const kMusic = "BGM_Memory";
const uint32_t kSleepAfter = 7200;      // seconds without a touch before the cat sleeps at night
const float kRubToComplete = 500.0f;    // points rubbed over the cat
// How near to the act object a touch must begin to pick it up, in points.
const float kPickDistance = 50.0f;
const float kTopBar = 168.0f;           // the UI's top bar: objects stay below it

uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }

// Hours 18 to 23 and 0 to 5 are night, 6 to 17 are day; so 17:59 is still day and 5:59 still
// night.
bool nightHour(int hour) { return hour > 17 || hour <= 5; }

int localHour() {
    return eng::Clock::localNow().tm_hour;
}

float dist(const eng::Point& a, const eng::Point& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Walks down from the end and swaps each item with one at or before it. A list of none or one is
// left as it is, so the modulo never sees 0.
template <typename T>
void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(eng::Random::lrand48()) % i;
        std::swap(items[i - 1], items[j]);
    }
}

// Gives a reference into the list, or to a static empty string when the list is empty, so the
// result is valid only while the list is unchanged.
const std::string& randomOf(const std::vector<std::string>& lines) {
    static const std::string kEmpty;
    if (lines.empty()) return kEmpty;
    return lines.at(static_cast<size_t>(RandomIntRange(0, static_cast<int>(lines.size()) - 1)));
}

// A text of the act or talk tables filled with the cat's name for every "%s" it holds (at most
// two), through the checked formatter.
std::string withName(const std::string& text, const std::string& name) {
    // Counts the placeholders first, since the number of arguments passed has to fit the text. The
    // search goes on two characters after each hit, past the "%s" just found.
    size_t count = 0;
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++count;
    if (count == 0) return cTextFormat::formatText(text.c_str());
    if (count == 1) return cTextFormat::formatText(text.c_str(), name);
    return cTextFormat::formatText(text.c_str(), name, name);
}

std::vector<std::string> texts(const Json::Value& root, const char* key) {
    std::vector<std::string> out;
    const Json::Value& list = jr::field(root, key);
    // The array test sits in the loop condition, so a value of any other type gives an empty list.
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) out.push_back(jr::textOf(jr::at(list, i)));
    return out;
}

} // namespace

CARELayer* CARELayer::create() {
    auto* layer = new CARELayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CARELayer::CARELayer() : m_care(g_Account.getCare()) {}

CARELayer::~CARELayer() {
    // A reply can keep this layer past its screen, and the UI layer past this one: whichever
    // goes first unlinks itself from the other, so neither answers through a freed pointer.
    if (m_ui && m_ui->getMainLayer() == this) m_ui->setMainLayer(nullptr);
    m_room.ReleaseManager();
    m_coinEffect.ReleaseManager();
    m_rubyEffect.ReleaseManager();
    // Matches the retain in createBase; the holder is null when the layer never entered a scene.
    if (m_petHolder) m_petHolder->release();
}

bool CARELayer::init() {
    if (!eng::Layer::init()) return false;
    createSound();
    return true;
}

void CARELayer::createSound() {
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->setEffectsVolume(1.0f);
    audio->setBackgroundMusicVolume(0.5f);
    if (g_Setting.IsEffect())
        for (const char* name : kEffectNames) audio->preloadEffect(cFileUtil::getSoundFilePath(name).c_str());
    if (g_Setting.IsBgm()) audio->preloadBackgroundMusic(cFileUtil::getSoundFilePath(kMusic).c_str());
}

// The order matters. createBase makes the cat and the room that setInitialData poses, and
// resetSystem then reads whether the cat sleeps to choose the first idle sound delay.
void CARELayer::onEnter() {
    eng::Layer::onEnter();
    cMainmenuLayer::s_BeforeSceneCare = true;
    // The nodes are built on the first enter only; m_player marks that this has been done.
    if (!m_player) createBase();
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(CARELayer::onCharacterChanged),
                                                        "changecharacter", nullptr);
    setInitialData();
    resetSystem();
    m_effectHandle = 0;
    // Acts noted during an earlier stay must not count towards a combo in this one.
    if (g_Account.getIsOpenComboSystem() && g_CareData) g_CareData->clearSequenceActs();
}

void CARELayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, "changecharacter");
    eng::NotificationCenter::getInstance()->removeObserver(this, "changepet");
    unschedule(schedule_selector(CARELayer::updateTime));
    eng::Layer::onExit();
    if (g_Setting.IsEffect()) {
        eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
        for (const char* name : kEffectNames) audio->unloadEffect(cFileUtil::getSoundFilePath(name).c_str());
    }
    // Reloaded by resetSystem at the next enter.
    m_talkTable.clear();
    m_room.ReleaseManager();
    m_coinEffect.ReleaseManager();
    m_rubyEffect.ReleaseManager();
}

void CARELayer::createBase() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width;
    m_room.node = g_CCBIDataManager.loadbyCache("care_ccb/care_bg.ccbi", this, &m_room.animationManager);
    if (m_room.node) addChild(m_room.node);

    m_petHolder = eng::Node::create();
    // The layer holds its own reference besides the parent's; the destructor gives it back.
    m_petHolder->retain();
    m_petHolder->setScale(0.8f);
    m_petHolder->setPosition(eng::Point(w / 2 - 120, 200));
    m_petHolder->setName("pet");
    addChild(m_petHolder, 4);
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(CARELayer::onRefreshPet), "changepet", nullptr);
    // Called once by hand, as the notification only tells of later changes. The holder has to
    // exist by now, or the method returns without loading a pet.
    onRefreshPet(nullptr);

    struct Effect {
        sCCBINode* node;
        const char* file;
        const char* timeline;
    };
    for (const Effect& e : {Effect{&m_coinEffect, "care_ccb/combo_eff_coin.ccbi", "coin_eff"},
                            Effect{&m_rubyEffect, "care_ccb/combo_eff_ruby.ccbi", "ruby_eff"}}) {
        e.node->node = g_CCBIDataManager.load(e.file, this, &e.node->animationManager);
        e.node->SetAni(e.timeline, false);
        // An effect whose layout did not load is skipped; the other one is still set up.
        if (!e.node->node) continue;
        addChild(e.node->node, 0);
        e.node->node->setPosition(eng::Point(w / 2, 160));
        // Stays hidden until showComboSuccessEffect picks the effect that fits the reward.
        e.node->node->setVisible(false);
    }

    m_player = CAREPlayer::create();
    m_player->setName("cat");
    addChild(m_player, 1);
    m_player->setPosition(eng::Point(w / 2, 160));
    m_player->setAnchorPoint(eng::Point(0.5f, 0.5f));
    m_player->setVisible(true);
    // The cat gets its way back to this layer before its first animation starts.
    m_player->setCareLayer(this);
    m_player->setAnimation(0);

    m_object = CAREObject::create();
    m_object->setName("object");
    addChild(m_object, 4);

    m_hint = CAREHint::create();
    m_hint->setName("hint");
    addChild(m_hint, 5);

    // The wish over the cat's head, the room's line up to the right and the cat's own line just
    // above the wish; all three stay under the hint bubble and the act object.
    CAREWish* wish = CAREWish::create();
    wish->setName("wish");
    wish->setPosition(eng::Point(w / 2, 430));
    addChild(wish, 1);
    m_wish.wishView = wish;
    CARETalk* talk = CARETalk::create();
    talk->setName("talk");
    talk->setPosition(eng::Point(w / 2 + 80, 564));
    addChild(talk, 1);
    m_talk.talkView = talk;
    CARETalk* catTalk = CARETalk::create();
    catTalk->setName("catTalk");
    catTalk->setIsCat(true);
    catTalk->setPosition(eng::Point(w / 2, 440));
    addChild(catTalk, 1);
    m_catTalk.talkView = catTalk;
}

// A balloon is used either for a wish or for text, and the view it does not use stays null; hence
// the tests in these methods.
void sCareBalloon::appearWish(int w) {
    wish = w;
    shown = true;
    if (wishView) wishView->setAppear(w);
}

void sCareBalloon::appearText(const std::string& t) {
    text = t;
    // An empty text counts as not shown, although the view is still told, so that it can drop an
    // older line.
    shown = !t.empty();
    if (talkView) talkView->setAppear(t);
}

// Leaves the state as it is. Callers set it themselves: 0 lets processWish fill the balloons
// again, 2 holds it off.
void sCareBalloon::disappear() {
    shown = false;
    if (wishView) wishView->setDisappear();
    if (talkView) talkView->setDisappear();
}

void CARELayer::playBGM() {
    if (g_Setting.IsBgm())
        eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(cFileUtil::getSoundFilePath(kMusic).c_str(), true);
}

// These sounds share one slot: a new one stops the one before, for example the act's result sound
// cuts off the sound completeAct started. An index outside the name table is ignored.
void CARELayer::playSFX(int index, int extra) {
    if (!g_Setting.IsEffect() || index < 0 || index >= kEffects) return;
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    if (m_effectHandle != 0) audio->stopEffect(m_effectHandle);
    m_effectHandle = audio->playEffect(cFileUtil::getSoundFilePath(kEffectNames[index]).c_str(), false, extra);
}

// Does not store its handle, so a later playSFX does not cut the voice off.
void CARELayer::playVoice() {
    if (!g_Setting.IsEffect()) return;
    // Room enough: the prefix has 6 characters and a 32-bit number at most 10 digits, 17 with the
    // ending zero.
    char name[32];
    std::snprintf(name, sizeof name, "V_CAT_%u", static_cast<unsigned>(m_character));
    eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePath(name).c_str(), false, 1);
}

// --- initial data ---

void CARELayer::saveInitialData(const sCAREDATA& data) {
    m_bonusValue = data.bonusValue;
    m_bonusTime = data.bonusTime;
    m_care.setGauges(data.love, data.food, data.clean);
    // Times are written by index 0 to 4 but read back by index plus 1, here and elsewhere: the
    // time of group 2 is set with 2 and fetched with 3.
    for (int i = 0; i < 5; ++i) m_care.setNextActTime(i, data.nextActTime[i]);
    m_lastActTime = data.lastActTime;
    // With no touch known yet, the last act stands in for it, so the wait before sleep counts from
    // there.
    m_lastTouchTime = data.lastActTime;
    setInitialData();
}

void CARELayer::setInitialData() {
    refreshUI(false);
    refreshPlayer();
    const bool night = nightHour(localHour());
    if (m_player) {
        // Sleep needs both night and more than two hours since the last act. At 14:00 the cat is
        // awake however long ago that was.
        if (deviceNow() - m_lastActTime > kSleepAfter && night) {
            m_player->setSleep(true);
            m_player->setAnimation(1);
        } else {
            m_player->setSleep(false);
            // The pose follows the love gauge: 29 gives animation 0 and 30 gives animation 10.
            m_player->setAnimation(m_care.getLove() <= 29 ? 0 : 10);
        }
    }
    // Set together with the still room picture, so processNight sees no change and plays no
    // transition on the next tick.
    m_night = night;
    m_room.SetAni(night ? "night" : "day", false);
}

sCAREDATA CARELayer::careRecord(bool withLastAct) const {
    sCAREDATA data;
    data.bonusValue = m_bonusValue;
    data.bonusTime = m_bonusTime;
    data.love = m_care.getLove();
    data.food = m_care.getFood();
    data.clean = m_care.getClean();
    // Without the flag the field keeps the record's default. The UI gets its record that way, the
    // cat gets the real time.
    if (withLastAct) data.lastActTime = m_lastActTime;
    for (int i = 0; i < 5; ++i) data.nextActTime[i] = m_care.getNextActTime(i + 1);
    return data;
}

void CARELayer::refreshUI(bool initial) {
    if (!m_ui) return;
    const sCAREDATA data = careRecord(false);
    if (initial)
        m_ui->setInitialInfo(data);
    else
        m_ui->setRefreshInfo(data);
}

void CARELayer::refreshPlayer() {
    if (m_player) m_player->setData(careRecord(true));
    // Starts the awake wait for the idle sound afresh. A caller that wants the short sleeping wait
    // must set it after this call, as the sleep act does.
    m_voiceTime = 300;
}

bool CARELayer::canAct(int group) const {
    return m_care.canAct(group);
}

// --- touches ---

void CARELayer::touchBegan(eng::Touch* touch) {
    // While an act is running the finger steers its object; otherwise the cat reacts to the spot.
    // Moves and lifts matter only during an act.
    if (!touch) return;
    if (m_actMode == 1)
        ControlObject(touch->getLocation(), 0);
    else
        PlayerReaction(touch->getLocation());
}

void CARELayer::touchMoved(eng::Touch* touch) {
    if (touch && m_actMode == 1) ControlObject(touch->getLocation(), 1);
}

void CARELayer::touchEnded(eng::Touch* touch) {
    if (touch && m_actMode == 1) ControlObject(touch->getLocation(), 2);
}

// Without a cat the scale of size 0 is used, so the area tests still have a number to work with.
float CARELayer::catScale() const {
    return CAREPlayer::scaleOf(m_player ? m_player->getSize() : 0);
}

// A circle above the cat's foot point that grows with the cat. With the cat at height 160 and
// scale 1 its centre is at 260 and its radius 100, so it spans 160 to 360.
bool CARELayer::isInPlayer(const eng::Point& p) const {
    const eng::Point c = m_player ? m_player->getPosition() : eng::Point();
    const float s = catScale();
    return dist(p, eng::Point(c.x, c.y + 100 * s)) < 100 * s;
}

// At scale 1 and foot height 160 the head spans 225 to 335 and the body 160 to 230. The two
// overlap a little, and PlayerReaction asks for the head first.
bool CARELayer::isInHead(const eng::Point& p) const {
    const eng::Point c = m_player ? m_player->getPosition() : eng::Point();
    const float s = catScale();
    return dist(p, eng::Point(c.x, c.y + 120 * s)) < 55 * s;
}

bool CARELayer::isInBody(const eng::Point& p) const {
    const eng::Point c = m_player ? m_player->getPosition() : eng::Point();
    const float s = catScale();
    return dist(p, eng::Point(c.x, c.y + 35 * s)) < 35 * s;
}

// The whole strip beside the cat's centre line, up to 200 points high at scale 1. It also covers
// half of the head and body, so it must be tested after them.
bool CARELayer::isInLeft(const eng::Point& p) const {
    const eng::Point c = m_player ? m_player->getPosition() : eng::Point();
    return p.x > 0 && p.x < c.x && p.y > c.y && p.y < c.y + 200 * catScale();
}

bool CARELayer::isInRight(const eng::Point& p) const {
    const eng::Point c = m_player ? m_player->getPosition() : eng::Point();
    const float w = eng::Director::getInstance()->getWinSize().width;
    return p.x > c.x && p.x < w && p.y > c.y && p.y < c.y + 200 * catScale();
}

// Begins where the side strips end and stops below the top bar, across the full width.
bool CARELayer::isInAbove(const eng::Point& p) const {
    const eng::Point c = m_player ? m_player->getPosition() : eng::Point();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return p.x > 0 && p.x < win.width && p.y > c.y + 200 * catScale() && p.y < win.height - kTopBar;
}

void CARELayer::PlayerReaction(const eng::Point& p) {
    // Touches are dropped until the running reaction is over; the time is counted down by
    // updateTime.
    if (m_reactionTime > 0 || !m_player) return;
    // Any accepted touch puts off the night sleep, even one that misses the cat.
    m_lastTouchTime = deviceNow();
    if (m_player->getSleep()) {
        // A sleeping cat wakes only when it is touched itself; the first waking also moves the
        // tutorial from step 0 to step 1.
        if (!isInPlayer(p)) return;
        if (m_ui && m_ui->getTutorialStep() == 0) m_ui->setTutorialStep(1);
        playVoice();
        m_player->loopEnd();
        m_player->setSleep(false);
        m_reactionTime = 1.0f;
        m_voiceTime = 300;
        return;
    }
    // A cat with no love left does not react at all, though a sleeping one can still be woken.
    if (m_care.getLove() == 0) return;
    int effect = -1;
    int kind = 0;
    if (isInHead(p)) {
        effect = 8;
        // The head has two animations, chosen with even odds; the sound is the same for both.
        kind = eng::Random::lrand48() % 2 == 0 ? 4 : 5;
    } else if (isInBody(p)) {
        effect = 7;
        kind = 3;
    } else if (isInLeft(p)) {
        effect = 10;
        kind = 7;
    } else if (isInRight(p)) {
        effect = 10;
        kind = 8;
    } else if (isInAbove(p)) {
        effect = 9;
        kind = 6;
    }
    // Also reset when the touch hit none of the areas, for example in the top bar or below the
    // cat.
    m_voiceTime = 300;
    if (effect < 0) return;
    playSFX(effect, 1);
    m_player->setAnimation(kind);
    m_reactionTime = 1.0f;
}

// --- acts ---

int CARELayer::getUnAbleActString(int group) const {
    // Gives an index into the refusal lines, or -1 when the gauges are no obstacle. For group 3
    // hunger is checked before dirt: food 20 with clean 10 gives 0, food 30 with clean 29 gives 1.
    if (group == 3) {
        if (m_care.getFood() < 30) return 0;
        if (m_care.getClean() < 30) return 1;
    }
    if (group == 1 && m_care.getFood() == 100) return 2;
    if (group == 4 && m_care.getClean() == 100) return 3;
    return -1;
}

// True means the act started or its choices were offered. False covers the refusal line, the pay
// popup and a group without acts.
bool CARELayer::onAct(int group) {
    sACTIONGROUP* g = g_CareData ? g_CareData->getActionGroup(group) : nullptr;
    if (!g || g->acts.empty()) return false;
    if (canAct(group)) {
        // In tutorial step 1 the choice bar is skipped and the group's first act starts directly.
        if (m_ui && m_ui->getTutorialStep() != 1 && g->hasChoices)
            m_ui->showDockbar(group);
        else
            activeAction(group, 0);
        return true;
    }
    const int reason = getUnAbleActString(group);
    if (reason >= 0) {
        // A table with fewer refusal lines than reasons says nothing rather than reading past it.
        const std::string line =
            reason < static_cast<int>(m_unableLines.size()) ? m_unableLines[reason] : std::string();
        m_catTalk.appearText(line);
        m_catTalk.state = 1;
        // Puts the wish state back to 0 and the delay to 3. Without that processWish could return
        // early and leave the cat's line standing; this way an awake cat's line goes when the
        // delay has run out.
        resetWish();
        return false;
    }
    // Only cooling down: the pay popup offers to skip it.
    Json::Value data(Json::objectValue);
    data["acttime"] = m_care.getNextActTime(group + 1);
    data["actIndex"] = group;
    // Kept because the popup calls onActForced without arguments, which takes the group from here.
    m_actGroup = group;
    if (m_ui)
        if (cCarePayactLayer* popup = cCarePayactLayer::show(m_ui, data, this, callfunc_selector(CARELayer::onActForced)))
            m_ui->addChild(popup);
    return false;
}

// Goes on as onAct would, without asking canAct again. The paid mark is used up by completeAct,
// once the act has been carried out.
void CARELayer::onActForced() {
    m_paid = true;
    sACTIONGROUP* g = g_CareData ? g_CareData->getActionGroup(m_actGroup) : nullptr;
    if (!g || g->acts.empty()) return;
    if (g->hasChoices && m_ui)
        m_ui->showDockbar(m_actGroup);
    else
        activeAction(m_actGroup, 0);
}

void CARELayer::activeAction(int group, int act) {
    // No act may start while the cat still shows a combo.
    if (m_player && m_player->isComboActShow()) return;
    if (!g_CareData || !g_CareData->getAction(group, act)) return;
    setActMode(group, act);
    // Type 1 is the UI during an act; completeAct sets it back to 0.
    if (m_ui) m_ui->setUIType(1);
}

void CARELayer::hideBalloons() {
    for (sCareBalloon* b : {&m_wish, &m_talk, &m_catTalk}) {
        // State 2 keeps processWish away for the length of the act; resetWish, called through
        // cancelAct, ends that for the wish and the talk.
        b->state = 2;
        b->disappear();
    }
}

// Opens an act: from here touches go to ControlObject. The rubbing counters start from zero, so
// nothing carries over from an act before.
void CARELayer::setActMode(int group, int act) {
    m_actGroup = group;
    m_act = act;
    m_actMode = 1;
    m_dragPoint = eng::Point(0, 0);
    m_rubDistance = 0;
    m_rubSoundReady = true;
    const float w = eng::Director::getInstance()->getWinSize().width;
    if (m_object) {
        m_object->setPosition(eng::Point(w / 2, 80));
        m_object->setAppear(group, act);
    }
    // An act needs the cat awake, so a sleeping one is woken the same way as by a touch, but
    // without the pause in reactions.
    if (m_player && m_player->getSleep()) {
        playVoice();
        m_player->loopEnd();
        m_player->setSleep(false);
    }
    if (const sACTION* action = g_CareData ? g_CareData->getAction(group, act) : nullptr)
        if (m_hint) m_hint->setAppear(withName(action->hint, getPlayerName()));
    hideBalloons();
}

// Phase 0 is a touch that begins, 1 one that moves and 2 one that ends. Objects of the drag kind
// are rubbed over the cat, pickable ones are carried to it and dropped.
void CARELayer::ControlObject(eng::Point p, int phase) {
    if (!m_object) return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Keeps the object on the screen and under the top bar even when the finger goes beyond.
    p.x = std::max(0.0f, std::min(p.x, win.width));
    p.y = std::max(0.0f, std::min(p.y, win.height - kTopBar));
    if (phase == 0) {
        if (m_object->isDrag()) {
            m_object->setPosition(p);
            m_dragPoint = p;
        } else if (m_object->isPickable() && dist(p, m_object->getPosition()) < kPickDistance) {
            m_object->setPick(true);
            m_object->setPosition(p);
        }
        return;
    }
    if (phase == 1) {
        if (m_object->isDrag()) {
            // Both ends of the step must lie on the cat, so strokes that enter or leave it add
            // nothing.
            if (isInPlayer(m_dragPoint) && isInPlayer(p)) {
                // Rubbing adds up the path, not the time: with moves of 60 points the ninth brings
                // it to 540, past the 500 needed.
                m_rubDistance += dist(m_dragPoint, p);
                if (m_rubSoundReady) {
                    playSFX(0, 1);
                    // Holds the rubbing sound back until updateTime has counted its second down;
                    // otherwise each move would restart it.
                    m_rubSoundReady = false;
                    m_rubSoundTime = 1.0f;
                }
            }
            // Moved on even when the step did not count, so the next step is measured from the
            // finger's latest place.
            m_dragPoint = p;
            m_object->setPosition(p);
            // completeAct ends the act mode, so further moves of the same finger no longer arrive
            // here.
            if (m_rubDistance > kRubToComplete) completeAct();
        } else if (m_object->isPicked()) {
            m_object->setPosition(p);
        }
        return;
    }
    if (m_object->isPicked()) {
        m_object->setPosition(p);
        if (isInPlayer(p))
            completeAct();
        else
            m_object->setPick(false);
    } else if (m_object->isDrag()) {
        m_object->setPosition(p);
    }
}

// Leaves m_actGroup and m_act as they are, because the reply to a finished act still reads them in
// onActN.
void CARELayer::cancelAct() {
    m_actMode = 0;
    if (m_object) m_object->setDisappear();
    resetWish();
}

// --- requests ---

void CARELayer::completeAct() {
    sACTIONGROUP* g = g_CareData ? g_CareData->getActionGroup(m_actGroup) : nullptr;
    if (!g) return;
    cRequest request("catcare/act");
    request.put("type", g->command);
    // Kept until the reply, which decides whether the combo counts, and for the success popup
    // after it; 0 means no combo.
    m_detectedCombo = 0;
    if (g_Account.getIsOpenComboSystem()) {
        // A group that was found implies that g_CareData exists, so it needs no test of its own
        // here.
        m_detectedCombo = g_CareData->checkSequenceActs(g->command - 1, m_act);
        if (m_detectedCombo != 0) request.put("combo", m_detectedCombo);
    }
    if (m_paid) {
        m_paid = false;
        // Cash is asked for only if the cooldown still runs. If it ended while the player carried
        // out the act, the request goes out as a normal one.
        if (m_care.getNextActTime(m_actGroup + 1) >= deviceNow()) request.put("usecash", 1);
    }
    request.send(this, callfuncND_selector(CARELayer::onActN), true, m_ui);
    playSFX(15, 1);
    cancelAct();
    if (m_ui) m_ui->setUIType(0);
}

// True tells the caller to stop, as the failure has been dealt with. The two session results go to
// the resume delegate even without a UI; the others need the UI to show their message.
bool CARELayer::replyFailed(int result, const std::string& error) {
    if (result == 0) return false;
    if (result == 99) {
        if (g_ResumeDelegate) g_ResumeDelegate->onSessionExpired();
    } else if (result == 98) {
        if (g_ResumeDelegate) g_ResumeDelegate->onSessionExpiredByAnotherDevice();
    } else if (cResponse::isLost(result)) {
        // Lost or unreadable: the network box over the care screen, which stays as it was.
        if (m_ui) cPopupOk::show(m_ui, error);
    } else if (m_ui) {
        if (cHintLayer* hint = cHintLayer::show(m_ui, error, 1)) hint->setResponseResult(result);
    }
    return true;
}

void CARELayer::readNextActs(const Json::Value& reply) {
    const int64_t offset = acctjson::offset(reply);
    for (int i = 0; i < 5; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "nextact%d", i + 1);
        // A time of 0 means none and must stay 0, as shifting it would turn it into a real moment.
        // The others are shifted by the reply's offset, since they are later compared with the
        // device clock. The key nextact3 fills slot 2.
        const uint32_t t = jr::U(reply, key);
        m_care.setNextActTime(i, t != 0 ? acctjson::shift(t, offset) : 0);
    }
}

void CARELayer::onActN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // The act did not take place, so it must not remain in the sequence that combos are found
        // in.
        if (g_Account.getIsOpenComboSystem() && g_CareData) g_CareData->clearLastAction();
        replyFailed(result, response.getError());
        return;
    }
    const Json::Value& reply = response.getValue();
    g_Account.onCarePay(reply);
    const bool succeeded = jr::B(reply, "succeeded?");
    if (m_ui && m_ui->getTutorialStep() == 1) {
        // The tutorial's act fills the love gauge whatever the reply says, and the account's bonus
        // love is left alone.
        m_care.setGauges(100, jr::U(reply, "food"), jr::U(reply, "clean"));
    } else {
        m_care.setGauges(jr::U(reply, "love"), jr::U(reply, "food"), jr::U(reply, "clean"));
        g_Account.setCareBonusLove(jr::U(reply, "love"));
    }
    const int64_t offset = acctjson::offset(reply);
    const uint32_t last = jr::U(reply, "lastact");
    m_lastActTime = last != 0 ? acctjson::shift(last, offset) : 0;
    m_lastTouchTime = m_lastActTime;
    readNextActs(reply);
    g_Account.getCareBonus(m_bonusTime, m_bonusValue);

    sACTIONGROUP* group = g_CareData ? g_CareData->getActionGroup(m_actGroup) : nullptr;
    const sACTION* action = group ? group->getAction(m_act) : nullptr;
    // The "new" mark goes only when the act just done is one of the updated ones; another act of
    // the same group leaves it on.
    if (group && group->isNew && action && action->update) {
        VUMPTime seen;
        seen.SetCurrentTime();
        // Stored so that resetSystem, which compares this time with the group's update time, does
        // not bring the mark back at the next enter.
        g_Setting.setActUpdateTime(seen, m_actGroup);
        if (m_ui) m_ui->hideNewSticker(m_actGroup);
        group->isNew = false;
    }
    // Comes before the act's result is played: it sets the idle sound wait to 300, which the sleep
    // act then shortens to 7.
    refreshPlayer();
    refreshUI(false);

    const bool comboOpen = g_Account.getIsOpenComboSystem();
    if (succeeded) {
        // A combo counts only if it was found here and the server confirms it with comboSave;
        // otherwise the act is treated as a plain success.
        if (m_detectedCombo != 0 && jr::B(reply, "comboSave") && comboOpen && g_CareData) {
            g_Account.setIsCareComboAllClear(jr::B(reply, "isAllClear"));
            ActResult_Succ(m_detectedCombo);
            const int size = g_CareData->getComboGroup(m_detectedCombo);
            g_CareData->setComboComplete(m_detectedCombo);
            // A completed combo uses up its acts, so the next one starts from nothing. After a
            // plain success the sequence is kept and can still grow.
            g_CareData->clearSequenceActs();
            g_Account.setSuccCombo(size - 2, m_detectedCombo);
        } else {
            ActResult_Succ();
        }
    } else {
        // A failed act is taken out again, while the successful ones before it stay.
        if (comboOpen && g_CareData) g_CareData->clearLastAction();
        ActResult_Fail();
    }
    // Runs after the result is stored, so that the line shown once the delay is over can refer to
    // this act.
    resetWish();
    if (m_ui && m_ui->getTutorialStep() == 1) m_ui->setTutorialStep(2);
    g_Account.setCareTodayMission(reply);
    const uint32_t addexp = jr::U(reply, "addexp");
    if (addexp != 0) {
        g_Account.onCareActExpReward(reply);
        if (m_ui) {
            if (cAccount::sCharacter* character = g_Account.getCharacter())
                m_ui->setExp(character->getPercent(), static_cast<int>(character->level), true);
            m_ui->addExp(addexp);
            // One step for up to 9 points, then one for each full ten: 9 gives 1, 25 gives 2, 40
            // gives 4.
            m_ui->setExpEff(addexp <= 9 ? 1 : static_cast<int>(addexp / 10));
        }
    }
    if (cRouletteGacha::IsRouletteGachaService()) g_Account.setDailyPoint(reply);
    if (const Json::Value* gacha = jr::object(reply, "rouletteGacha")) {
        if (g_rouletteGacha.GetIsHint() && m_ui) cHintLayer::show(m_ui, g_rouletteGacha.GetHintLayerMessage(*gacha), 1);
        if (jr::B(*gacha, "isGachaPopUpEnable")) g_rouletteGacha.SetGachaPopUpEnable(true);
    }
}

void CARELayer::ActResult_Succ(int combo) {
    const sCombo* c = g_CareData ? g_CareData->getCombo(combo) : nullptr;
    // Reward kind 3 is passed when the combo is not in the table; showComboSuccessEffect has no
    // picture for it.
    if (m_player) m_player->setComboAnimation(combo, c ? c->rewardKind : 3);
    m_reactionTime = 3.0f;
    // For the talk table a combo counts as act 3, the index of "play".
    m_lastActResult = 3;
}

// Sounds 1 to 5 follow the order of the groups, so group 0 plays sound 1 and group 4 sound 5.
// Group 2 puts the cat to sleep as well, with its first sleeping sound due after 7 seconds.
void CARELayer::ActResult_Succ() {
    if (m_actGroup == 2 && m_player) {
        m_player->setSleep(true);
        m_voiceTime = 7.0f;
    }
    playSFX(m_actGroup + 1, 1);
    if (const sACTION* action = g_CareData ? g_CareData->getAction(m_actGroup, m_act) : nullptr)
        if (m_player) m_player->setAnimation(action->animation);
    m_reactionTime = 1.0f;
    // The group numbers are the same as the act indices of the talk table, so talkLine can compare
    // them directly.
    m_lastActResult = m_actGroup;
}

void CARELayer::ActResult_Fail() {
    playSFX(6, 1);
    if (m_player) m_player->setAnimation(2);
    m_reactionTime = 1.0f;
    // The index getActIndexFromName gives for "fail".
    m_lastActResult = 7;
}

// Once the bonus time has come the bonus is claimed at once. Before that the player is asked
// first, and agreeing leads to the same request.
void CARELayer::onBonusCheck() {
    if (deviceNow() >= m_bonusTime) {
        onBonus();
        return;
    }
    if (m_ui) cPopupOkCancel::show(m_ui, this, callfunc_selector(CARELayer::onBonus), nullptr, nullptr, VUMPString::Get(295));
}

void CARELayer::onBonus() {
    cRequest request("catcare/getbonus");
    if (m_ui && m_ui->getTutorialStep() == 3) request.put("tutorial", 1);
    request.send(this, callfuncND_selector(CARELayer::onBonusN), true, m_ui);
}

void CARELayer::onBonusN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Tested before replyFailed, because this result has a text of its own.
    if (result == 11) {
        if (m_ui) cHintLayer::show(m_ui, VUMPString::Get(400), 1);
        return;
    }
    if (replyFailed(result, response.getError())) return;
    const Json::Value& reply = response.getValue();
    g_Account.setCareBonus(reply);
    g_Account.setCareWeekMission(reply);
    m_care.setLove(jr::U(reply, "cc-love"));
    g_Account.getCareBonus(m_bonusTime, m_bonusValue);
    // Remembered now, as the step is moved on to 4 a few lines below.
    const bool tutorial = m_ui && m_ui->getTutorialStep() == 3;
    if (tutorial) {
        m_ui->setTutorialStep(4);
        const std::string name = getPlayerName();
        if (cCareTutorialBonusLayer* popup =
                cCareTutorialBonusLayer::show(m_ui, name.c_str(), this, callfunc_selector(CARELayer::onGameSelect)))
            m_ui->addChild(popup);
        else
            onGameSelect();   // without its popup the tutorial still ends at the game list
        g_Account.setCareBonusTutorial(1);
    } else {
        playSFX(16, 1);
        // From the popup the player either goes on to the game list or cancels the bonus, which
        // sends a request of its own.
        if (m_ui)
            if (cCareBonusLayer* popup = cCareBonusLayer::show(m_ui, reply, this, callfunc_selector(CARELayer::onGameSelect), this,
                                                               callfunc_selector(CARELayer::onCancelBonus)))
                m_ui->addChild(popup);
    }
    refreshUI(false);
    refreshPlayer();
    resetWish();
    // 6 stands for none: the talk line that follows a bonus must not refer to an act or wish from
    // before it.
    m_lastActResult = m_currentWish = m_previousWish = 6;
}

void CARELayer::onCancelBonus() {
    cRequest request("catcare/cancelbonus");
    request.send(this, callfuncND_selector(CARELayer::onCancelBonusN), true, m_ui);
}

void CARELayer::onCancelBonusN(eng::Node*, void* data) {
    cResponse response(data);
    if (replyFailed(response.getSuccess(), response.getError())) return;
    const Json::Value& reply = response.getValue();
    g_Account.setCareBonus(reply);
    // The cancel reply brings all three gauges, where the bonus reply changes only love.
    m_care.setGauges(jr::U(reply, "cc-love"), jr::U(reply, "cc-food"), jr::U(reply, "cc-clean"));
    g_Account.getCareBonus(m_bonusTime, m_bonusValue);
    refreshUI(true);
    refreshPlayer();
    resetWish();
}

void CARELayer::onGameSelect() {
    if (m_ui) m_ui->goGameSelect();
}

void CARELayer::onChangePopup() {
    if (!m_ui) return;
    if (cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(m_ui, true)) m_ui->addChild(popup);
}

void CARELayer::onCharacterChanged(eng::Ref*) {
    const uint32_t code = g_Account.getCurrentCharacter(false);
    g_Kakao.getLocalUser().character = code;
    // Also picks the voice file, so playVoice uses the new cat's voice even before the server has
    // answered.
    m_character = static_cast<int>(code);
    onChangeCharacter();
}

void CARELayer::onChangeCharacter() {
    cRequest request("catcare/change");
    request.put("character", m_character);
    request.send(this, callfuncND_selector(CARELayer::onChangeCharacterN), true, this);
}

void CARELayer::onChangeCharacterN(eng::Node*, void* data) {
    cResponse response(data);
    if (replyFailed(response.getSuccess(), response.getError())) return;
    const Json::Value& reply = response.getValue();
    uint32_t v = 0;
    // Only gauges present in the reply are changed; the others keep their value.
    if (jr::getU(reply, "love", v)) m_care.setLove(v);
    if (jr::getU(reply, "food", v)) m_care.setFood(v);
    if (jr::getU(reply, "clean", v)) m_care.setClean(v);
    readNextActs(reply);
    g_Account.getCareBonus(m_bonusTime, m_bonusValue);
    // Read again because v may hold the clean value by now.
    if (jr::getU(reply, "love", v)) g_Account.setCareBonusLove(v);
    // The cat is changed before refreshPlayer gives it the new gauges.
    if (m_player) m_player->changeCharacter(static_cast<int>(g_Account.getCurrentCharacter(false)));
    refreshPlayer();
    refreshUI(true);
    m_lastActResult = m_currentWish = m_previousWish = 6;
    resetWish();
    // Acts done with the former cat do not count towards the new one's combos.
    if (g_Account.getIsOpenComboSystem() && g_CareData) g_CareData->clearSequenceActs();
}

// --- pet and combo effects ---

void CARELayer::onRefreshPet(eng::Ref*) {
    // The old pet goes first, so an account without a current pet ends up with an empty holder and
    // two pets never stand together.
    if (!m_petHolder) return;
    if (eng::Node* old = m_petHolder->getChildByTag(kPetTag)) old->removeFromParent();
    const cAccount::sPet* pet = g_Account.getPet(g_Account.getCurrentPetSerial());
    if (!pet) return;
    if (cPet* node = cPet::load(pet->itemCode, false)) {
        node->setAni(0);
        node->setTag(kPetTag);
        m_petHolder->addChild(node);
    }
}

void CARELayer::setPetVisible(bool visible) {
    if (!m_petHolder) return;
    // Plays animation 1 or 2 of the pet; the node's visible flag is not touched.
    if (auto* pet = dynamic_cast<cPet*>(m_petHolder->findDescendantByTag(kPetTag))) pet->setAni(visible ? 1 : 2);
}

// Kind 0 shows the coins and kind 1 the rubies; other kinds get the sound alone.
void CARELayer::showComboSuccessEffect(int rewardKind) {
    playSFX(17, 1);
    if (rewardKind == 0) {
        m_coinEffect.SetVisible(true);
        m_coinEffect.SetAni("coin_eff", false);
    } else if (rewardKind == 1) {
        m_rubyEffect.SetVisible(true);
        m_rubyEffect.SetAni("ruby_eff", false);
    }
}

void CARELayer::hideComboSuccessEffect() {
    m_coinEffect.SetVisible(false);
    m_rubyEffect.SetVisible(false);
}

void CARELayer::showComboSuccessPopup(int) {
    // The popup is for the combo completeAct found; the argument is not used.
    if (m_ui) m_ui->showComboSuccessPopup(m_detectedCombo);
}

void CARELayer::setPlayerSleep() {
    if (!m_player) return;
    m_player->setSleep(true);
    m_player->setAnimation(1);
}

// --- the living side ---

int CARELayer::getWishIndexFromName(const std::string& name) {
    // The place in this list is the index: "stroke" is 0 and "wash" 4. "none" gives 6, and so does
    // an unknown name, which is logged as well. No name gives 5.
    static const char* const kNames[] = {"stroke", "food", "sleep", "play", "wash"};
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) return i;
    if (name != "none") eng::log("undefined wish index name : %s", name.c_str());
    return 6;
}

int CARELayer::getActIndexFromName(const std::string& name) {
    static const char* const kNames[] = {"stroke", "food", "sleep", "play", "wash"};
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) return i;
    // Acts have one more result than wishes, 7 for a failed act; otherwise the indices are the
    // same, so the two can be compared.
    if (name == "fail") return 7;
    if (name != "none") eng::log("undefined act index name : %s", name.c_str());
    return 6;
}

// A name from the script file comes before the item's own; when neither knows the character the
// result is empty.
std::string CARELayer::getPlayerName() const {
    const int code = static_cast<int>(g_Account.getCurrentCharacter(false));
    for (const sCATNAME& n : m_catNames)
        if (n.code == code) return n.name;
    if (const cItemData::sItem* item = g_itemdata.get(static_cast<uint32_t>(code))) return item->name;
    return std::string();
}

void CARELayer::loadScript_system() {
    // Emptied first: a missing file leaves every list empty.
    readScriptSystem(nullptr, 0);
    cCareData::readGameDataFile(kSystemFile, [this](const char* data, size_t size) { readScriptSystem(data, size); });
}

void CARELayer::readScriptSystem(const char* data, size_t size) {
    // The lists are emptied before the data is looked at, so a null pointer or a broken file
    // clears them and leaves nothing half old.
    m_tips.clear();
    m_fullLines.clear();
    m_exceptLines.clear();
    m_unableLines.clear();
    m_catNames.clear();
    m_talkTable.clear();
    Json::Value root;
    if (!data || !eng::parseJsonLogged(data, size, root, kSystemFile) || !root.isObject()) return;
    m_tips = texts(root, "tip");
    m_fullLines = texts(root, "talk_full");
    m_exceptLines = texts(root, "talk_except");
    m_unableLines = texts(root, "talk_unableAct");
    // Shuffled once per load and then shown in turn, so no tip comes twice before the others have
    // been shown.
    shuffle(m_tips);
    m_tipPos = 0;
    const Json::Value& names = jr::field(root, "catname");
    for (Json::ArrayIndex i = 0; names.isArray() && i < names.size(); ++i) {
        sCATNAME n;
        n.code = jr::I(jr::at(names, i), "code");
        n.name = jr::S(jr::at(names, i), "name");
        m_catNames.push_back(n);
    }
    const Json::Value& talk = jr::field(root, "talk");
    for (Json::ArrayIndex i = 0; talk.isArray() && i < talk.size(); ++i) {
        const Json::Value& t = jr::at(talk, i);
        sTALKDATA entry;
        entry.before = getWishIndexFromName(jr::S(t, "before"));
        entry.now = getWishIndexFromName(jr::S(t, "now"));
        entry.act = getActIndexFromName(jr::S(t, "act"));
        entry.texts = texts(t, "text");
        // The order of the file is kept, and it matters: talkLine takes the first entry that fits.
        m_talkTable.push_back(entry);
    }
}

// Puts the scene's timers, act mode and wishes back to their start. It reads the script file
// before the tick is scheduled, so the first tick finds the lists filled.
void CARELayer::resetSystem() {
    loadScript_system();
    m_actMode = 0;
    m_dragPoint = eng::Point(0, 0);
    m_rubDistance = 0;
    m_reactionTime = 0;
    m_paid = false;
    m_character = static_cast<int>(g_Account.getCurrentCharacter(false));
    m_wishDelay = 3;
    m_tipTime = 10;
    // A sleeping cat is heard after 7 seconds, one that is awake after 300.
    m_voiceTime = m_player && m_player->getSleep() ? 7 : 300;
    m_rubSoundReady = false;
    m_rubSoundTime = 0;
    m_lastActResult = m_currentWish = m_previousWish = 6;
    m_wish.state = m_talk.state = m_catTalk.state = 0;
    schedule(schedule_selector(CARELayer::updateTime), 1.0f);
    for (int i = 0; i < 5; ++i) {
        sACTIONGROUP* group = g_CareData ? g_CareData->getActionGroup(i) : nullptr;
        if (!group) continue;
        // New means updated after the time stored when the player last did one of its updated
        // acts.
        group->isNew = group->updateTime > g_Setting.getActUpdateTime(i);
        if (!m_ui) continue;
        if (group->isNew)
            m_ui->showNewSticker(i);
        else
            m_ui->hideNewSticker(i);
    }
}

void CARELayer::updateTime(float dt) {
    if (m_tipTime != 0) {
        m_tipTime -= dt;
        // Reaching 0 counts: ticks of exactly one second would otherwise stop at 0 for good.
        if (m_tipTime <= 0) {
            if (!m_tips.empty()) {
                if (m_tipPos >= static_cast<int>(m_tips.size())) {
                    // All tips have been shown: they are mixed again for the next round.
                    shuffle(m_tips);
                    m_tipPos = 0;
                }
                if (m_ui) m_ui->setTipText(m_tips[m_tipPos]);
                ++m_tipPos;
            }
            m_tipTime = 10;
        }
    }
    // Stops at exactly 0, which processWish tests for; a value below 0 would hold the balloons
    // back for good.
    if (m_wishDelay != 0) m_wishDelay = std::max(0.0f, m_wishDelay - dt);
    if (m_reactionTime != 0) m_reactionTime = std::max(0.0f, m_reactionTime - dt);
    if (m_rubSoundTime != 0) {
        m_rubSoundTime = std::max(0.0f, m_rubSoundTime - dt);
        // The next stroke over the cat may sound again.
        if (m_rubSoundTime == 0) m_rubSoundReady = true;
    }
    if (m_voiceTime != 0) {
        m_voiceTime = std::max(0.0f, m_voiceTime - dt);
        if (m_voiceTime == 0) {
            // Restarts its own wait: asleep one of sounds 13 and 14 plays every 7 seconds, awake
            // one of 11 and 12 every 300.
            if (m_player && m_player->getSleep()) {
                m_voiceTime = 7;
                playSFX(RandomIntRange(13, 14), 1);
            } else {
                m_voiceTime = 300;
                playSFX(RandomIntRange(11, 12), 1);
            }
        }
    }
    const unsigned now = deviceNow();
    processWish(now);
    processNight(now);
}

void CARELayer::processNight(unsigned now) {
    const bool night = nightHour(localHour());
    // The transitions play only when the hour crosses the border while the scene is open; m_night
    // remembers the side last shown.
    if (night && !m_night) {
        m_room.SetAni("day_to_night", false);
        m_night = true;
    } else if (!night && m_night) {
        m_room.SetAni("night_to_day", false);
        m_night = false;
    }
    // Counts from the last touch and not the last act: a cat last touched at 21:00 falls asleep
    // shortly after 23:00.
    if (now - m_lastTouchTime > kSleepAfter && m_night && m_player && !m_player->getSleep()) {
        m_player->setAnimation(1);
        m_player->setSleep(true);
    }
}

// Moves the present wish back to be the previous one, so it should run once per round of balloons.
// A second call would make both the same and lose the change that talkLine looks up.
int CARELayer::checkCurrentWish() {
    m_previousWish = m_currentWish;
    m_currentWish = m_care.getWish(m_night);
    return m_currentWish;
}

// Clears both balloons and lets processWish fill them again when the delay of 3 seconds is over.
// The cat's own line is left standing until then.
void CARELayer::resetWish() {
    m_wish.disappear();
    m_wish.state = 0;
    m_talk.disappear();
    m_talk.state = 0;
    m_wishDelay = 3;
}

std::string CARELayer::talkLine() {
    // 6 is no wish and 5 has its own list of lines; neither looks into the table.
    if (m_currentWish == 6) return randomOf(m_exceptLines);
    if (m_currentWish == 5) return randomOf(m_fullLines);
    for (const sTALKDATA& entry : m_talkTable) {
        // An entry must fit in all three parts. If the cat wished for food (1), was fed (1) and
        // now wants to play (3), the entry with before 1, now 3 and act 1 is used.
        if (entry.before != m_previousWish || entry.now != m_currentWish || entry.act != m_lastActResult) continue;
        // A fitting entry without texts ends the search with an empty line, so no balloon text is
        // shown.
        if (entry.texts.empty()) return std::string();
        return withName(randomOf(entry.texts), getPlayerName());
    }
    return randomOf(m_exceptLines);
}

void CARELayer::processWish(unsigned) {
    // State 0 is waiting, 1 is shown and 2 is held back; only a waiting balloon goes on from here.
    if (m_wish.state == 1 || m_wish.state == 2) return;
    // The state stays 0 while the cat sleeps, so the balloons come back by themselves once it is
    // awake.
    if (m_player && m_player->getSleep()) {
        m_wish.disappear();
        m_talk.disappear();
        return;
    }
    // With a delay of 3 and ticks of one second the balloons appear on the third tick, as
    // updateTime lowers the delay just before this call.
    if (m_wishDelay != 0) return;
    m_catTalk.disappear();
    const int step = m_ui ? m_ui->getTutorialStep() : CAREUILayer::kNoTutorial;
    if (step == 1) {
        // Step 1 of the tutorial shows wish 1, food, whatever the gauges say.
        m_wish.appearWish(1);
        m_wish.state = 1;
        m_talk.disappear();
        return;
    }
    // The other tutorial steps show no wish and no talk.
    if (step != CAREUILayer::kNoTutorial) return;
    if (checkCurrentWish() != 6) {
        m_wish.appearWish(m_currentWish);
        m_wish.state = 1;
    } else {
        // No wish to show. State 2 keeps the next ticks from choosing a new line each second; the
        // room's line below still appears once.
        m_wish.state = 2;
    }
    m_talk.appearText(talkLine());
    m_talk.state = 1;
}
