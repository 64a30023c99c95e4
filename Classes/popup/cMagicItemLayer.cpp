/*
 * Builds the magic item's information popup from its layout and plays it out once a button is
 * tapped. Both buttons end in leave(), which starts the exit sequence, and the end of that
 * sequence closes the popup. What happens afterwards depends on the stored target and callback: a
 * confirm leaves them in place, a cancel clears them first. m_closing is set by the first tap and
 * makes both buttons ignore later ones.
 */
#include "Classes/popup/cMagicItemLayer.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/platform/Log.h"

#include <cstring>

namespace {
const int kEffectMagicItem = 8;   // "E_MAGIC_ITEM"
} // namespace

cMagicItemLayer* cMagicItemLayer::create() {
    auto* p = new cMagicItemLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cMagicItemLayerBuilderLoader* cMagicItemLayerBuilderLoader::loader() {
    auto* l = new cMagicItemLayerBuilderLoader();
    l->autorelease();
    return l;
}

cMagicItemLayer* cMagicItemLayer::show(eng::Ref* owner, eng::Ref* target, eng::SEL_CallFunc callback) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cMagicItemLayer*>(
        readLayout(kLayout, owner, "cMagicItemLayer", cMagicItemLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cMagicItemLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->setSelector(target, callback);
    return popup;
}

// Covers a popup that is destroyed without having entered the scene; onExit() does the same drop
// for one that has.
cMagicItemLayer::~cMagicItemLayer() { dropAnimationManager(m_animationManager, this); }

bool cMagicItemLayer::init() { return cPopupLayer::init(); }

void cMagicItemLayer::setSelector(eng::Ref* target, eng::SEL_CallFunc callback) {
    m_target = target;
    m_callback = callback;
}

void cMagicItemLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cMagicItemLayer::onEnter() { cPopupLayer::onEnter(); }

void cMagicItemLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Undoes the switch-off in leave(), whichever way the popup comes to leave the scene.
    setTouchDispatch(true);
}

void cMagicItemLayer::onBuy(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playLobbyEffectSound(kEffectMagicItem);
    leave();
}

void cMagicItemLayer::onCancel(eng::Ref*, unsigned int) {
    if (m_closing) return;
    // Both are cleared before leave(), because the exit handler runs whatever callback it still
    // finds.
    m_target = nullptr;
    m_callback = nullptr;
    g_SoundLobby.playBtn();
    leave();
}

void cMagicItemLayer::leave() {
    m_closing = true;
    setTouchDispatch(false);
    // Without a sequence to play no end would be reported, and the popup would stay up with
    // touches off, so the end is handled directly.
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cMagicItemLayer::completedAnimationSequenceNamed(const char* name) {
    // The end of a sequence other than "exit" must not close the popup.
    if (!name || std::strcmp(name, "exit") != 0) return;
    // Taken first: closing may destroy the popup, and the callback may open the next one.
    eng::Ref* target = m_target;
    const eng::SEL_CallFunc callback = m_callback;
    close(this);
    if (target && callback) (target->*callback)();
}

bool cMagicItemLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cMagicItemLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMagicItemLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuy", cMagicItemLayer::onBuy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cMagicItemLayer::onCancel);
    return nullptr;
}
