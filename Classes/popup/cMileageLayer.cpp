/*
 * Shows the player's daily points as a progress bar with text and lets full portions of those
 * points be opened as gift boxes. The figures live in g_Account; the popup keeps just the derived
 * box count, which the button state, the open request and the bar text rely on. show builds the
 * popup from its layout and fills it, onGift sends the open request, and onRewardN writes the
 * reply into the account before redrawing from it. Closing goes through the "exit" timeline when
 * the layout has one. The mission texts are static, so they outlast a single popup.
 */
#include "Classes/popup/cMileageLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/layer/cWeekRankCell.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <climits>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

std::vector<cMileageLayer::sMileageMission> cMileageLayer::missionList;

namespace {
template <class T>
void releaseMember(T*& slot) {
    // The slot is taken by reference and nulled, so a second call on the same member does nothing.
    if (slot) slot->release();
    slot = nullptr;
}

void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}

// "addcoin" of a reply; anything but a whole number in range counts as none.
int coinsOf(const Json::Value& detail) {
    // A missing field gives 0 silently, while a field of the wrong type also gives 0 but leaves a
    // log line.
    if (!detail.isObject() || !jr::has(detail, "addcoin")) return 0;
    const Json::Value& v = jr::field(detail, "addcoin");
    int n = 0;
    if (jr::toI(v, n)) return n;
    eng::log("[W] cMileageLayer - \"addcoin\" of the box reply is not a number; taken as 0");
    return 0;
}
} // namespace

cMileageLayerLoader* cMileageLayerLoader::loader() {
    auto* l = new cMileageLayerLoader();
    l->autorelease();
    return l;
}

// --- the rules ---

float cMileageLayer::percentOf(uint32_t points, uint32_t max) {
    // Without a maximum the bar stays empty, which also avoids dividing by zero. 150 of 200 gives
    // 75; 300 of 200 would give 150 and is capped at 100.
    if (max == 0) return 0.0f;
    return std::min(100.0f, static_cast<float>(points) / static_cast<float>(max) * 100.0f);
}

int cMileageLayer::boxCount(uint32_t points, uint32_t used) {
    // Both counts are unsigned: with points 10 and used 30 the subtraction would wrap to a huge
    // number and offer boxes that do not exist. A remainder smaller than kPointsPerBox gives no
    // box, and the cap at INT_MAX keeps the cast to int in range.
    if (used >= points) return 0;
    return static_cast<int>(std::min<uint32_t>((points - used) / kPointsPerBox, INT_MAX));
}

std::string cMileageLayer::barText(uint32_t points, uint32_t max, int boxes) {
    // A full bar is tested first, so its text wins over the roulette's mission name. Outside the
    // roulette service, 50 of 200 reads "50 / 200". A maximum of 0 counts as 0 percent and so does
    // not read as full.
    if (percentOf(points, max) >= 100.0f) return VUMPString::Get(boxes >= 1 ? kTextFullWithBox : kTextFullNoBox);
    if (cRouletteGacha::IsRouletteGachaService()) return g_rouletteGacha.GetMissionName();
    return cTextFormat::formatText("%u / %u", points, max);
}

eng::ProgressTimer* cMileageLayer::makeBar(eng::Node* holder, float percent, const char* owner) {
    if (!holder) return nullptr;
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(kBarFrame);
    if (!sprite) {
        eng::log("[W] %s - no %s for the daily-points bar", owner, kBarFrame);
        return nullptr;
    }
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    if (!bar) return nullptr;
    bar->setType(eng::kProgressTimerTypeBar);
    // Midpoint x 0 with a change rate of 1 in x and 0 in y makes the bar grow from the left edge
    // to the right at full height.
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(percent);
    bar->setPosition(eng::Point(0, 0));
    // The holder keeps the bar alive; a caller that stores the returned pointer must retain it
    // itself, as setMileage does.
    holder->addChild(bar);
    return bar;
}

float cMileageLayer::getTableY() { return g_Setting.isNewUI() ? 309.0f : 331.0f; }

// --- the popup ---

cMileageLayer* cMileageLayer::create() {
    auto* p = new cMileageLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cMileageLayer::init() { return cPopupLayer::init(); }

cMileageLayer::~cMileageLayer() {
    dropAnimationManager(m_animationManager, this);
    releaseMember(mMileageNode);
    releaseMember(m_bar);
    releaseMember(mMileageText);
    releaseMember(mMileageTextUnder);
    releaseMember(mMission);
    releaseMember(mGiftNum);
    releaseMember(mGiftButton);
    releaseMember(mGiftDisable);
    releaseMember(mSprEnable);
    releaseMember(mSprDisable);
}

void cMileageLayer::fillMissionList() {
    // The list is shared by all popups and filled once; later calls return here unless the first
    // one found no missions.
    if (!missionList.empty()) return;
    const int n = VUMPString::GetDailyMissionSize();
    for (int i = 0; i < n; ++i) {
        const char* text = VUMPString::GetDailyMissionString(i);
        // A null text becomes an empty entry, so list indexes still match the mission numbers.
        missionList.push_back({text ? text : ""});
    }
}

cMileageLayer* cMileageLayer::show(eng::Node* parent) {
    fillMissionList();
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cMileageLayer*>(readLayout(kLayout, parent, kLoaderName, cMileageLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cMileageLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setMileage();
    return popup;
}

void cMileageLayer::setMileage() {
    // The bar is built once, even if this runs again. The retain below pairs with the release in
    // the destructor.
    if (mMileageNode && !m_bar) {
        m_bar = makeBar(mMileageNode, percentOf(g_Account.getDailyPoint(), g_Account.getDailyMaxPoint()), "cMileageLayer");
        if (m_bar) m_bar->retain();
    }
    refreshMileage();
}

void cMileageLayer::refreshMileage() {
    // The count must come first: the text below picks its full-bar wording by m_giftCount.
    refreshGiftCount();
    setMileageText();
}

void cMileageLayer::refreshGiftCount() {
    // Derived again from the account each time, so a change to the points or the used points shows
    // only after this has run.
    m_giftCount = boxCount(g_Account.getDailyPoint(), g_Account.getDailyPointUsed());
    if (mGiftNum) mGiftNum->setString(std::to_string(m_giftCount));
    const bool ready = m_giftCount > 0;
    if (mGiftButton) mGiftButton->setEnabled(ready);
    showNode(mGiftDisable, !ready);
    showNode(mSprDisable, !ready);
}

void cMileageLayer::setMileageText() {
    setMileageText(barText(g_Account.getDailyPoint(), g_Account.getDailyMaxPoint(), m_giftCount));
}

void cMileageLayer::setMileageText(const std::string& text) {
    if (cRouletteGacha::IsRouletteGachaService() && mMission) mMission->setString(g_rouletteGacha.GetMissionMessage());
    if (mMileageText) mMileageText->setString(text);
    if (mMileageTextUnder) mMileageTextUnder->setString(text);
}

void cMileageLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    g_Account.getViewStuffe("dailyPoint", false);
}

void cMileageLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cMileageLayer::onGift(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The count is checked here as well as through the disabled button, so no request goes out
    // without a box to open.
    if (m_giftCount < 1) return;
    cRequest request("event");
    request.put("type", "dailypoint-openbox");
    request.send(this, callfuncND_selector(cMileageLayer::onRewardN), true, this);
}

void cMileageLayer::onRewardN(eng::Node*, void* reply) {
    cResponse response(reply);
    const int result = response.getSuccess();
    if (result != 0) {
        if (result == kResultDayChanged) {
            // The points held here belong to a past day, so they are reset and redrawn before the
            // failure is reported.
            g_Account.resetDailyPoint(true);
            refreshMileage();
        }
        cWeekRankCell::replyFailed(result, response.getError(), g_MainmenuLayer);
        return;
    }
    const Json::Value& detail = response.getValue();
    // A reply that is no object is replaced by an empty one, so the field reads below find nothing
    // and the reward counts as 0 coins.
    const Json::Value payload = detail.isObject() ? detail : Json::Value(Json::objectValue);
    g_Account.setDailyPoint(payload);
    // The points stay the roulette's; what the boxes have spent comes back beside them, so a
    // box once opened no longer counts.
    const Json::Value& used = jr::field(payload, "dailypointused");
    // If the field is missing or not an unsigned number, the account keeps its former used points.
    if (used.isUInt()) g_Account.setDailyPointUsed(jr::uintOf(used));
    g_Account.setDailyPointRefresh(true);
    g_Account.onReciveByMessage(payload);
    const int coins = coinsOf(payload);
    if (cGiftCoinLayer* gift = cGiftCoinLayer::show(this, coins, VUMPString::Format(kTextReward, coins))) addChild(gift);
    // Redrawn after both points and used points are stored, since the box count is their
    // difference. If the used points rise by one box's worth while the points stay, the count
    // drops by one.
    refreshMileage();
    eng::NotificationCenter::getInstance()->postNotification("changecash");
}

void cMileageLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Without a closing timeline the popup closes at once; touches stay on.
    if (!runSequence(m_animationManager, "exit")) return close(this);
    setTouchDispatch(false);
}

void cMileageLayer::completedAnimationSequenceNamed(const char* name) {
    // The null test must precede the std::string, which cannot be built from a null pointer. Other
    // timelines ending leave the popup open.
    if (name && std::string(name) == "exit") close(this);
}

bool cMileageLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // The quoted names must match those in the layout file. A member bound here needs its release
    // in the destructor, so a new one has to be added in both places.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageNode", eng::Node*, mMileageNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageText", eng::LabelTTF*, mMileageText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageTextUnder", eng::LabelTTF*, mMileageTextUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMission", eng::LabelTTF*, mMission);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGiftNum", eng::LabelBMFont*, mGiftNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGiftButton", eng::ControlButton*, mGiftButton);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGiftDisable", eng::Scale9Sprite*, mGiftDisable);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSprEnable", eng::Sprite*, mSprEnable);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSprDisable", eng::Sprite*, mSprDisable);
    return false;
}

eng::SEL_MenuHandler cMileageLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMileageLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMileageLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGift", cMileageLayer::onGift);
    return nullptr;
}
