#include "Classes/pet/cPetRareEventLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetInventoryLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kTextWeekdays = 517;
constexpr int kTextMonths = 518;
constexpr int kTextPeriod = 519;
constexpr int kLocaleMonthNames = 3;
constexpr int kPetTextNotRunning = 19;

// The names of a comma-separated list, empty pieces kept so that positions stay.
std::vector<std::string> names(const char* text) {
    std::vector<std::string> out;
    std::string s = text ? text : "";
    size_t start = 0;
    for (;;) {
        const size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// A list too short for the index gives an empty name rather than a read past its end.
std::string nameAt(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : std::string();
}

} // namespace

cPetRareEventLayer* cPetRareEventLayer::create() {
    auto* p = new cPetRareEventLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetRareEventLayerLoader* cPetRareEventLayerLoader::loader() {
    auto* l = new cPetRareEventLayerLoader();
    l->autorelease();
    return l;
}

cPetRareEventLayer::~cPetRareEventLayer() {
    dropAnimationManager(mAnimationManager, this);
    eng::safeRelease(mPeriodText);
}

cPetRareEventLayer* cPetRareEventLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetRareEventLayer*>(
        readLayout(kLayout, owner, "cPetRareEventLayer", cPetRareEventLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cPetRareEventLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cPetRareEventLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

std::string cPetRareEventLayer::periodText(const VUMPTime& end, int weekday, int locale) {
    // Without event data there is no end day and no date to show.
    if (end.getDay() == 0) return VUMPString::GetPetString(kPetTextNotRunning);
    const std::vector<std::string> weekdays = names(VUMPString::Get(kTextWeekdays));
    const int month = std::min(std::max(end.getMonth(), 1), 12);
    const std::string dayName = nameAt(weekdays, std::min(std::max(weekday - 1, 0), 6));
    // Every locale fills the month as text: a name where the table has month names, else the
    // number, so that one form of the period text serves every caller.
    const std::string monthText = locale == kLocaleMonthNames ? nameAt(names(VUMPString::Get(kTextMonths)), month - 1)
                                                               : std::to_string(month);
    char out[128];
    cStringUtil::copyToBuffer(VUMPString::Format(kTextPeriod, monthText, end.getDay(), dayName, end.getHour(), end.getMinute()),
                              out, sizeof out);
    return out;
}

void cPetRareEventLayer::setPeriodTime() {
    const std::string text =
        periodText(g_petdata.getRareEventEnddate(), g_petdata.getRareEventEndweekday(), g_Config.getTargetLocale());
    if (mPeriodText) mPeriodText->setString(text);
}

void cPetRareEventLayer::onEnter() {
    cPopupLayer::onEnter();
    setPeriodTime();
}

void cPetRareEventLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(mAnimationManager, this);
}

void cPetRareEventLayer::leave() {
    if (mClosing) return;
    mClosing = true;
    if (!runSequence(mAnimationManager, "exit")) close(this);
}

void cPetRareEventLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    leave();
}

void cPetRareEventLayer::onPet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!mClosing && g_MainmenuLayer)
        g_MainmenuLayer->storePopupFront(cPetInventoryLayer::show(getCurrentMainLayer()));
    leave();
}

void cPetRareEventLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0 && mClosing) close(this);
}

eng::SEL_CCControlHandler cPetRareEventLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cPetRareEventLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPet", cPetRareEventLayer::onPet);
    return nullptr;
}

bool cPetRareEventLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPeriodText", eng::LabelTTF*, mPeriodText);
    return false;
}
