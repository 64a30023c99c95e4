#include "Classes/pet/cPetBookPopupLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/pet/cPetBookPopupContent.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"

#include <cstring>

bool cPetBookPopupLayer::sData::operator<(const sData& o) const {
    if (registered != o.registered) return registered;
    if (grade != o.grade) return grade > o.grade;
    return name < o.name;
}

cPetBookPopupLayer* cPetBookPopupLayer::create() {
    auto* p = new cPetBookPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetBookPopupLayerBuilderLoader* cPetBookPopupLayerBuilderLoader::loader() {
    auto* l = new cPetBookPopupLayerBuilderLoader();
    l->autorelease();
    return l;
}

cPetBookPopupLayer::~cPetBookPopupLayer() {
    dropAnimationManager(mAnimationManager, this);
    eng::Ref* held[] = {mChangeText, mChangeTextUnder, mChangeFunction, mChangeGrade};
    for (eng::Ref* r : held)
        if (r) r->release();
}

cPetBookPopupLayer* cPetBookPopupLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetBookPopupLayer*>(
        readLayout(kLayout, owner, kLoaderName, cPetBookPopupLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cPetBookPopupLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cPetBookPopupLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

// --- pages ---

void cPetBookPopupLayer::scrollToTop(int page) {
    eng::ScrollView* view = getScrollView(page);
    auto* content = view ? dynamic_cast<cPetBookPopupContent*>(view->getContainer()) : nullptr;
    if (!content) return;
    // Past the top; the view clamps the offset to the top of the content.
    view->setContentOffset(eng::Point(0, static_cast<float>(-content->getOffset())), false);
}

void cPetBookPopupLayer::refreshContent() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    for (int i = 0; i < kPageCount; ++i) {
        if (!mScroll[i]) continue;
        cPetBookPopupContent* content = cPetBookPopupContent::create();
        if (!content) continue;
        content->createContent(i);
        mScroll[i]->setContainer(content);
        mScroll[i]->setContentSize(eng::Size(width, static_cast<float>(content->getOffset())));
        scrollToTop(i);
    }
}

void cPetBookPopupLayer::activateCategory(int page) {
    mPage = page;
    for (int i = 0; i < kPageCount; ++i)
        if (mScroll[i]) mScroll[i]->setVisible(i == page);
    scrollToTop(page);
    if (!mChangeText) return;
    const char* text = VUMPString::GetPetString(page == 0 ? 13 : 12);
    mChangeText->setString(text);
    if (mChangeTextUnder) mChangeTextUnder->setString(text);
}

void cPetBookPopupLayer::onChange(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    activateCategory(mPage == 0 ? 1 : 0);
}

void cPetBookPopupLayer::onBack(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mClosing) return;
    mClosing = true;
    for (eng::ScrollView* view : mScroll)
        if (view) view->setVisible(false);
    setTouchEnabled(false);
    if (!runSequence(mAnimationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cPetBookPopupLayer::onPetStateModify(eng::Ref*) { setCallbackActive(true); }

void cPetBookPopupLayer::onActive() {
    if (!IsCallbackActive()) return;
    refreshContent();
    activateCategory(mPage);
    setCallbackActive(false);
}

void cPetBookPopupLayer::scrollViewDidScroll(eng::ScrollView* view) {
    if (!view) return;
    if (auto* content = dynamic_cast<cPetBookPopupContent*>(view->getContainer()))
        content->visibleByViewOffset(view->getContentOffset());
}

// --- entering and leaving ---

void cPetBookPopupLayer::onEnter() {
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cPetBookPopupLayer::onPetStateModify),
                                                        "petstateModify", nullptr);
    mPage = 1;
    for (int i = 0; i < kPageCount; ++i) {
        if (mScroll[i]) continue;
        mScroll[i] = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight));
        if (!mScroll[i]) continue;
        mScroll[i]->setPosition(eng::Point(kViewX, kViewY));
        addChild(mScroll[i]);
        mScroll[i]->setDelegate(this);
        mScroll[i]->setDirection(eng::kScrollViewDirectionVertical);
        mScroll[i]->setTouchEnabled(true);
        mScroll[i]->setBounceable(false);
        mScroll[i]->setVisible(false);
    }
    refreshContent();
    cPopupLayer::onEnter();
    if (!runSequence(mAnimationManager, "Default Timeline")) activateCategory(1);
}

void cPetBookPopupLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, "petstateModify");
    dropAnimationManager(mAnimationManager, this);
    cPopupLayer::onExit();
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void cPetBookPopupLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        activateCategory(1);
    } else if (std::strcmp(name, "exit") == 0 && mClosing) {
        close(this);
    }
}

// --- binding ---

eng::SEL_CCControlHandler cPetBookPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPetBookPopupLayer::onBack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChange", cPetBookPopupLayer::onChange);
    return nullptr;
}

bool cPetBookPopupLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mChangeText", eng::LabelTTF*, mChangeText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mChangeTextUnder", eng::LabelTTF*, mChangeTextUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mChangeFunction", eng::Node*, mChangeFunction);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mChangeGrade", eng::Node*, mChangeGrade);
    return false;
}
