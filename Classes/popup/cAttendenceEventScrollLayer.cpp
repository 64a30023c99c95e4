/*
 * Turns the account's attendance record into a painted seven-day board and taps on that board into
 * claims. The static rule functions touch no nodes; the node code asks them and switches tagged
 * nodes of the loaded layout on or off. onEnter paints through setAllData, a tap goes through
 * onClick and checkTap to the server, and onGetN stores the reply in the account before markClaim
 * patches the board in place. m_tag and m_sentPhase carry the claimed cell from the tap to the
 * reply, and after a claim m_phase moves on only at the end of markClaim.
 */
#include "Classes/popup/cAttendenceEventScrollLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cAttendenceEventLayer.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>

namespace {
const int kTagBubbleSprite = 9;
const int kTagHolderFirst = 80001;    // character animation 5
const int kTagHolderSecond = 80002;   // character animation 2
const int kTagPeriod = 80003;
const int kTagRewardCharacter = 80004;
const int kTagRewardCash = 80005;
const int kTagRewardHeart = 80006;
const int kTagRewardCoin = 80007;
const float kClaimedMarkXOfCharacter2 = 152.0f;

// Each cell has several layout nodes, told apart by arithmetic on day and cell. For day 3, cell 2
// the claimed mark is 302, the passed mark 3002, the open look 1302 and the decorations 13002 and
// 23002, while the button is 30002. The results do not meet for days 1 to 7 and cells 1 to 2, so a
// change to one formula has to be checked against the others.
int claimedMarkTag(int d, int c) { return d * 100 + c; }
int passedMarkTag(int d, int c) { return d * 1000 + c; }
int openLookTag(int d, int c) { return d * 100 + 1000 + c; }
int decorationTag(int d, int c, int n) { return d * 1000 + 10000 * n + c; }

// The pointer comes in by reference so that it is null afterwards; a second call then does
// nothing, which lets setAllData, onExit and the destructor all release the same member.
void releaseManager(eng::CCBAnimationManager*& m) {
    if (m) m->release();
    m = nullptr;
}
} // namespace

// --- the rules ---

int cAttendenceEventScrollLayer::dayIndex(int phase) { return std::min(std::max(phase, 0) / 10, 7); }

// Splits the tag back into day d and cell c and compares d with D, the days already claimed: up to
// D is past, D + 1 is the next claim, anything beyond waits. At phase 21, tag 30001 answers
// TAP_CLAIM, 30002 TAP_OFF_ROUTE and 40001 TAP_LATER.
cAttendenceEventScrollLayer::eTap cAttendenceEventScrollLayer::checkTap(int phase, int route1, int route2, int tag,
                                                                       bool justClaimed) {
    const int d = tag / 10000;
    const int c = tag % 10000;
    const int D = dayIndex(phase);
    const int C = phase % 10;
    const int routeCell = (d <= 3 ? route1 : route2) % 10;
    // A finished week answers the same for every cell, also after the last claim.
    if (D == 7) return TAP_WEEK_DONE;
    const bool firstOfHalf = (d == 1 && D > 0) || (d == 4 && D > 3);
    if (justClaimed) {
        // One day per popup: what was claimed stays claimed, everything ahead waits.
        if (firstOfHalf) return TAP_CLAIMED;
        // The phase is already the new one here. After claiming 21, tag 20001 answers claimed,
        // while 30001, which a freshly entered board would let through, has to wait.
        if (D >= d && (phaseOfTag(tag) == phase || c == routeCell)) return TAP_CLAIMED;
        return D < d ? TAP_LATER : TAP_OFF_ROUTE;
    }
    eTap result;
    // Being next is not enough on days 3 and 6: C is the cell of the current phase, so phase 52
    // opens 60002 and leaves 60001 off route. Days 1, 2, 4 and 5 are accepted without a look at
    // the cell.
    if (d == D + 1) {
        if (d == 1 || d == 2 || d == 4 || d == 5)
            result = TAP_CLAIM;
        else if (d == 7)
            result = (c == 1 || c == 2) ? TAP_CLAIM : TAP_OFF_ROUTE;
        else
            result = c == C ? TAP_CLAIM : TAP_OFF_ROUTE;   // days 3 and 6 follow the branch before
    } else if (d > D + 1) {
        result = TAP_LATER;
    } else if (d == 4 && D > 3) {
        result = TAP_CLAIMED;
    } else {
        result = c == routeCell ? TAP_CLAIMED : TAP_OFF_ROUTE;
    }
    // Day 1 counts as claimed whichever branch was taken later. With phase 32 and route1 32, a tap
    // on 10001 misses the route's cell 2 and would answer off route without this line.
    if (result == TAP_OFF_ROUTE && firstOfHalf) result = TAP_CLAIMED;
    return result;
}

cAttendenceEventScrollLayer::sCellLook cAttendenceEventScrollLayer::cellLook(int phase, int route1, int route2,
                                                                             int day, int cell) {
    const int D = dayIndex(phase);
    const int route = day <= 3 ? route1 : route2;
    sCellLook look;
    bool claimed = phase != 0 && D >= day && route % 10 == cell;
    // Worked out before days 1 and 4 are forced to claimed, so the passed mark stays with the
    // route's cell. At phase 32 with route1 32, cell 2 of day 1 gets both marks and cell 1 only
    // the claimed one; day 3, the latest claim, gets no passed mark.
    look.passedMark = claimed && D > day;
    if ((day == 1 || day == 4) && D >= day) claimed = true;
    look.claimedMark = claimed;
    // This is about the day and not the cell, so the branch not taken on a claimed day loses its
    // open look as well.
    look.reached = D >= day;
    return look;
}

std::vector<int> cAttendenceEventScrollLayer::bubbleTags(int phase) {
    std::vector<int> tags;
    const int day = dayIndex(phase) + 1;
    if (day > 7) return tags;
    int cell = phase % 10;
    // Days 4 and 7 start from cell 1 whatever branch came before, and so does a board with nothing
    // claimed: phase 32 gives 40001, phase 0 gives 10001.
    if (cell == 0 || day == 4 || day == 7) cell = 1;
    tags.push_back(tagOf(day, cell));
    // After day 1 or day 4 both cells of the next day can be claimed, so the neighbour is added:
    // 42 gives 50002, then 50001.
    if ((phase >= 10 && phase <= 19) || (phase >= 40 && phase <= 49))
        tags.push_back(tagOf(day, cell % 2 == 1 ? cell + 1 : cell - 1));
    return tags;
}

std::string cAttendenceEventScrollLayer::periodText(const VUMPTime& end, int weekday) {
    // A reply that gave no end has no day: there is no date to show.
    if (end.getDay() == 0) return std::string();
    return cLocaleFormat::dateTime(kTextPeriod, end, weekday);
}

std::vector<std::string> cAttendenceEventScrollLayer::rewardParts(const cAccount::sAtEvent& record) {
    std::vector<std::string> parts;
    if (record.petCoupon) parts.push_back(VUMPString::Format(kTextCoupon, 1));
    // Counts from the reply: a negative one is no reward to tell of.
    if (record.addCash > 0) parts.push_back(VUMPString::Format(kTextCash, record.addCash));
    if (record.addCoin > 0) parts.push_back(VUMPString::Format(kTextCoin, record.addCoin));
    if (record.addLife > 0) parts.push_back(VUMPString::Format(kTextHeart, record.addLife));
    if (record.newCharacter > 0) {
        // The cast cannot wrap, as only positive numbers get here. A character missing from the
        // item table is told by its number instead of being dropped.
        const cItemData::sItem* item = g_itemdata.get(static_cast<uint32_t>(record.newCharacter));
        const std::string name = item ? item->name : std::to_string(record.newCharacter);
        parts.push_back(VUMPString::Format(kTextCharacter, name));
    }
    return parts;
}

std::string cAttendenceEventScrollLayer::summaryText(const std::vector<std::string>& parts) {
    if (parts.empty()) return std::string();
    if (parts.size() == 1) return VUMPString::Format(kTextOnePart, parts[0]);
    // The text has two slots, so everything after the first piece is joined into the second:
    // pieces A, B and C become A and "B, C".
    std::string rest = parts[1];
    for (size_t i = 2; i < parts.size(); ++i) rest += ", " + parts[i];
    return VUMPString::Format(kTextTwoParts, parts[0], rest);
}

// --- the node ---

cAttendenceEventScrollLayer* cAttendenceEventScrollLayer::create() {
    auto* layer = new cAttendenceEventScrollLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool cAttendenceEventScrollLayer::init() { return eng::Layer::init(); }

cAttendenceEventScrollLayer::~cAttendenceEventScrollLayer() {
    releaseManager(m_layoutManager);
    for (eng::CCBAnimationManager*& m : m_bubbleManagers) releaseManager(m);
}

void cAttendenceEventScrollLayer::onEnter() {
    eng::Layer::onEnter();
    setAllData();
    // Cleared on each entry, so the limit of one claim lasts for one stay on screen; otherwise
    // checkTap would go on answering TAP_LATER for the next day.
    m_justClaimed = false;
    addOptSpriteFramesWithFile(kSheet);
}

void cAttendenceEventScrollLayer::onExit() {
    eng::Layer::onExit();
    // The layout and the bubbles stay children until setAllData replaces them on the next entry.
    // With no manager held, setAni does nothing in between.
    releaseManager(m_layoutManager);
    for (eng::CCBAnimationManager*& m : m_bubbleManagers) releaseManager(m);
    m_bubbleManagers.clear();
}

eng::Node* cAttendenceEventScrollLayer::findTagged(int tag) const {
    return m_layout ? m_layout->findDescendantByTag(tag) : nullptr;
}

void cAttendenceEventScrollLayer::show(int tag, bool on) const {
    // A tag that the layout lacks is skipped, so the callers can walk every day and cell without
    // knowing which marks exist.
    if (eng::Node* n = findTagged(tag)) n->setVisible(on);
}

void cAttendenceEventScrollLayer::setAllData() {
    const cAccount::sAtEvent record = g_Account.getIsAttendanceEvent();
    m_phase = record.phase;
    // Keeps the phase the board was painted with: markClaim moves m_phase on but leaves this
    // alone, and setCharacterBubble works from it.
    m_paintPhase = record.phase;
    m_route1 = record.route1;
    m_route2 = record.route2;

    // A repaint starts from a fresh layout.
    if (m_layout) removeChild(m_layout, true);
    for (eng::Node* b : m_bubbles) removeChild(b, true);
    // These are plain pointers to children just removed, so they are cleared before a load that
    // can fail; findTagged and CharacterNodeShow would otherwise reach nodes that may be gone.
    m_layout = nullptr;
    m_bubbles.clear();
    releaseManager(m_layoutManager);
    for (eng::CCBAnimationManager*& m : m_bubbleManagers) releaseManager(m);
    m_bubbleManagers.clear();

    m_layout = g_CCBIDataManager.load(kLayout, this, &m_layoutManager);
    if (!m_layout) {
        eng::log("[W] cAttendenceEventScrollLayer - %s could not be read", kLayout);
        return;
    }
    addChild(m_layout);
    const float width = eng::Director::getInstance()->getWinSize().width;
    m_layout->setPosition(eng::Point(width / 2 - 20, kBoardHeight));

    setPeriodTime(record);
    setCharacterBubble();

    for (int d = 1; d <= 7; ++d) {
        for (int c = 1; c <= 2; ++c) {
            const sCellLook look = cellLook(m_phase, m_route1, m_route2, d, c);
            show(claimedMarkTag(d, c), look.claimedMark);
            show(passedMarkTag(d, c), look.passedMark);
            if (auto* button = dynamic_cast<eng::ControlButton*>(findTagged(tagOf(d, c)))) {
                button->setTag(tagOf(d, c));
                // The layout was loaded anew above, so each button gets this target once and does
                // not collect another one with every repaint.
                button->addTargetWithActionForControlEvents(this, cccontrol_selector(cAttendenceEventScrollLayer::onClick),
                                                            eng::kControlEventTouchUpInside);
            }
            show(openLookTag(d, c), !look.reached && !look.claimedMark);
            show(decorationTag(d, c, 1), look.reached || look.claimedMark);
            show(decorationTag(d, c, 2), look.reached || look.claimedMark);
        }
    }

    const int holders[2][2] = {{kTagHolderFirst, 5}, {kTagHolderSecond, 2}};
    for (const auto& h : holders) {
        eng::Node* holder = findTagged(h[0]);
        if (!holder) continue;
        char file[32];
        std::snprintf(file, sizeof(file), "pc_ccb/pc_%03d.ccbi", h[1]);
        eng::CCBAnimationManager* manager = nullptr;
        eng::Node* animation = g_CCBIDataManager.load(file, this, &manager);
        if (!animation) continue;
        holder->addChild(animation);
        if (manager) {
            manager->runAnimationsForSequenceNamed("rhythm_default");
            // The reference handed out by load is given back as soon as the timeline runs, since
            // nothing here switches this animation later.
            manager->release();
        }
    }
}

void cAttendenceEventScrollLayer::setPeriodTime(const cAccount::sAtEvent& record) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(findTagged(kTagPeriod)))
        label->setString(periodText(record.end, record.endWeekday));
}

eng::Node* cAttendenceEventScrollLayer::addBubble(int tag) {
    auto* button = findTagged(tag);
    if (!button) return nullptr;
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* bubble = g_CCBIDataManager.load(kBubbleLayout, this, &manager);
    if (!bubble) return nullptr;
    const float width = eng::Director::getInstance()->getWinSize().width;
    const eng::Point at = button->getPosition();
    // The bubble is a sibling of the layout, so the board's own position has to be added to the
    // button's. With the board at width / 2 - 20, this comes to 50 right of the button and 40
    // above it.
    bubble->setPosition(eng::Point(width / 2 + at.x + 30, at.y + kBoardHeight + 40));
    addChild(bubble, 1);
    if (manager) {
        m_bubbleManagers.push_back(manager);
        manager->runAnimationsForSequenceNamed("Default Timeline");
    }
    if (auto* sprite = dynamic_cast<eng::Sprite*>(bubble->findDescendantByTag(kTagBubbleSprite))) {
        if (eng::SpriteFrame* frame = g_itemdata.getCharacterIcon(g_Account.getCurrentCharacter(false), true))
            sprite->setDisplayFrame(frame);
    }
    // Bubbles start hidden and wait for CharacterNodeShow.
    bubble->setVisible(false);
    m_bubbles.push_back(bubble);
    return bubble;
}

void cAttendenceEventScrollLayer::setCharacterBubble() {
    for (int tag : bubbleTags(m_paintPhase)) addBubble(tag);
}

void cAttendenceEventScrollLayer::CharacterNodeShow() {
    for (eng::Node* b : m_bubbles) b->setVisible(true);
}

void cAttendenceEventScrollLayer::setAni(int dayIndex) {
    if (!m_layoutManager) return;
    // The index counts from 0 and the timeline names from 1, so setAni(0) runs "bounce1".
    const std::string name = "bounce" + std::to_string(dayIndex + 1);
    m_layoutManager->runAnimationsForSequenceNamed(name.c_str());
}

cAttendenceEventScrollLayer::eTap cAttendenceEventScrollLayer::touchAbleCheck() const {
    return checkTap(m_phase, m_route1, m_route2, m_tag, m_justClaimed);
}

void cAttendenceEventScrollLayer::onClick(eng::Ref* sender, unsigned int) {
    if (!m_host || !m_host->isTouchedState()) return;
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    m_tag = node->getTag();
    switch (touchAbleCheck()) {
    case TAP_CLAIM: {
        // The phase is folded from the tag, 30002 becoming 32. The reply handling reads both
        // m_sentPhase and m_tag, so they must keep naming this cell until then.
        m_sentPhase = phaseOfTag(m_tag);
        cRequest request("attend7");
        request.put("phase", m_sentPhase);
        request.send(this, callfuncND_selector(cAttendenceEventScrollLayer::onGetN), true, getCurrentMainLayer());
        break;
    }
    case TAP_LATER:
        m_host->showPopup(VUMPString::Format(kTextLater, m_tag / 10000));
        break;
    case TAP_CLAIMED:
        m_host->showPopup(VUMPString::Get(kTextClaimed));
        break;
    case TAP_OFF_ROUTE:
        m_host->showPopup(VUMPString::Get(kTextOffRoute));
        break;
    case TAP_WEEK_DONE:
        m_host->showPopup(VUMPString::Get(kTextWeekDone));
        break;
    }
}

void cAttendenceEventScrollLayer::onGetN(eng::Node*, void* reply) {
    cResponse response(reply);
    const int result = response.getSuccess();
    if (result != 0) {
        // Without a resume delegate, 99 and 98 fall through to the hint like other errors. A
        // failed claim leaves phase, routes and marks as they were, so the same cell can be tapped
        // again.
        if (result == 99 && g_ResumeDelegate)
            g_ResumeDelegate->onSessionExpired();
        else if (result == 98 && g_ResumeDelegate)
            g_ResumeDelegate->onSessionExpiredByAnotherDevice();
        else if (eng::Node* main = getCurrentMainLayer())
            if (cHintLayer* hint = cHintLayer::show(main, response.getError(), 1)) hint->setResponseResult(result);
        return;
    }
    const Json::Value& detail = response.getValue();
    // A reply that is not an object is replaced by an empty one. The account is updated before the
    // notification goes out, so listeners that read it find the new state.
    g_Account.setAttendanceEvent(detail.isObject() ? detail : Json::Value(Json::objectValue));
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    const cAccount::sAtEvent record = g_Account.getIsAttendanceEvent();
    // The branch is remembered only once the server has taken the claim.
    if (routeOf(m_sentPhase) == 1)
        m_route1 = m_sentPhase;
    else
        m_route2 = m_sentPhase;
    m_newCharacter = record.newCharacter;
    m_addCash = record.addCash;
    m_addLife = record.addLife;
    m_addCoin = record.addCoin;
    // The popup may have gone while the reply was on its way: the account has the reward, and
    // there is no board left to mark.
    if (!isRunning() || !m_host) return;
    const std::string summary = summaryText(rewardParts(record));
    if (!summary.empty() && m_host) m_host->showPopup(summary);
    // m_phase still holds the phase before the claim; markClaim needs that value to find the
    // previous day's cell.
    markClaim(m_phase);
}

void cAttendenceEventScrollLayer::markClaim(int phaseBefore) {
    const int d = m_tag / 10000;
    const int c = m_tag % 10000;
    show(openLookTag(d, c), false);
    show(claimedMarkTag(d, c), true);
    if (d == 7) {
        show(openLookTag(d, c + 1), false);
        // One picture is shown even if several rewards came: cash goes before hearts, hearts
        // before coins, and the character is left when all three are zero.
        const int look = m_addCash != 0 ? kTagRewardCash
                         : m_addLife != 0 ? kTagRewardHeart
                         : m_addCoin != 0 ? kTagRewardCoin
                                          : kTagRewardCharacter;
        show(look, true);
        if (m_newCharacter == 2)
            if (eng::Node* mark = findTagged(claimedMarkTag(d, c))) mark->setPositionX(kClaimedMarkXOfCharacter2);
    }
    show(decorationTag(d, c, 1), true);
    show(decorationTag(d, c, 2), true);
    // Days 4 and 7 do not have to carry on the cell of the day before, so the tapped cell cannot
    // tell which one to mark: 40001 after 32 must mark 3002, and a claim after 62 must mark 6002.
    const int previous = (d == 4 && m_route1 == 32) || phaseBefore == 62 ? 2 : c;
    show(passedMarkTag(d - 1, previous), true);
    for (eng::Node* b : m_bubbles) b->setVisible(false);
    // The phase and the flag change together, because the new phase alone would open the next day
    // at once.
    m_phase = m_sentPhase;
    m_justClaimed = true;
}
