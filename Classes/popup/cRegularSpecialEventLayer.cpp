/*
 * Runs the event in which objects appear on pages or after rounds, are counted and earn rewards.
 * The script gives the kinds and setEventData adds the server's counts. The getStuffsViewPopup
 * calls then decide whether an object view appears, setConvergeStuffN takes the reply to a find,
 * and the mission list offers the claim that getMaxStuffReward finishes. Kinds count from 1 in
 * m_currentStuff and the list's tags, but from 0 in m_stuffs and in the server's objectNum.
 * m_isShowPopup separates views handed to a caller's queue from those attached here.
 */
#include "Classes/popup/cRegularSpecialEventLayer.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/layer/cWeekRankCell.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cRegularSpecialDetailPopupLayer.h"
#include "Classes/popup/cRegularSpecialGuidePopupLayer.h"
#include "Classes/popup/cRegularSpecialMissionPopupLayer.h"

#include "engine/director/Director.h"
#include "engine/base/Json.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>

using namespace acctjson;

namespace {
// The picture of a kind and the size its button takes in the object view.
struct KindLook {
    const char* frame;
    float w, h;
};
const KindLook kKinds[cRegularSpecialEventLayer::kMaxKinds] = {
    {"lb_christmas_collection02.png", 70, 145}, {"lb_christmas_collection05.png", 83, 69},
    {"lb_christmas_collection08.png", 84, 141}, {"lb_christmas_collection11.png", 124, 60},
    {"lb_christmas_collection14.png", 68, 67}};
// Animation names, one of which is drawn for each new object view and passed to its setAni.
const char* const kPlacements[] = {"right_up", "right_middle", "right_down", "left_up", "left_middle", "left_down"};

void setTouchDispatch(bool on) { eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on); }

void setText(eng::Node* node, const std::string& text) {
    // The layouts may use either label class. A null node fails both casts, so callers can pass a
    // failed tag lookup straight in.
    if (auto* ttf = dynamic_cast<eng::LabelTTF*>(node)) ttf->setString(text);
    else if (auto* bm = dynamic_cast<eng::LabelBMFont*>(node)) bm->setString(text);
}

void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}

template <class T>
void keep(T*& slot, T* next) {
    // The new object is retained before the old one is released, so that storing the object
    // already held cannot destroy it in between.
    if (next) next->retain();
    if (slot) slot->release();
    slot = next;
}

std::string keyOf(const char* format, int n) {
    // Large enough for the keys built here: "eventStuff" has 10 characters, the longest int 11,
    // and the terminator makes 22.
    char key[24];
    std::snprintf(key, sizeof(key), format, n);
    return key;
}
} // namespace

cRegularSpecialEventLayer::~cRegularSpecialEventLayer() {
    // The popups may outlive the controller (on screen, or held by a queue): they must not
    // call back into it.
    if (m_stuffPopup) m_stuffPopup->setRegularEvent(nullptr);
    if (m_listPopup) m_listPopup->setRegularEvent(nullptr);
    // Gives back the reference taken when the popup was stored; the back pointers above must be
    // cleared while the popups are still held.
    keep(m_stuffPopup, static_cast<cRegularSpecialGuidePopupLayer*>(nullptr));
    keep(m_listPopup, static_cast<cRegularSpecialMissionPopupLayer*>(nullptr));
}

void cRegularSpecialEventLayer::keepStuffPopup(cRegularSpecialGuidePopupLayer* view) { keep(m_stuffPopup, view); }
void cRegularSpecialEventLayer::keepListPopup(cRegularSpecialMissionPopupLayer* list) { keep(m_listPopup, list); }

// --- the script and the server state ---

void cRegularSpecialEventLayer::loadScript(const Json::Value& script) {
    // Kinds and layout names are reset first, so a script that cannot be read leaves the event
    // without kinds rather than with old ones.
    m_stuffs.clear();
    m_ccbInfo = sCCBInfo();
    if (const Json::Value* res = object(script, "ResourceData")) {
        m_ccbInfo.listCCBI = S(*res, "listCCBI");
        m_ccbInfo.touchCCBI = S(*res, "touchCCBI");
        m_ccbInfo.curmaxCCBI = S(*res, "curmaxCCBI");
        m_ccbInfo.detailCCBI = S(*res, "detailCCBI");
    }
    // Keys run from eventStuff1 upwards and the first gap ends the list: with 1, 2 and 4 present,
    // only 1 and 2 are taken.
    for (int n = 1;; ++n) {
        const Json::Value* e = object(script, keyOf("eventStuff%d", n).c_str());
        if (!e || e->empty()) break;
        if (n > kMaxKinds) {
            eng::log("[W] cRegularSpecialEventLayer - the event script has more than %d kinds; the rest are left out", kMaxKinds);
            break;
        }
        stuffifo s;
        s.probability = I(*e, "probability");
        s.count = I(*e, "count");
        if (const Json::Value* list = array(*e, "list")) {
            for (const Json::Value& p : *list) {
                std::string page;
                if (toS(p, page)) s.list.push_back(page);
            }
        }
        m_stuffs.push_back(s);
    }
    // The test for a count of at least 1 also protects getStuffsViewPopup(int), which divides by
    // this count.
    m_hasRoundKind = m_stuffs.size() >= static_cast<size_t>(kRoundKind) && m_stuffs[kRoundKind - 1].count >= 1;
    if (!m_stuffs.empty() && !m_hasRoundKind)
        eng::log("[W] cRegularSpecialEventLayer - the event script has no third kind with a \"count\"; no object after rounds");
}

void cRegularSpecialEventLayer::setDailyRewardList(int index, const Json::Value& reward) {
    // Index 0 holds today's reward and 1 the next one. A type that matches none of the names
    // leaves the entry as it was.
    sReward& r = m_rewards[index];
    const int amount = I(reward, "amount");
    const std::string type = S(reward, "type");
    if (type == "coin") r.coin = amount;
    else if (type == "life") r.life = amount;
    else if (type == "cash") r.cash = amount;
    else if (type == "1") r.item1 = true;
    else if (type == "2") r.item2 = true;
}

void cRegularSpecialEventLayer::setEventData(const Json::Value& value, uint32_t now) {
    // Must come first: it rebuilds m_stuffs, and the counts and states read below would be lost if
    // the script were loaded after them.
    getScript();
    m_isAllClear = B(value, "isAllClear");
    // How far the device clock is ahead of the server's: device 1060 and server 1000 give 60.
    // checkPageName compares delayTime with the device clock, so the server's times are shifted by
    // this difference. The 64-bit signed sum lets it be negative when the device is behind.
    const int64_t off = static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now);
    const Json::Value empty;
    for (size_t i = 0; i < m_stuffs.size(); ++i) {
        // The server counts its objects from 0 and the script from 1, so object0 belongs to
        // eventStuff1. A kind the server leaves out is read from an empty object.
        const Json::Value* o = object(value, keyOf("object%d", static_cast<int>(i)).c_str());
        const Json::Value& obj = o ? *o : empty;
        stuffifo& s = m_stuffs[i];
        s.currentCount = I(obj, "currentCount");
        s.maxCount = I(obj, "maxCount");
        s.delayTime = shift(U(obj, "remainTime"), off);
        // State 0 is still collecting, 1 has a reward to claim, 2 has none left. A count of 3 of 5
        // gives 0; 5 of 5 gives 1 if rewardPossible is set and 2 if not.
        if (s.currentCount < s.maxCount)
            s.state = 0;
        else
            s.state = B(obj, "rewardPossible") ? 1 : 2;
    }
    if (const Json::Value* r = object(value, "todayReward")) setDailyRewardList(0, *r);
    if (const Json::Value* r = object(value, "nextReward")) setDailyRewardList(1, *r);
}

void cRegularSpecialEventLayer::getScript() {
    std::string name;
    cConfig::getFilenameFromGamedata("s_regularEvent.json", name);
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size);
    Json::Value script;
    if (data) {
        // A script that does not parse gives no kinds: no object ever appears.
        eng::parseJsonLogged(reinterpret_cast<const char*>(data), size, script, "s_regularEvent.json");
        // getFileData hands over an array that is freed here, after parsing has copied what it
        // needs.
        delete[] data;
    }
    // Runs even without a file, with an empty script that clears the kinds.
    loadScript(script);
}

// --- the checks ---

bool cRegularSpecialEventLayer::isProbability(int index) const {
    if (index < 0 || index >= static_cast<int>(m_stuffs.size())) return false;
    // The chance moves in steps of ten percent: a probability of 35 sets 3 of the 10 slots, a
    // value below 10 sets none and 100 sets them all.
    const int n = m_stuffs[index].probability / 10;
    // Ten slots, the first n set, shuffled; the first slot decides. Drawn through the one
    // random seam so a pinned seed replays.
    int slots[10];
    for (int i = 0; i < 10; ++i) slots[i] = i < n ? 1 : 0;
    // Shuffles from the end, each slot swapping with one at or below it. A check on a valid index
    // takes nine draws whatever its probability.
    for (int i = 9; i > 0; --i) {
        int j = static_cast<int>(eng::Random::lrand48() % (i + 1));
        std::swap(slots[i], slots[j]);
    }
    return slots[0] == 1;
}

int cRegularSpecialEventLayer::checkPageName(const std::string& page) {
    // Cleared before the search, because getStorePopup and the mission list read it later as the
    // kind now on offer.
    m_currentStuff = 0;
    if (m_isAllClear) return 0;
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    for (size_t i = 0; i < m_stuffs.size(); ++i) {
        const stuffifo& s = m_stuffs[i];
        if (s.currentCount >= s.maxCount || now < s.delayTime) continue;
        if (std::find(s.list.begin(), s.list.end(), page) == s.list.end()) continue;
        // The first open kind that is due and lists this page decides alone. If its draw fails the
        // search ends with 0, and later kinds on the same page get no draw.
        m_currentStuff = isProbability(static_cast<int>(i)) ? static_cast<int>(i) + 1 : 0;
        return m_currentStuff;
    }
    return 0;
}

cPopupLayer* cRegularSpecialEventLayer::getStuffsViewPopup(const std::string& pageName, bool show) {
    // Remembered for the reply to the find: setConvergeStuffN leaves the follow-up to the caller's
    // queue when it is set.
    m_isShowPopup = show;
    const int kind = checkPageName(pageName);
    if (kind == 0 || !m_isStuffPopupClosed) return nullptr;
    // Only a view built now goes to the caller: the one on screen must not be queued again.
    cRegularSpecialGuidePopupLayer* before = m_stuffPopup;
    // With show false the view is attached to the main layer inside this call, and the caller gets
    // nullptr because there is nothing for it to add.
    createStuffsView(kind, show);
    return show && m_stuffPopup != before ? m_stuffPopup : nullptr;
}

cPopupLayer* cRegularSpecialEventLayer::getStuffsViewPopup(int playCount) {
    m_isShowPopup = true;
    m_currentStuff = kRoundKind;
    // Has to precede the lines below, which index the round kind and divide by its count.
    if (!m_hasRoundKind || playCount <= 0) return nullptr;
    const stuffifo& s = m_stuffs[kRoundKind - 1];
    // With a count of 5 the object comes after rounds 5, 10 and 15, but not after 12. This path
    // draws no chance and looks at no delay.
    if (playCount % s.count != 0 || s.currentCount >= s.maxCount) return nullptr;
    // If building fails the earlier view stays stored; the comparison below then gives nullptr
    // instead of handing that one out again.
    cRegularSpecialGuidePopupLayer* before = m_stuffPopup;
    createStuffsView(kRoundKind, true);
    return m_stuffPopup != before ? m_stuffPopup : nullptr;
}

bool cRegularSpecialEventLayer::isRegularStuffLastCount() const {
    if (!validKind(m_currentStuff)) return false;
    const stuffifo& s = m_stuffs[m_currentStuff - 1];
    // The find at hand is not yet in currentCount, so one is added: with 4 of 5 counted, this find
    // is the last.
    return s.currentCount + 1 >= s.maxCount;
}

cPopupLayer* cRegularSpecialEventLayer::getStorePopup() {
    if (!validKind(m_currentStuff)) return nullptr;
    // The last find leads to the mission list, where the reward can be claimed. A list already
    // open is not returned, so it cannot be queued a second time.
    if (isRegularStuffLastCount()) return m_isListPopupClosed ? getMissionListPopup() : nullptr;
    // An earlier find shows a box with the count it is about to reach, 3 when 2 are counted.
    const stuffifo& s = m_stuffs[m_currentStuff - 1];
    return cPopupOk::get(getCurrentMainLayer(),
                         VUMPString::FormatMission(kTextFound, kindName(m_currentStuff), s.currentCount + 1));
}

// --- the object view ---

std::string cRegularSpecialEventLayer::kindName(int kind) {
    return VUMPString::FormatMission(kTextKindName + kind);
}

const char* cRegularSpecialEventLayer::kindFrame(int kind) {
    // Kinds start at 1 and the table at 0. A kind outside the table gets an empty name here and a
    // zero size in kindSize.
    return kind >= 1 && kind <= kMaxKinds ? kKinds[kind - 1].frame : "";
}

eng::Size cRegularSpecialEventLayer::kindSize(int kind) {
    return kind >= 1 && kind <= kMaxKinds ? eng::Size(kKinds[kind - 1].w, kKinds[kind - 1].h) : eng::Size(0, 0);
}

void cRegularSpecialEventLayer::createStuffsView(int kind, bool show) {
    cRegularSpecialGuidePopupLayer* view = cRegularSpecialGuidePopupLayer::show(this, this, m_ccbInfo.touchCCBI);
    if (!view) return;
    // Stored before tagging, because taggingStuffsView works on m_stuffPopup.
    keepStuffPopup(view);
    if (!show)
        if (eng::Node* main = getCurrentMainLayer()) main->addChild(view, kAttachZ);
    taggingStuffsView(kind);
    // The 6 is the number of entries in kPlacements, and the two must change together.
    view->setAni(kPlacements[eng::Random::lrand48() % 6]);
}

void cRegularSpecialEventLayer::taggingStuffsView(int kind) {
    if (!m_stuffPopup) return;
    setText(m_stuffPopup->findDescendantByTag(kTagKindName), kindName(kind));
    if (auto* button = dynamic_cast<eng::ControlButton*>(m_stuffPopup->findDescendantByTag(kTagObject))) {
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(kindFrame(kind))) {
            // The same frame goes to the three states, so the object looks alike whether pressed,
            // idle or disabled.
            for (unsigned state : {eng::kControlStateHighlighted, eng::kControlStateNormal, eng::kControlStateDisabled})
                button->setBackgroundSpriteFrameForState(frame, state);
        }
        button->setPreferredSize(kindSize(kind));
        // The button gives up the tag kTagObject for its kind's number counted from 0, so the
        // lookup by that tag has to come before this.
        button->setTag(kind - 1);
    }
    // Kinds 2, 3 and 5 show decoration A; kinds 1 and 4 show B.
    const bool first = kind == 2 || kind == 3 || kind == 5;
    showNode(m_stuffPopup->findDescendantByTag(kTagDecorationA), first);
    showNode(m_stuffPopup->findDescendantByTag(kTagDecorationB), !first);
}

void cRegularSpecialEventLayer::setClosedPopup(int which) {
    // Despite the name this marks a popup as open: 1 stands for the mission list, another value
    // for the object view.
    if (which == 1) m_isListPopupClosed = false;
    else m_isStuffPopupClosed = false;
}

void cRegularSpecialEventLayer::setIsSutffPopupClosed() {
    if (m_stuffPopup) m_stuffPopup->onClosed();
    m_isStuffPopupClosed = true;
}

void cRegularSpecialEventLayer::setConvergeStuffN(const Json::Value& detail) {
    const Json::Value* event = object(detail, "regularEvent");
    // objectNum counts from 0. A missing event gives -1, which becomes kind 0 below and is turned
    // away with the other invalid numbers.
    const int k = event ? I(*event, "objectNum", -1) : -1;
    if (!validKind(k + 1)) {
        // The object was used up by the find: the view has nothing left to offer.
        eng::log("[W] cRegularSpecialEventLayer - the find reply names no kind of the event; the view closes");
        setIsSutffPopupClosed();
        return;
    }
    stuffifo& s = m_stuffs[k];
    s.currentCount = I(*event, "currentCount");
    s.maxCount = I(*event, "maxCount");
    // The same shift to the device clock as in setEventData, here with the server time carried by
    // the reply itself.
    s.delayTime = shift(U(*event, "remainTime"), static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(U(*event, "now")));
    const bool possible = B(*event, "rewardPossible");
    m_isAllClear = B(detail, "isAllClear");
    if (possible) s.state = 1;
    if (m_stuffPopup) setIsSutffPopupClosed();
    if (m_isShowPopup) return;   // the caller's queue shows what follows
    eng::Node* main = getCurrentMainLayer();
    if (!main) return;
    if (possible) {
        // Read before getMissionListPopup, which may build a new list. Only a list that was not
        // open and has no parent is attached; one already on screen just gets the clear mark.
        const bool open = !m_isListPopupClosed;
        if (cRegularSpecialMissionPopupLayer* list = getMissionListPopup()) {
            if (!open && !list->getParent()) main->addChild(list, kAttachZ);
            list->setIsClearPopup(k + 1);
        }
    } else {
        // currentCount already includes this find, as the reply set it above, so nothing is added,
        // unlike in getStorePopup.
        cPopupOk::show(main, VUMPString::FormatMission(kTextFound, kindName(k + 1), s.currentCount));
    }
}

// --- the mission list ---

cRegularSpecialMissionPopupLayer* cRegularSpecialEventLayer::getMissionListPopup() {
    // A list that is open is returned as it stands, without being filled again. The result can be
    // null, so callers check it.
    if (m_isListPopupClosed) {
        cRegularSpecialMissionPopupLayer* list =
            cRegularSpecialMissionPopupLayer::show(this, this, m_ccbInfo.listCCBI, m_ccbInfo.curmaxCCBI);
        if (list) {
            // Stored first, since taggingMissionListPopup reads its list from m_listPopup.
            keepListPopup(list);
            taggingMissionListPopup();
        }
    }
    return m_listPopup;
}

void cRegularSpecialEventLayer::taggingMissionListPopup() {
    cRegularSpecialMissionPopupLayer* list = m_listPopup;
    for (int i = 0; i < static_cast<int>(m_stuffs.size()); ++i) {
        const stuffifo& kind = m_stuffs[i];
        // Copies for display: the adjustments below show a find the server has not yet confirmed
        // and leave m_stuffs alone.
        int c = kind.currentCount;
        const int m = kind.maxCount;
        int s = kind.state;
        // With 4 of 5 counted and state 0, the queued find shows as 5 and moves the state to 1,
        // which also gives the row its clear mark. The limits stop the count at its maximum and
        // the state at 2.
        if (m_isShowPopup && m_currentStuff == i + 1) {
            // The find of the queued view is about to be counted.
            c = std::min(c + 1, m);
            if (c >= m) {
                s = std::min(s + 1, 2);
                if (s == 1) list->setIsClearPopup(i + 1);
            }
        }
        setText(list->findDescendantByTag(kTagCount + i), cTextFormat::formatText("%d", c));
        setText(list->findDescendantByTag(kTagTarget + i), VUMPString::FormatMission(16, m));
        if (c > m) continue;
        // The two arrays are read in pairs: the detail button shows in state 0, the claimed one in
        // state 2 and the claim button in state 1, so a row shows one of the three.
        const int buttons[] = {kTagDetail + i, kTagClaimed + i, kTagClaim + i};
        const int shownIn[] = {0, 2, 1};
        for (int j = 0; j < 3; ++j) {
            auto* button = dynamic_cast<eng::ControlButton*>(list->findDescendantByTag(buttons[j]));
            if (!button) continue;
            button->addTargetWithActionForControlEvents(this, cccontrol_selector(cRegularSpecialEventLayer::onButtonPressed),
                                                        eng::kControlEventTouchUpInside);
            button->setVisible(s == shownIn[j]);
        }
        showNode(list->findDescendantByTag(kTagDoneMark + i), s > 0);
        showNode(list->findDescendantByTag(kTagDoneMark2 + i), s > 0);
        showNode(list->findDescendantByTag(kTagOpenMark + i), s == 0);
    }
    showNode(list->findDescendantByTag(kTagAllClear), m_isAllClear);
    if (m_isAllClear) list->showLastReward();
    setDailyRewardText(0);
    setDailyRewardText(1);
}

std::string cRegularSpecialEventLayer::getRewardString(int index) {
    const sReward& r = getReward(index);
    std::string text;
    // The first entry set wins, in the order coin, cash, life, item 1, item 2. A reward with 100
    // coins and 3 lives names just the coins, and one with nothing set gives an empty text.
    if (r.coin != 0) text = VUMPString::FormatMission(11, r.coin);
    else if (r.cash != 0) text = VUMPString::FormatMission(12, r.cash);
    else if (r.life != 0) text = VUMPString::FormatMission(17, r.life);
    else if (r.item1) text = VUMPString::FormatMission(18);
    else if (r.item2) text = VUMPString::FormatMission(19);
    // The fixed buffer limits the length: a longer text comes back cut to fit.
    std::snprintf(m_rewardText, sizeof(m_rewardText), "%s", text.c_str());
    return m_rewardText;
}

void cRegularSpecialEventLayer::setDailyRewardText(int index) {
    const std::string text = getRewardString(index);
    // Without a reward the label keeps the text of the layout.
    if (!text.empty() && m_listPopup)
        setText(m_listPopup->findDescendantByTag(index == 0 ? kTagTodayReward : kTagNextReward), text);
}

void cRegularSpecialEventLayer::onButtonPressed(eng::Ref* sender, unsigned int) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    // Kept beyond this call, because getMaxStuffReward works out the claimed kind from it when the
    // reply arrives.
    m_pressedTag = node->getTag();
    if (m_pressedTag >= 20000 && m_pressedTag <= 29999) {
        // The remainder is the kind: tag 20003 opens the detail of kind 3, and a bare 20000 gives
        // 0 and is dropped.
        const int k = m_pressedTag % 20000;
        if (!m_listPopup || k < 1 || k > kMaxKinds) return;
        if (cRegularSpecialDetailPopupLayer* detail = cRegularSpecialDetailPopupLayer::show(this, k, m_ccbInfo.detailCCBI))
            m_listPopup->addChild(detail, kAttachZ);
    } else if (m_pressedTag >= 40000 && m_pressedTag <= 49999) {
        const int k = m_pressedTag % 40000;
        // Tag 40003 claims kind 3 and sends index 2. The state must be 1 and no other claim may be
        // waiting for its reply.
        if (validKind(k) && m_stuffs[k - 1].state == 1 && !m_isRewardPressed) setSendRewardPacket(k - 1);
    }
}

void cRegularSpecialEventLayer::setSendRewardPacket(int index) {
    // Touches stay off until the reply, so another press cannot overwrite m_pressedTag while the
    // claim is under way.
    setTouchDispatch(false);
    m_isRewardPressed = true;
    cRequest request("regularEvent-confirm");
    request.put("objectNum", index);
    request.send(this, callfuncND_selector(cRegularSpecialEventLayer::getMaxStuffReward), true, getCurrentMainLayer());
}

void cRegularSpecialEventLayer::getMaxStuffReward(eng::Node*, void* reply) {
    // Whatever the answer, the claim is over: touches come back and another may be sent.
    setTouchDispatch(true);
    m_isRewardPressed = false;
    cResponse response(reply);
    const int result = response.getSuccess();
    // The list serves as parent of the failure notice only while it is attached itself; otherwise
    // the main layer takes that place.
    eng::Node* list = m_listPopup && m_listPopup->getParent() ? static_cast<eng::Node*>(m_listPopup) : nullptr;
    if (result != 0) {
        cWeekRankCell::replyFailed(result, response.getError(), list ? list : getCurrentMainLayer());
        return;
    }
    const Json::Value& detail = response.getValue();
    const Json::Value payload = detail.isObject() ? detail : Json::Value(Json::objectValue);
    m_isAllClear = B(payload, "isAllClear");
    const int amount = g_Account.setRegularEventStuffReward(payload);
    const int k = m_pressedTag % 40000;
    // From here on the state check in onButtonPressed refuses a second claim of this kind.
    if (validKind(k)) m_stuffs[k - 1].state = 2;
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    if (!m_listPopup) return;
    // Swaps the buttons of the row in place, without filling the list again: after a press on
    // 40003 that button is hidden and 30003 is shown.
    showNode(m_listPopup->findDescendantByTag(m_pressedTag), false);
    showNode(m_listPopup->findDescendantByTag(30000 + k), true);
    const std::string text = VUMPString::FormatMission(kTextClaimed, kindName(k), amount);
    // When this claim completes the event, the box gets a callback, so the final animation starts
    // after the player has answered the box.
    cPopupOk* box = m_isAllClear ? cPopupOk::get(m_listPopup, text, this, callfunc_selector(cRegularSpecialEventLayer::onLastRewardPressed))
                                 : cPopupOk::get(m_listPopup, text);
    if (box) m_listPopup->addChild(box, kAttachZ);
}

void cRegularSpecialEventLayer::onLastRewardPressed() {
    // The list may have been dropped or the event reset while the box was open, so both are
    // checked again.
    if (!m_isAllClear || !m_listPopup) return;
    m_listPopup->setAni("success");
    showNode(m_listPopup->findDescendantByTag(kTagAllClear), true);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
}

void cRegularSpecialEventLayer::showLastRewardPopup() {
    if (!m_listPopup) return;
    // Index 0 is today's reward, the one named in the closing text.
    cPopupOk::show(m_listPopup, VUMPString::FormatMission(kTextAllClear, getRewardString(0)), kAttachZ);
}
