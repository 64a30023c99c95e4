/*
 * Draws one copy of the board from the host's table and the account's record, and turns a tap into
 * a claim. The record is read again at each onEnter and held in m_phase, m_route1 and m_route2,
 * which are keys of day x 10 + cell. A tap passes through tapAnswer, which either names a text to
 * show or lets the attend7 request go. The reply updates the account, these members and the host's
 * table, then redraws only the claimed cell and its day's route marks. The host must be set before
 * the layer enters the scene.
 */
#include "Classes/popup/cNewAttendenceEventScrollLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cAttendenceEventScrollLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cNewAttendenceEventLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>

namespace {
using Seven = cAttendenceEventScrollLayer;   // the texts and the summary are the seven-day board's
const int kTagBubbleSprite = 9;
const float kBubbleNearX = 30.0f;
const float kBubbleFarX = -70.0f;

void setTouchDispatch(bool on) { eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on); }
} // namespace

// --- the rules ---

void cNewAttendenceEventScrollLayer::claimedLookTags(int d, int c, int out[3]) {
    // Day 3, cell 2 gives the tags 32001, 30002 and 30200.
    out[0] = d * 10000 + c * 1000 + 1;
    out[1] = d * 10000 + c;
    out[2] = d * 10000 + c * 100;
}

int cNewAttendenceEventScrollLayer::routeCellOf(int phase, int route1, int route2, int day) {
    // A day not reached yet has no route, hence 0. With route1 23, days 1 to 3 take column 3 and
    // later days take route2's, so a single-cell day 3 keeps the mark of the column that led to
    // it.
    if (phase / 10 < day) return 0;
    return route1 / 10 < day - 1 ? route2 % 10 : route1 % 10;
}

// Answers 0 when the tap may claim, otherwise the id of the text to show. The order matters: a
// finished board gives its own text for claimed cells too.
int cNewAttendenceEventScrollLayer::tapAnswer(int key, const sTapState& s) {
    if (!s.rewardedToday && s.claimable) return 0;
    const int day = key / 10;
    if (s.boardDay == s.maxDay) return Seven::kTextWeekDone;
    if (s.cellClaimed) return Seven::kTextClaimed;
    // With the board at day 3 and today's reward untaken, 51 lies two days ahead and gets this
    // text, while a 42 that is not claimable falls to the off-route one. Once today's reward is
    // taken, 42 gets this text as well.
    if ((day > s.boardDay && s.rewardedToday) || day > s.boardDay + 1) return Seven::kTextLater;
    return Seven::kTextOffRoute;
}

// --- the node ---

cNewAttendenceEventScrollLayer* cNewAttendenceEventScrollLayer::create() {
    auto* layer = new cNewAttendenceEventScrollLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool cNewAttendenceEventScrollLayer::init() { return eng::Layer::init(); }

cNewAttendenceEventScrollLayer::~cNewAttendenceEventScrollLayer() { releaseAll(); }

void cNewAttendenceEventScrollLayer::releaseAll() {
    m_layout.Unload();
    for (sCCBINode& b : m_bubbles) b.Unload();
}

void cNewAttendenceEventScrollLayer::onEnter() {
    eng::Layer::onEnter();
    setData();
}

void cNewAttendenceEventScrollLayer::onExit() {
    eng::Layer::onExit();
    m_layout.ReleaseManager();
    for (sCCBINode& b : m_bubbles) b.ReleaseManager();
}

eng::Node* cNewAttendenceEventScrollLayer::findTagged(int tag) const {
    return m_layout.node ? m_layout.node->findDescendantByTag(tag) : nullptr;
}

void cNewAttendenceEventScrollLayer::show(int tag, bool on) const {
    if (eng::Node* n = findTagged(tag)) n->setVisible(on);
}

int cNewAttendenceEventScrollLayer::cellCount(int day) const {
    // Day 0 must stop here: getTree would count it as day 1, and onGetN asks for the day before
    // the claimed one.
    if (!m_host || day < 1) return 0;
    return static_cast<int>(m_host->getTree(day).cells.size());
}

void cNewAttendenceEventScrollLayer::setData() {
    const cAccount::sAtEvent record = g_Account.getIsAttendanceEvent();
    m_phase = record.phase;
    m_route1 = record.route1;
    m_route2 = record.route2;
    initUISource();
}

void cNewAttendenceEventScrollLayer::initUISource() {
    // Everything is loaded afresh, and m_claimable is emptied because setCharacterBubbleNode
    // appends to it.
    releaseAll();
    m_claimable.clear();
    if (!m_host || !m_layout.Load(kLayout, this, this)) {
        eng::log("[W] cNewAttendenceEventScrollLayer - %s could not be read", kLayout);
        return;
    }
    const float width = eng::Director::getInstance()->getWinSize().width;
    m_layout.node->setPosition(eng::Point(width / 2 - 20, m_host->getContentSize().height));
    int previousWidth = 0;
    for (int d = 1; d <= m_host->getMaxDay(); ++d) {
        const cNewAttendenceEventLayer::sTree tree = m_host->getTree(d);
        const int cells = static_cast<int>(tree.cells.size());
        const int routeCell = routeCellOf(m_phase, m_route1, m_route2, d);
        // A day needs as many marks as the wider of itself and the day before: three cells
        // followed by one gives 3, so the single cell's day can show column 3.
        const int running = std::max(cells, previousWidth);
        // The last single-cell day wins; onGetN uses it to tell route1's days from route2's.
        if (cells == 1) m_joinDay = d;
        for (int c = 1; c <= cells; ++c)
            setNodeData(d, c, running, routeCell, tree.cells[static_cast<size_t>(c - 1)].claimed != 0);
        previousWidth = cells;
    }
    setCharacterBubbleNode();
    if (auto* label = dynamic_cast<eng::LabelTTF*>(findTagged(kTagPeriod))) {
        const cAccount::sAtEvent record = g_Account.getIsAttendanceEvent();
        label->setString(Seven::periodText(record.end, record.endWeekday));
    }
}

void cNewAttendenceEventScrollLayer::setNodeData(int day, int cell, int width, int routeCell, bool claimed) {
    int looks[3];
    claimedLookTags(day, cell, looks);
    for (int tag : looks) show(tag, claimed);
    show(openLookTag(day, cell), !claimed);
    if (auto* button = dynamic_cast<eng::ControlButton*>(findTagged(buttonTag(day, cell)))) {
        // onClick reads this tag back as the cell's key.
        button->setTag(buttonTag(day, cell));
        // setNodeData runs again on the same button after a claim; without this removal a tap
        // would call onClick twice.
        button->removeTargetWithActionForControlEvents(this, nullptr, eng::kControlEventTouchUpInside);
        button->addTargetWithActionForControlEvents(
            this, cccontrol_selector(cNewAttendenceEventScrollLayer::onClick), eng::kControlEventTouchUpInside);
    }
    for (int i = 1; i <= width; ++i) show(routeMarkTag(day, i), i == routeCell);
}

void cNewAttendenceEventScrollLayer::setCharacterBubbleNode() {
    if (!m_host) return;
    const cNewAttendenceEventLayer::sTreeNode current = m_host->getTreeNode(m_phase / 10, m_phase % 10);
    const std::vector<int> keys = m_phase == 0 ? std::vector<int>{11} : current.children;
    const float width = eng::Director::getInstance()->getWinSize().width;
    const float top = m_host->getContentSize().height + kBubbleRise;
    // Two keys at most count; one beyond them gets no bubble and is not claimable.
    for (size_t i = 0; i < keys.size() && i < 2; ++i) {
        const int key = keys[i];
        // Kept before the bubble is loaded, so a cell stays claimable even when its node or the
        // bubble layout is missing.
        m_claimable.push_back(key);
        eng::Node* cell = findTagged(key);
        if (!cell || !m_bubbles[i].Load(kBubbleLayout, this, this)) continue;
        // With children 22 and 23, 22 takes the near offset of 30 and the first timeline, 23 the
        // far one of -70 and the second. A claimed cell with one child puts its bubble at the far
        // offset.
        const bool near = current.children.size() == 2 && key % 10 <= 2;
        const eng::Point at = cell->getPosition();
        m_bubbles[i].node->setPosition(eng::Point(width / 2 + at.x + (near ? kBubbleNearX : kBubbleFarX), at.y + top));
        m_bubbles[i].node->setZOrder(1);
        m_bubbles[i].SetAni(near ? "Default Timeline" : "Default Timeline_2", false);
        if (auto* sprite = dynamic_cast<eng::Sprite*>(m_bubbles[i].node->findDescendantByTag(kTagBubbleSprite)))
            if (eng::SpriteFrame* frame = g_itemdata.getCharacterIcon(g_Account.getCurrentCharacter(false), true))
                sprite->setDisplayFrame(frame);
        m_bubbles[i].SetVisible(false);
    }
}

void cNewAttendenceEventScrollLayer::CharacterNodeShow(bool on) {
    for (sCCBINode& b : m_bubbles) b.SetVisible(on);
}

void cNewAttendenceEventScrollLayer::setAni(int dayIndex) {
    // Index 3 plays bounce4; a layout lacking that timeline is left as it stands.
    const std::string name = "bounce" + std::to_string(dayIndex + 1);
    if (m_layout.animationManager && m_layout.animationManager->getSequenceId(name.c_str()) >= 0)
        m_layout.SetAni(name.c_str(), false);
}

// A result of 0 means the key may be claimed; other values are text ids.
int cNewAttendenceEventScrollLayer::isTouchAble(int key) const {
    sTapState state;
    state.boardDay = m_phase / 10;
    state.maxDay = m_host ? m_host->getMaxDay() : 0;
    state.rewardedToday = g_Account.getIsTodayAttendReward();
    state.cellClaimed = m_host && m_host->getTreeNode(key / 10, key % 10).claimed != 0;
    state.claimable = std::find(m_claimable.begin(), m_claimable.end(), key) != m_claimable.end();
    return tapAnswer(key, state);
}

void cNewAttendenceEventScrollLayer::onClick(eng::Ref* sender, unsigned int) {
    if (!m_host || !m_host->isTouchedState()) return;
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    const int key = node->getTag();
    const int answer = isTouchAble(key);
    if (answer == Seven::kTextLater) return m_host->showPopup(VUMPString::Format(answer, key / 10));
    if (answer != 0) return m_host->showPopup(VUMPString::Get(answer));
    // onGetN works from this key; touches stay off until the reply, so another tap cannot change
    // it meanwhile.
    m_tapped = key;
    setTouchDispatch(false);
    cRequest request("attend7");
    request.put("phase", key);
    request.send(this, callfuncND_selector(cNewAttendenceEventScrollLayer::onGetN), true, getCurrentMainLayer());
}

void cNewAttendenceEventScrollLayer::onGetN(eng::Node*, void* reply) {
    // Comes before the returns below, so a failed claim also gives the touches back.
    setTouchDispatch(true);
    cResponse response(reply);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    const Json::Value& detail = response.getValue();
    g_Account.setAttendanceEvent(detail.isObject() ? detail : Json::Value(Json::objectValue));
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    const int d = m_tapped / 10;
    const int c = m_tapped % 10;
    // The join day itself changes neither route: claiming 31 with a join day of 3 leaves route1 at
    // 23.
    if (d < m_joinDay) m_route1 = m_tapped;
    if (d > m_joinDay) m_route2 = m_tapped;
    m_phase = m_tapped;
    g_Account.setAttendanceInfo(m_phase, m_route1, m_route2);
    // The popup may have gone while the reply was on its way: the account has the claim.
    if (!isRunning() || !m_host) return;
    setRewardStringPopup();
    CharacterNodeShow(false);
    m_host->setRewardTreeNode(d, c);
    const bool afterSingle = cellCount(d - 1) == 1;
    // With join day 3 and route1 23, a claim of 31 gives column 3, and a claim of 42 gives 2
    // because the day before has one cell.
    const int routeCell = afterSingle ? c : (m_route1 / 10 < d - 1 ? m_route2 % 10 : m_route1 % 10);
    // The join day has one cell but as many marks as the day before it.
    const int width = d == m_joinDay ? cellCount(d - 1) : cellCount(d);
    setNodeData(d, c, width, routeCell, true);
}

void cNewAttendenceEventScrollLayer::setRewardStringPopup() {
    const std::string summary = Seven::summaryText(Seven::rewardParts(g_Account.getIsAttendanceEvent()));
    if (!summary.empty() && m_host) m_host->showPopup(summary);
}
