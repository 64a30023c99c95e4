/*
 * Shows the level reached with its bonus and the player's animated figure, and offers to post or
 * boast about it. The static show functions build the popup, keep its animation manager and store
 * the numbers, which onEnter later writes into the labels. For the timeline post the class
 * supplies the offer, texts, picture and request keys, and passes the reply on to timelineReplied.
 * onOk posts or closes, onBoast opens a choice between post and message, and onClose runs the
 * "exit" sequence once.
 */
#include "Classes/popup/cLevelUpLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cBoastLayer.h"
#include "Classes/popup/cBoastSelectLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace {
const char* const kSource = "Classes/popup/cLevelUpLayer";
// One number for all four members: the report does not tell which of them is missing.
const int kMemberLine = 110;
const int kRecordSound = 3;
const char* const kFigureSequence = "rhythm_good";
const float kFigureX = -90.0f;
const float kFigureY = -234.0f;
const float kFigureScale = 0.6f;

const int kTextBadge = 692;
const int kTextNotice = 694;
const int kTextConfirm1 = 663;
const int kTextConfirm2 = 664;
const int kTextConfirm3 = 675;
const int kTextConfirmPlain = 366;
const int kTextPost1 = 689;   // level, character name
const int kTextPost2 = 380;
const int kTextPost3 = 690;   // character name, level
} // namespace

cLevelUpLayer* cLevelUpLayer::create() {
    auto* p = new cLevelUpLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cLevelUpLayerLoader* cLevelUpLayerLoader::loader() {
    auto* l = new cLevelUpLayerLoader();
    l->autorelease();
    return l;
}

bool cLevelUpLayer::init() { return cPopupLayer::init(); }

cLevelUpLayer* cLevelUpLayer::show(eng::Node* parent, unsigned level, unsigned bonus) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cLevelUpLayer*>(
        readLayout(kLayout, parent, "cLevelUpLayer", cLevelUpLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cLevelUpLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->checkMembers();
    // Has to happen before the popup is added, since onEnter reads both numbers.
    popup->setData(level, bonus);
    return popup;
}

unsigned cLevelUpLayer::shownLevel(const Json::Value& reply) {
    const cAccount::sCharacter* character = g_Account.getCharacter();
    // Limits the recorded level to 1 up to the maximum, together with the next line. With a
    // maximum of 50, a record of 60 gives 50, a record of 0 gives 1, and no record gives 1. Taking
    // the minimum while still unsigned keeps a huge value from turning negative in the cast.
    const int current = character ? static_cast<int>(std::min<uint32_t>(character->level, cAccount::sCharacter::getMaxLevel())) : 1;
    return static_cast<unsigned>(cAccount::sCharacter::readLevel(reply, "newlevel", std::max(current, 1)));
}

cLevelUpLayer* cLevelUpLayer::show(eng::Node* parent, const Json::Value& reply) {
    const cAccount::sBonus* bonus = g_Account.getBonus("newlevel");
    // Without a "newlevel" bonus record the popup shows a bonus of 1.
    return show(parent, shownLevel(reply), bonus ? bonus->addcash : 1u);
}

// Picks the number of the figure file for a character. With costumes {12, 47}, a setting of 0
// gives 12, 1 gives 47, -1 gives the last one, 47, and 5 gives the character code itself.
int cLevelUpLayer::figureNumber(uint32_t code) {
    const cItemData::sItem* item = g_itemdata.get(code);
    // An unknown character, or one without costumes, uses its own code as the figure number.
    if (!item || item->costumes.empty()) return static_cast<int>(code);
    const int index = g_Setting.GetCurrentCostume(static_cast<int>(code));
    const int count = static_cast<int>(item->costumes.size());
    // Must be tested before the range check below, which would treat -1 as a stale setting and
    // return the plain character.
    if (index == -1) return item->costumes.back();
    // An index the list does not have (a stale setting): the character itself, never a read
    // past the list.
    if (index < 0 || index >= count) return static_cast<int>(code);
    return item->costumes[static_cast<size_t>(index)];
}

cLevelUpLayer::~cLevelUpLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mLevel);
    eng::safeRelease(mBonus);
    eng::safeRelease(mCharacterNode);
    eng::safeRelease(mCash);
    eng::safeRelease(m_figure);
}

void cLevelUpLayer::checkMembers() const {
    if (!mLevel || !mBonus || !mCharacterNode || !mCash)
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

// Stores the numbers without touching the labels, so a call after onEnter does not change what is
// on screen.
void cLevelUpLayer::setData(unsigned level, unsigned bonus) {
    m_level = level;
    m_bonus = bonus;
}

// Gives an empty string without a character record; onMessageOk checks for that, and makePost
// takes the name from the current character instead.
std::string cLevelUpLayer::getCharacterName() const {
    const cAccount::sCharacter* character = g_Account.getCharacter();
    return character ? g_itemdata.getName(character->code) : std::string();
}

// --- entering and leaving ---

void cLevelUpLayer::onEnter() {
    cPopupLayer::onEnter();
    setCallbackActive(false);
    // The figure stays attached when the popup leaves, so entering again must not add a second
    // one.
    if (mCharacterNode && !m_figure) showFigure();
    setLabelString(mLevel, "LV" + std::to_string(m_level));
    // This label shows the level as a percentage, while the stored bonus goes to mCash. Level 12
    // with a bonus of 3 gives "LV12", 12 percent and "+3".
    setLabelString(mBonus, cLocaleFormat::percent(m_level));
    setLabelString(mCash, "+" + std::to_string(m_bonus));
    setUpBadge();
    g_SoundLobby.playLobbyEffectSound(kRecordSound);
    // Paired with dettachObserver in onExit; keep the two together, or the observer list would
    // still name a popup that has left.
    g_Kakao.attachObserver(this);
    openWithoutSequence(m_animationManager);
}

void cLevelUpLayer::showFigure() {
    const cAccount::sCharacter* character = g_Account.getCharacter();
    const uint32_t code = character ? character->code : g_Account.getCurrentCharacter(false);
    char file[40];
    // Pads the number to three digits: 7 gives "pc_ccb/pc_007.ccbi". Even the longest int fits the
    // 40 characters.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03d.ccbi", figureNumber(code));
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* figure = g_CCBIDataManager.load(file, this, &manager);
    if (!figure) {
        eng::log("[W] cLevelUpLayer - no figure %s", file);
        // The manager comes with a reference that this function has to give back, on this path as
        // well as after a successful load.
        if (manager) manager->release();
        return;
    }
    mCharacterNode->addChild(figure);
    if (manager) {
        // Chained to itself before the run, so the first run loops already.
        manager->setChainedSequenceNamed(kFigureSequence, kFigureSequence);
        manager->runAnimationsForSequenceNamed(kFigureSequence);
        manager->release();   // the figure's root keeps it
    }
    // A reference for m_figure beside the parent's; the destructor releases it.
    figure->retain();
    m_figure = figure;
    figure->setPosition(eng::Point(kFigureX, kFigureY));
    figure->setScale(kFigureScale);
}

void cLevelUpLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    g_Kakao.dettachObserver(this);
    setTouchDispatch(true);
}

void cLevelUpLayer::completedAnimationSequenceNamed(const char* name) { sequenceEnded(name); }

// --- the timeline post ---

cTimelinePostLayer::sOffer cLevelUpLayer::readOffer() const {
    const cAccount::sTimeLine_Reward reward = g_Account.GetTimeLineReward();
    return {reward.levelupOn, reward.levelupAmount};
}

std::string cLevelUpLayer::badgeText(int amount) const { return VUMPString::Format(kTextBadge, amount); }

std::vector<std::string> cLevelUpLayer::confirmationTexts(const sOffer& offer) const {
    // The number of texts depends on the offer: a single plain one without a reward, three with
    // it.
    if (!offer.on) return {VUMPString::Get(kTextConfirmPlain)};
    return {VUMPString::Get(kTextConfirm1), VUMPString::Get(kTextConfirm2), VUMPString::Get(kTextConfirm3)};
}

cTimelinePostLayer::sPost cLevelUpLayer::makePost() const {
    sPost post;
    post.number = kPostNumber;
    // With a record, the post uses the level recorded now, which need not equal the m_level on the
    // popup.
    const cAccount::sCharacter* character = g_Account.getCharacter();
    // Without a character record the post still names what it can: the popup's level and the
    // current character's catalogue name.
    const int level = static_cast<int>(character ? character->level : m_level);
    const std::string name = character ? getCharacterName()
                                       : g_itemdata.getName(g_Account.getCurrentCharacter(false));
    post.text1 = VUMPString::Format(kTextPost1, level, name);
    post.text2 = VUMPString::Get(kTextPost2);
    // Takes name then level, the reverse of text1; the order has to fit the placeholders of each
    // text.
    post.text3 = VUMPString::Format(kTextPost3, name, level);
    post.image = imageAddress(kPostImage);
    return post;
}

void cLevelUpLayer::putRequestKeys(cRequest& request) const {
    request.put("type", "levelup");
    request.put("character", static_cast<int>(g_Account.getCurrentCharacter(false)));
}

// The reply comes back to onRequestTimeline, which hands its data on and ignores the node.
SEL_ReplyMethod cLevelUpLayer::replyMethod() const { return callfuncND_selector(cLevelUpLayer::onRequestTimeline); }

void cLevelUpLayer::onRequestTimeline(eng::Node*, void* data) { timelineReplied(data); }

void cLevelUpLayer::showRewardNotice(int amount) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // The notice does not keep its target: a popup that has already gone (the reply came after
    // it was taken away) gets a notice without the close action.
    const bool here = isRunning();
    cGiftCoinLayer* notice =
        cGiftCoinLayer::show(this, here ? this : nullptr, here ? callfunc_selector(cLevelUpLayer::onClose) : nullptr,
                             VUMPString::Format(kTextNotice, amount));
    // Added to the scene and not to this popup, so the notice stays when the popup closes. Without
    // a running scene it is not shown.
    if (notice && scene) scene->addChild(notice, kTopZ);
}

// --- buttons ---

void cLevelUpLayer::onOk(eng::Ref*, unsigned int) {
    if (isPostFlag()) onTimelineOk();
    else onClose();
}

void cLevelUpLayer::onBoast(eng::Ref*, unsigned int) {
    // An account that is not mapped yet gets the mapping request instead; this tap opens no choice
    // and the popup stays.
    if (!g_Account.isMapping()) {
        g_Kakao.requestMappingToAccount();
        return;
    }
    // The choice calls back into this popup: onTimelineOk for the post, onMessageOk for the
    // message. As a child it leaves together with the popup.
    if (cBoastSelectLayer* choice =
            cBoastSelectLayer::create(this, this, callfunc_selector(cLevelUpLayer::onTimelineOk), this,
                                      callfunc_selector(cLevelUpLayer::onMessageOk)))
        addChild(choice);
}

void cLevelUpLayer::onMessageOk() {
    cBoastLayer* boast = cBoastLayer::show(this, 0, cBoastLayer::kKindLevelUp);
    if (!boast) return;
    const std::string name = getCharacterName();
    // Without a character name the boast keeps the object it was built with.
    if (!name.empty()) boast->setObject(name);
    addChild(boast);
}

void cLevelUpLayer::onClose() {
    // Both onOk and the reward notice can lead here; the flag keeps a second call from starting
    // "exit" again. Nothing here resets it.
    if (m_closing) return;
    m_closing = true;
    g_SoundLobby.playBtn();
    // Without its "exit" the popup would stay for ever: it closes at once then.
    if (!runSequence(m_animationManager, "exit")) {
        // close() may drop the last reference while this method is still running, so the popup is
        // held until it returns.
        retain();
        close(this);
        release();
    }
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cLevelUpLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The handler is inherited from cTimelinePostLayer; the popup's own two buttons are controls
    // and are resolved below.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onItemNonToday", cTimelinePostLayer::onItemNonToday);
    return nullptr;
}

eng::SEL_CCControlHandler cLevelUpLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cLevelUpLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBoast", cLevelUpLayer::onBoast);
    return nullptr;
}

bool cLevelUpLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // The null check has to precede the std::string, which must not be built from a null pointer.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    // The references bound here are released in the destructor; a new member needs a line in both
    // places and in checkMembers.
    if (name == "mLevel") return bindMember(mLevel, pNode, kSource, fn, kMemberLine);
    if (name == "mBonus") return bindMember(mBonus, pNode, kSource, fn, kMemberLine);
    if (name == "mCharacterNode") return bindMember(mCharacterNode, pNode, kSource, fn, kMemberLine);
    if (name == "mCash") return bindMember(mCash, pNode, kSource, fn, kMemberLine);
    return false;
}
