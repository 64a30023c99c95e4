/*
 * Shows seven days of data usage as bars and figures with a total. Loading the layout in show()
 * binds its nodes into m_days and mTotalSizeTxt by name; onEnter then fills those nodes from the
 * settings, so binding has to be finished before the popup enters the scene. A node the layout
 * does not bind stays null and is skipped. OK starts the "exit" sequence, and the end of that
 * sequence closes the popup.
 */
#include "Classes/popup/cDataUsageLayer.h"

#include "Classes/core/VUMPTime.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cDataUsageLayer";
// 1024 * 1024, so 1572864 bytes become 1.5 megabytes.
constexpr float kBytesPerMegabyte = 1048576.0f;

// Fewer decimals as the figure grows: three below 10, two below 100, one below 1000.
int decimalsFor(float v) { return v < 10 ? 3 : v < 100 ? 2 : v < 1000 ? 1 : 0; }
} // namespace

// --- construction ---

void cDataUsageLayer::sDayUI::Destroy() {
    // Gives back the references taken when the nodes were bound. The destructor runs this for each
    // of the seven days, including days that were never bound and still hold nulls.
    eng::safeRelease(bar);
    eng::safeRelease(day);
    eng::safeRelease(value);
}

cDataUsageLayer* cDataUsageLayer::create() {
    cDataUsageLayer* p = new cDataUsageLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // Not yet in the autorelease pool when init() fails, so the object is deleted directly.
    delete p;
    return nullptr;
}

cDataUsageLayerBuilderLoader* cDataUsageLayerBuilderLoader::loader() {
    auto* l = new cDataUsageLayerBuilderLoader();
    l->autorelease();
    return l;
}

cDataUsageLayer::cDataUsageLayer() = default;

cDataUsageLayer::~cDataUsageLayer() {
    // onExit drops the manager as well; this call covers a popup that was loaded but never entered
    // a scene.
    dropAnimationManager(m_animationManager, this);
    for (sDayUI& d : m_days) d.Destroy();
    eng::safeRelease(mTotalSizeTxt);
}

bool cDataUsageLayer::init() { return cPopupLayer::init(); }

cDataUsageLayer* cDataUsageLayer::show(eng::Node* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load("lb_ccb/data_info.ccbi", parent, &manager, "cDataUsageLayer",
                                             cDataUsageLayerBuilderLoader::loader());
    cDataUsageLayer* popup = dynamic_cast<cDataUsageLayer*>(root);
    // The cast gives null both for a failed load and for a root of another class. A manager may
    // have been handed out even then, and its reference has to be released here.
    if (!popup) {
        if (manager) manager->release();
        eng::log("[W] cDataUsageLayer - lb_ccb/data_info.ccbi does not give the popup");
        return nullptr;
    }
    // On success the load's reference passes to the popup, so no release follows as it does on the
    // failure path.
    adoptAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

// --- display ---

std::string cDataUsageLayer::formatMegabytes(float v) { return cLocaleFormat::decimal(v, decimalsFor(v)); }

std::string cDataUsageLayer::formatTotal(float v) { return formatMegabytes(v) + "MB"; }

void cDataUsageLayer::onEnter() {
    cPopupLayer::onEnter();
    showUsage();
}

void cDataUsageLayer::showUsage() {
    char keys[kDayCount][16];
    int dayNumbers[kDayCount];
    VUMPTime date;
    date.SetCurrentTime();
    // Walks back from today, which lands in slot 6, to the oldest day in slot 0. With the 10th as
    // today the slots hold 4 to 10. Key and day number are both read before the date steps back,
    // so they belong to the same day.
    for (int n = kDayCount - 1; n >= 0; --n) {
        g_Setting.getDataUsageDayKey(date, keys[n]);
        dayNumbers[n] = date.getDay();
        date.setBeforeDay();
    }

    const std::map<std::string, cSetting::s3GDataUsage>& usage = g_Setting.getDataUsageList();
    unsigned int total = 0;   // summed in bytes, as the settings keep them
    for (int n = 0; n < kDayCount; ++n) {
        sDayUI& d = m_days[n];
        auto found = usage.find(keys[n]);
        // A recorded day with zero bytes still shows its figure, with three decimals, and hides
        // only the bar. A day without an entry hides both bar and figure.
        if (found != usage.end()) {
            const unsigned int bytes = found->second.bytes;
            const float megabytes = bytes == 0 ? 0.0f : static_cast<float>(bytes) / kBytesPerMegabyte;
            if (d.bar) {
                // One megabyte is one unit of scale: 3145728 bytes give 3, while 20 megabytes stop
                // at 9. The figure beside the bar is not capped.
                d.bar->setScaleY(std::min(kMaxBarScale, megabytes));
                d.bar->setVisible(bytes > 0);
            }
            if (d.value) {
                d.value->setString(formatMegabytes(megabytes));
                d.value->setVisible(true);
            }
            total += bytes;
        } else {
            if (d.bar) d.bar->setVisible(false);
            if (d.value) d.value->setVisible(false);
        }
        // Outside the branches above, so the day number appears even for a day without usage.
        if (d.day) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", dayNumbers[n]);
            d.day->setString(text);
        }
    }
    if (mTotalSizeTxt) mTotalSizeTxt->setString(formatTotal(static_cast<float>(total) / kBytesPerMegabyte));
}

void cDataUsageLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
}

// --- button ---

void cDataUsageLayer::onOk(eng::Ref*, unsigned int) {
    const bool running = runSequence(m_animationManager, "exit");
    g_SoundLobby.playBtn();
    // If no sequence started, no completion callback will arrive to close the popup, so it closes
    // here.
    if (!running) close(this);
}

void cDataUsageLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::string(name) == "exit") close(this);
}

// --- binding ---

eng::SEL_MenuHandler cDataUsageLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cDataUsageLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                          const char* pSelectorName) {
    // The macro returns the handler when target and name match. It reads pTarget and pSelectorName
    // by those names, so the parameters must keep them.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cDataUsageLayer::onOk);
    return nullptr;
}

bool cDataUsageLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    if (std::strcmp(pMemberVariableName, "mTotalSizeTxt") == 0)
        return bindMember(mTotalSizeTxt, pNode, kSource, __FUNCTION__, __LINE__);
    // Layout names count from 1 and the array from 0: "mDayBar7" binds m_days[6], today.
    for (int n = 1; n <= kDayCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "mDayBar%d", n);
        if (std::strcmp(pMemberVariableName, name) == 0)
            return bindMember(m_days[n - 1].bar, pNode, kSource, __FUNCTION__, __LINE__);
        std::snprintf(name, sizeof name, "mDayTxt%d", n);
        if (std::strcmp(pMemberVariableName, name) == 0)
            return bindMember(m_days[n - 1].day, pNode, kSource, __FUNCTION__, __LINE__);
        // Whole names are compared, so "mDayTxtSize3" cannot be taken for the day number
        // "mDayTxt3".
        std::snprintf(name, sizeof name, "mDayTxtSize%d", n);
        if (std::strcmp(pMemberVariableName, name) == 0)
            return bindMember(m_days[n - 1].value, pNode, kSource, __FUNCTION__, __LINE__);
    }
    return false;
}
