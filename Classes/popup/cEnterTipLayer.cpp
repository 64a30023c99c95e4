/*
 * Shows one tip page and moves the device's tip index on as it enters the scene. show() picks the
 * layout by index and binds mAgree while loading. Both buttons leave the same way, through the
 * "exit" sequence and its completion callback; the second one also reveals the mAgree mark.
 */
#include "Classes/popup/cEnterTipLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"

#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>

namespace {
const char* const kSource = "Classes/popup/cEnterTipLayer";
}

cEnterTipLayer* cEnterTipLayer::create() {
    cEnterTipLayer* p = new cEnterTipLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cEnterTipLayerLoader* cEnterTipLayerLoader::loader() {
    auto* l = new cEnterTipLayerLoader();
    l->autorelease();
    return l;
}

cEnterTipLayer::cEnterTipLayer() = default;

cEnterTipLayer::~cEnterTipLayer() {
    // Needed for a popup that show() built but nobody added, because onExit never runs for it.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mAgree);
}

bool cEnterTipLayer::init() { return cPopupLayer::init(); }

// The tip layouts carry the root class "cNoticePopupLayer"; the loader makes this class for it.
cEnterTipLayer* cEnterTipLayer::show(eng::Node* parent, int index) {
    // The file numbers start at 1: index 0 reads tip_01 and index 3 reads tip_04.
    char file[40];
    std::snprintf(file, sizeof file, "lb_ccb/tip_0%d.ccbi", index + 1);
    eng::CCBAnimationManager* manager = nullptr;
    cEnterTipLayer* popup = dynamic_cast<cEnterTipLayer*>(
        readLayout(file, parent, "cNoticePopupLayer", cEnterTipLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cEnterTipLayer - %s does not give the popup", file);
        return nullptr;
    }
    // The popup holds its own reference to the manager from here until onExit or the destructor
    // drops it.
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

void cEnterTipLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    // The mark starts hidden and appears only when onNonToday is pressed.
    if (mAgree) mAgree->setVisible(false);
    // Runs on each entry, so a popup that is removed and added again advances the index twice.
    g_Setting.increaseTip();
}

void cEnterTipLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cEnterTipLayer::onOk(eng::Ref*, unsigned int) {
    const bool running = runSequence(m_animationManager, "exit");
    g_SoundLobby.playBtn();
    // Without a running sequence completedAnimationSequenceNamed would not be called, and the
    // popup would stay up.
    if (!running) close(this);
}

// Stores nothing: the tip index moved on when the tip showed.
void cEnterTipLayer::onNonToday(eng::Ref*) {
    g_SoundLobby.playBtn();
    // Shown before the exit starts, so the mark can be seen while the sequence plays.
    if (mAgree) mAgree->setVisible(true);
    if (!runSequence(m_animationManager, "exit")) close(this);
}

void cEnterTipLayer::completedAnimationSequenceNamed(const char* name) {
    // The null test comes first because a std::string must not be built from a null pointer.
    // Sequences with other names end without effect.
    if (name && std::string(name) == "exit") close(this);
}

eng::SEL_MenuHandler cEnterTipLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // Menu items and controls have different handler signatures, so each kind has its own
    // resolver; onNonToday belongs to a menu item and onOk to a control.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNonToday", cEnterTipLayer::onNonToday);
    return nullptr;
}

eng::SEL_CCControlHandler cEnterTipLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                         const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cEnterTipLayer::onOk);
    return nullptr;
}

bool cEnterTipLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                               eng::Node* pNode) {
    if (pTarget == this && std::string(pMemberVariableName) == "mAgree")
        return bindMember(mAgree, pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}
