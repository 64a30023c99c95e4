/*
 * Shows the medal and place won in a ranking, with three counters, and lets the player boast about
 * the result. show() loads the sprite sheet, reads the layout and fills it from the server reply;
 * rank and coins stay in m_myRank and m_coins for the texts built later. The timeline post is
 * driven by cTimelinePostLayer, which this class supplies with offer, texts, request keys and
 * reply method. The buttons choose between that post, a boast message and closing, depending on
 * isPostFlag().
 */
#include "Classes/popup/cCongratulationLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/popup/cBoastLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <climits>

namespace {
const char* const kSource = "Classes/popup/cCongratulationLayer";
const int kMemberLine = 120;
const int kEnglish = 3;
const int kAwardSound = 1;

const int kTextMedal = 358;        // + rank: 359 to 361
const int kTextNotLinked = 378;
const int kTextReward = 662;       // badge and notice, with the amount
const int kTextConfirmHead = 663;
const int kTextPlaceTail = 665;
const int kTextConfirmReward = 666;
const int kTextRankLine = 691;
const int kTextConfirmPlain = 364;
const int kTextPost1 = 404;         // with the coins won
const int kTextPost1NoCoins = 718;  // nothing won
const int kTextPost2 = 380;
const int kTextPost3 = 382;

// These three tables are indexed with place() - 1, so each needs three entries in the order first,
// second, third.
const char* const kMedalFrames[] = {"lb_cong_1.png", "lb_cong_2.png", "lb_cong_3.png"};
const char* const kPlaceFrames[] = {"lb_cong_1st.png", "lb_cong_2nd.png", "lb_cong_3rd.png"};
const char* const kPlaceWords[] = {"1st", "2nd", "3rd"};

// With no sprite, or a frame name the cache does not know, nothing changes and the picture from
// the layout stays.
void showFrame(eng::Sprite* sprite, const char* frame) {
    if (!sprite) return;
    if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame))
        sprite->setDisplayFrame(f);
}
} // namespace

cCongratulationLayer* cCongratulationLayer::create() {
    auto* p = new cCongratulationLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCongratulationLayerLoader* cCongratulationLayerLoader::loader() {
    auto* l = new cCongratulationLayerLoader();
    l->autorelease();
    return l;
}

bool cCongratulationLayer::init() { return cPopupLayer::init(); }

cCongratulationLayer* cCongratulationLayer::show(eng::Node* parent, const Json::Value& reply) {
    // The sheet has to be loaded before setData, because showFrame looks its frames up by name in
    // the shared cache.
    addOptSpriteFramesWithFile(kSheet);
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCongratulationLayer*>(
        readLayout(kLayout, parent, "cCongratulationLayer", cCongratulationLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCongratulationLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // This reports missing bindings but does not stop the popup; setData checks its nodes for null
    // itself.
    popup->checkMembers();
    popup->setData(reply);
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

// Gives back the nodes bound in onAssignCCBMemberVariable. A new bound member needs a release
// here, an entry in checkMembers and a branch in that method.
cCongratulationLayer::~cCongratulationLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mMedal);
    eng::safeRelease(mRank);
    eng::safeRelease(m1);
    eng::safeRelease(m2);
    eng::safeRelease(m3);
    eng::safeRelease(mBoast);
}

void cCongratulationLayer::checkMembers() const {
    if (!mMedal || !mRank || !m1 || !m2 || !m3 || !mBoast)
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

// --- filling ---

void cCongratulationLayer::setData(const Json::Value& reply) {
    using acctjson::U;
    // Labels and reply keys are paired by position, so the two arrays must keep the same order.
    eng::LabelBMFont* counters[] = {m1, m2, m3};
    const char* keys[] = {"m1", "m2", "m3"};
    for (int i = 0; i < 3; ++i)
        if (counters[i]) counters[i]->setString(std::to_string(U(reply, keys[i])));
    // The rank is stored as received; place() and getMedalString bring it into range where a table
    // or text id depends on it.
    m_myRank = U(reply, "myrank");
    // Shown in the post only when something was won; a negative amount counts as nothing.
    m_coins = acctjson::IIn(reply, "addcoin", 0, INT_MAX, 0);
    showFrame(mMedal, kMedalFrames[place() - 1]);
    showFrame(mRank, kPlaceFrames[place() - 1]);
}

// The result is always 1 to 3, which makes place() - 1 a valid table index. Rank 2 gives 2, while
// 3, 7 and a missing rank of 0 all give 3.
unsigned cCongratulationLayer::place() const { return m_myRank == 1 || m_myRank == 2 ? m_myRank : 3; }

std::string cCongratulationLayer::getMedalString() const {
    // A rank outside the three medals would name another text of the table.
    const int rank = static_cast<int>(std::clamp(m_myRank, 1u, 3u));
    return VUMPString::Get(kTextMedal + rank);
}

// English puts a ready word into the line, such as "2nd" for place 2. Other locales put in the
// number 2 and append a separate tail text.
std::string cCongratulationLayer::getRankLine() const {
    if (g_Config.getTargetLocale() == kEnglish) return VUMPString::Format(kTextRankLine, kPlaceWords[place() - 1]);
    return VUMPString::Format(kTextRankLine, static_cast<int>(place())) + VUMPString::Get(kTextPlaceTail);
}

// --- the timeline post ---

cTimelinePostLayer::sOffer cCongratulationLayer::readOffer() const {
    // Of the timeline rewards just the ranking pair matters here: whether it is on and how much it
    // pays.
    const cAccount::sTimeLine_Reward reward = g_Account.GetTimeLineReward();
    return {reward.rankingOn, reward.rankingAmount};
}

std::string cCongratulationLayer::badgeText(int amount) const { return VUMPString::Format(kTextReward, amount); }

std::vector<std::string> cCongratulationLayer::confirmationTexts(const sOffer& offer) const {
    // Without a reward a single plain question is enough. With one, the list carries a heading,
    // the rank line and the amount, in that order.
    if (!offer.on) return {VUMPString::Get(kTextConfirmPlain)};
    return {VUMPString::Get(kTextConfirmHead), getRankLine(), VUMPString::Format(kTextConfirmReward, offer.amount),
            ""};
}

cTimelinePostLayer::sPost cCongratulationLayer::makePost() const {
    sPost post;
    post.number = kPostNumber;
    const int rank = static_cast<int>(m_myRank);
    // With rank 2 and 500 coins the first text is 404, formatted with both values. With 0 coins it
    // is 718, which takes the rank alone, so the post does not mention an empty prize.
    post.text1 = m_coins > 0 ? VUMPString::Format(kTextPost1, rank, cStringUtil::getStringFromInt(m_coins))
                             : VUMPString::Format(kTextPost1NoCoins, rank);
    post.text2 = VUMPString::Get(kTextPost2);
    post.text3 = VUMPString::Get(kTextPost3);
    post.image = imageAddress(kPostImage);
    return post;
}

// Marks the request as the ranking kind, matching the ranking reward read in readOffer.
void cCongratulationLayer::putRequestKeys(cRequest& request) const { request.put("type", "ranking"); }

// Names the method of this class that receives the reply; onRequestTimelineN then just hands the
// data to the shared handling in timelineReplied.
SEL_ReplyMethod cCongratulationLayer::replyMethod() const {
    return callfuncND_selector(cCongratulationLayer::onRequestTimelineN);
}

void cCongratulationLayer::onRequestTimelineN(eng::Node*, void* data) { timelineReplied(data); }

void cCongratulationLayer::onPosted() {
    // After a post the boast button is switched off, so the same result cannot be boasted about
    // again from this popup.
    if (mBoast) mBoast->setEnabled(false);
}

void cCongratulationLayer::showRewardNotice(int amount) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) {
        eng::log("[W] cCongratulationLayer - no main layer for the reward notice");
        return;
    }
    // The notice is added to the main layer rather than to this popup, so it stays on screen when
    // the popup closes.
    if (cGiftCoinLayer* notice = cGiftCoinLayer::show(main, nullptr, nullptr, VUMPString::Format(kTextReward, amount)))
        main->addChild(notice);
}

// --- entering and leaving ---

void cCongratulationLayer::onEnter() {
    cPopupLayer::onEnter();
    setCallbackActive(false);
    g_SoundLobby.playLobbyEffectSound(kAwardSound);
    // Paired with dettachObserver in onExit, so the popup is registered just while it is on the
    // scene. Removing one call without the other would leave the observer list out of step.
    g_Kakao.attachObserver(this);
    onShareEnd();
    openWithoutSequence(m_animationManager);
}

void cCongratulationLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    g_Kakao.dettachObserver(this);
    // Restores input after every kind of exit, including one that did not pass through onClose.
    setTouchDispatch(true);
}

void cCongratulationLayer::completedAnimationSequenceNamed(const char* name) { sequenceEnded(name); }

// --- buttons ---

void cCongratulationLayer::onOk(eng::Ref*, unsigned int) {
    // While the post flag is set, this button confirms the timeline post; otherwise it closes the
    // popup.
    if (isPostFlag()) onTimelineOk();
    else onClose();
}

void cCongratulationLayer::onBoast(eng::Ref*, unsigned int) {
    // Boasting needs a linked account, so this test precedes both ways of sharing. The message's
    // button starts the linking through onMapping, and this press ends here.
    if (!g_Account.isMapping()) {
        cPopupOk::show(this, VUMPString::Get(kTextNotLinked), this, callfunc_selector(cCongratulationLayer::onMapping), 0);
        return;
    }
    if (isPostFlag()) onTimelineOk();
    else onMessageOk();
}

void cCongratulationLayer::onMapping() {
    g_SoundLobby.playBtn();
    g_Kakao.requestMappingToAccount();
}

void cCongratulationLayer::onMessageOk() {
    // The boast popup receives the medal's name and becomes a child of this one, so it goes away
    // together with it. If it cannot be built, nothing happens.
    cBoastLayer* boast = cBoastLayer::show(this, 0, cBoastLayer::kKindMedal);
    if (!boast) return;
    boast->setObject(getMedalString());
    addChild(boast);
}

void cCongratulationLayer::onClose() {
    // A second press during the exit neither repeats the sound nor starts the exit again.
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // Touches stay off until the popup has gone (onExit gives them back); without "exit" it
    // closes at once.
    closeThroughExit(m_animationManager, m_closing);
}

void cCongratulationLayer::onActive() {
    setCallbackActive(false);
    // Goes through onClose, so the m_closing guard covers this way out too.
    onClose();
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cCongratulationLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The handler belongs to the base class cTimelinePostLayer; it is bound here because the scene
    // file asks this object for its selectors.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onItemNonToday", cTimelinePostLayer::onItemNonToday);
    return nullptr;
}

eng::SEL_CCControlHandler cCongratulationLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                              const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCongratulationLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBoast", cCongratulationLayer::onBoast);
    return nullptr;
}

bool cCongratulationLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                     eng::Node* pNode) {
    // The null test must come before the name is copied, as building a std::string from a null
    // pointer is undefined.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    // The names must match those in the scene file exactly. A name not listed returns false, which
    // tells the reader that it was not bound here.
    if (name == "mMedal") return bindMember(mMedal, pNode, kSource, fn, kMemberLine);
    if (name == "mRank") return bindMember(mRank, pNode, kSource, fn, kMemberLine);
    if (name == "m1") return bindMember(m1, pNode, kSource, fn, kMemberLine);
    if (name == "m2") return bindMember(m2, pNode, kSource, fn, kMemberLine);
    if (name == "m3") return bindMember(m3, pNode, kSource, fn, kMemberLine);
    if (name == "mBoast") return bindMember(mBoast, pNode, kSource, fn, kMemberLine);
    return false;
}
