/*
 * Shows a finished tournament's coins and standing in a popup read from a layout. show reads the
 * layout, which binds the labels through onAssignCCBMemberVariable, then stores the animation
 * manager and fills the labels, so that order must hold. The OK button starts the "exit" timeline,
 * and the callback for its end closes the popup.
 */
#include "Classes/champion/cChampionResultLayer.h"

#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/champion/cChampionResultLayer";
const int kMemberLine = 120;
} // namespace

// The popup is handed to the autorelease pool only after init succeeds; a failed one is deleted
// here and null returned.
cChampionResultLayer* cChampionResultLayer::create() {
    auto* p = new cChampionResultLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cChampionResultLayerBuilderLoader* cChampionResultLayerBuilderLoader::loader() {
    auto* l = new cChampionResultLayerBuilderLoader();
    l->autorelease();
    return l;
}

bool cChampionResultLayer::init() { return cPopupLayer::init(); }

cChampionResultLayer* cChampionResultLayer::show(eng::Node* owner, int coins, int percentage, int gameType) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionResultLayer*>(
        readLayout(kLayout, owner, "cChampionResultLayer", cChampionResultLayerBuilderLoader::loader(), &manager));
    // Null covers both a layout that could not be read and a root of another class.
    if (!popup) {
        eng::log("[W] cChampionResultLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->set(coins, percentage, gameType);
    return popup;
}

// Drops the manager again for a popup that never entered the stage and so had no onExit, then
// releases the bound labels.
cChampionResultLayer::~cChampionResultLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::Node* members[] = {mCoin, mPercent, mName};
    for (eng::Node* node : members) eng::safeRelease(node);
}

// Writes directly to the labels, so it has an effect only once they are bound.
void cChampionResultLayer::set(int coins, int percentage, int) {
    if (mPercent) mPercent->setString(cLocaleFormat::percent(percentage));
    if (mCoin) mCoin->setString(cStringUtil::getStringFromUInt(static_cast<unsigned>(coins)));
}

void cChampionResultLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cChampionResultLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Later presses stop here, so closing starts once.
    if (m_closing) return;
    m_closing = true;
    // Without an "exit" timeline no end callback would come, so the popup closes at once.
    if (!runSequence(m_animationManager, "exit")) close(this);
}

void cChampionResultLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cChampionResultLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChampionResultLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChampionResultLayer::onOk);
    return nullptr;
}

bool cChampionResultLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Names are accepted only for this popup as target, and null is refused before the string is
    // built from it.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mCoin") return bindMember(mCoin, pNode, kSource, fn, kMemberLine);
    if (name == "mPercent") return bindMember(mPercent, pNode, kSource, fn, kMemberLine);
    if (name == "mName") return bindMember(mName, pNode, kSource, fn, kMemberLine);
    return false;
}
