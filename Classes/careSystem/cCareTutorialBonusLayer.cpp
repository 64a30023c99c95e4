/*
 * Shows the closing popup of the care tutorial with the cat's name written into it. show() reads
 * the layout, keeps its animation manager, fills in the name and stores the callback; adding the
 * popup to a parent is left to the caller. Both buttons pass through leave() and end in
 * completedAnimationSequenceNamed(), and they differ only in whether the callback survives until
 * then. m_closing makes later presses do nothing.
 */
#include "Classes/careSystem/cCareTutorialBonusLayer.h"

#include "Classes/careSystem/CARETutorial.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstring>

cCareTutorialBonusLayerLoader* cCareTutorialBonusLayerLoader::loader() {
    auto* l = new cCareTutorialBonusLayerLoader();
    l->autorelease();
    return l;
}

cCareTutorialBonusLayer* cCareTutorialBonusLayer::create() {
    auto* p = new cCareTutorialBonusLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCareTutorialBonusLayer::init() {
    return eng::Layer::init();
}

cCareTutorialBonusLayer::~cCareTutorialBonusLayer() {
    // Covers a popup that was built but never put on stage, for which onExit() does not run.
    dropAnimationManager(m_animationManager, this);
    for (eng::LabelTTF* l : {mCharacterName, mText})
        if (l) l->release();
}

cCareTutorialBonusLayer* cCareTutorialBonusLayer::show(eng::Ref* owner, const char* name, eng::Ref* target,
                                                       eng::SEL_CallFunc method) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCareTutorialBonusLayer*>(
        readLayout(kLayout, owner, "cCareTutorialBonusLayer", cCareTutorialBonusLayerLoader::loader(), &manager));
    // The cast also fails when the layout's root is some other class, so the caller must be ready
    // for a null result.
    if (!popup) {
        eng::log("[W] cCareTutorialBonusLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->setName(name);
    popup->m_target = target;
    popup->m_method = method;
    return popup;
}

void cCareTutorialBonusLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

bool cCareTutorialBonusLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterName", eng::LabelTTF*, mCharacterName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    return false;
}

eng::SEL_CCControlHandler cCareTutorialBonusLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCareTutorialBonusLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGame", cCareTutorialBonusLayer::onGame);
    return nullptr;
}

void cCareTutorialBonusLayer::setName(const char* name) {
    // A null name is taken as empty, since building a std::string from a null pointer is
    // undefined.
    const std::string cat = name ? name : "";
    if (mCharacterName) mCharacterName->setString(cat);
    // The label's present text is the input and is overwritten with the result, so a second call
    // would start from text that already had a name put in.
    if (mText) mText->setString(careNameInText(mText->getString(), cat));
}

void cCareTutorialBonusLayer::onEnter() {
    cPopupLayer::onEnter();
}

void cCareTutorialBonusLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Done on every way out, so touches are on once the popup has left the stage.
    setTouchDispatch(true);
}

void cCareTutorialBonusLayer::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // Without target and method the shared close below runs no callback, which is all that sets
    // this button apart from onGame().
    m_target = nullptr;
    m_method = nullptr;
    leave();
}

void cCareTutorialBonusLayer::onGame(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    leave();
}

void cCareTutorialBonusLayer::leave() {
    // Only the first press counts: the popup is already on its way out.
    if (!m_animationManager || m_animationManager->getSequenceId("exit") < 0) {
        // Reached when there is no "exit" timeline to wait for: the flag blocks further presses
        // and the end of the animation is reported by hand.
        m_closing = true;
        completedAnimationSequenceNamed("exit");
        return;
    }
    closeThroughExit(m_animationManager, m_closing);
}

void cCareTutorialBonusLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "exit") != 0) return;
    eng::Ref* target = m_target;
    eng::SEL_CallFunc method = m_method;
    // close() may drop the last reference, so the popup holds itself until the callback has
    // returned, and the callback is read from local copies made before the close.
    retain();
    close(this);
    if (target && method) (target->*method)();
    release();
}
