/*
 * Plays the introduction of the care tutorial as a series of timelines, one for each release of a
 * finger. load() builds the popup and stores name and callback, and onEnter() takes over touch
 * input and starts the first page. From then on ccTouchEnded() drives nextPage(), with m_page as
 * the only record of progress, until the step past the last page closes the popup and runs the
 * callback.
 */
#include "Classes/careSystem/cCareTutorialLayer.h"

#include "Classes/careSystem/CARETutorial.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstring>

cCareTutorialLayerBuilderLoader* cCareTutorialLayerBuilderLoader::loader() {
    auto* l = new cCareTutorialLayerBuilderLoader();
    l->autorelease();
    return l;
}

cCareTutorialLayer* cCareTutorialLayer::create() {
    auto* p = new cCareTutorialLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCareTutorialLayer::init() {
    return eng::Layer::init();
}

cCareTutorialLayer::~cCareTutorialLayer() {
    dropAnimationManager(m_animationManager, this);
    for (eng::LabelTTF* l : {mCharacterName, mTutorial1Txt, mTutorial2Txt})
        if (l) l->release();
}

cCareTutorialLayer* cCareTutorialLayer::load(eng::Ref* owner, const char* name, eng::Ref* target, eng::SEL_CallFunc method) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCareTutorialLayer*>(
        readLayout(kLayout, owner, "cCareTutorialLayer", cCareTutorialLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCareTutorialLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // The manager must be in place before the popup is put on stage, since onEnter() already runs
    // the first timeline through it.
    popup->setAnimationManager(manager);
    popup->setName(name);
    popup->m_target = target;
    popup->m_method = method;
    return popup;
}

void cCareTutorialLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

bool cCareTutorialLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterName", eng::LabelTTF*, mCharacterName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTutorial1Txt", eng::LabelTTF*, mTutorial1Txt);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTutorial2Txt", eng::LabelTTF*, mTutorial2Txt);
    return false;
}

void cCareTutorialLayer::setName(const char* name) {
    const std::string cat = name ? name : "";
    if (mCharacterName) mCharacterName->setString(cat);
    // Both texts are rewritten from what the labels hold now, so setName() is meant to run once on
    // a freshly read layout.
    for (eng::LabelTTF* label : {mTutorial1Txt, mTutorial2Txt})
        if (label) label->setString(careNameInText(label->getString(), cat));
}

void cCareTutorialLayer::onEnter() {
    cPopupLayer::onEnter();
    setTouchEnabled(true);
    registerWithTouchDispatcher();
    // Entering the stage starts over from the first page. Page 0 has no entry in nextPage()'s
    // table; its timeline is run right here.
    m_page = 0;
    runSequence(m_animationManager, "balloon_tutorial01");
}

void cCareTutorialLayer::onExit() {
    cPopupLayer::onExit();
    // Comes after the base class has left the stage; nextPage() has no manager of its own to work
    // with from here on.
    dropAnimationManager(m_animationManager, this);
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void cCareTutorialLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher* d = eng::Director::getInstance()->getTouchDispatcher();
    // Removing first keeps a single registration when this is called more than once; a second one
    // could turn two pages for one release.
    d->removeDelegate(this);
    d->addTargetedDelegate(this, 0, true);
}

bool cCareTutorialLayer::ccTouchBegan(eng::Touch*, eng::Event*) {
    // Claiming the touch is what makes its release arrive in ccTouchEnded(); returning false would
    // stop the pages from turning.
    return true;
}

void cCareTutorialLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    nextPage();
}

void cCareTutorialLayer::nextPage() {
    static const char* const kPages[] = {"balloon_tutorial02", "balloon_tutorial03", "balloon_tutorial04", "balloon_tutorial05"};
    if (m_closed) return;
    ++m_page;
    // The first release makes m_page 1 and runs kPages[0], "balloon_tutorial02"; the fourth makes
    // it 4 and runs kPages[3], "balloon_tutorial05". The fifth makes it 5 and falls through to the
    // close. kLastPage must therefore match the number of entries in kPages.
    if (m_page <= kLastPage) {
        runSequence(m_animationManager, kPages[m_page - 1]);
        return;
    }
    // A release after the last page must not call back twice while the close is under way.
    m_closed = true;
    eng::Ref* target = m_target;
    eng::SEL_CallFunc method = m_method;
    // Keeps the popup alive through close() and the callback, which is run last so that whatever
    // it opens comes after this popup has closed.
    retain();
    close(this);
    if (target && method) (target->*method)();
    release();
}
