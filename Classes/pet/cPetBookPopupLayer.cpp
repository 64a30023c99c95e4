/*
 * Runs the pet book popup: two scroll views, each holding one page's content, filled a few items a
 * frame while the opening timeline plays. load makes the popup from its layout and hands it the
 * animation manager; onEnter creates the scroll views and starts the timeline, whose end shows
 * page 1 through activateCategory. That method first finishes whatever buildPagesAhead has not
 * built yet, so it does not depend on how far the frames got. Pet changes set a flag that onActive
 * turns into a rebuild, and onBack plays the exit timeline, whose end closes the popup.
 */
#include "Classes/pet/cPetBookPopupLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/pet/cPetBookPopupContent.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"

#include <cstdint>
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
    // onExit drops the manager too; this call covers a popup destroyed without having been on
    // screen.
    dropAnimationManager(mAnimationManager, this);
    eng::Ref* held[] = {mChangeText, mChangeTextUnder, mChangeFunction, mChangeGrade};
    for (eng::Ref* r : held)
        if (r) r->release();
}

cPetBookPopupLayer* cPetBookPopupLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetBookPopupLayer*>(
        readLayout(kLayout, owner, kLoaderName, cPetBookPopupLayerBuilderLoader::loader(), &manager));
    // The cast gives null both when the layout could not be read and when its root is of another
    // class.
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

cPetBookPopupContent* cPetBookPopupLayer::startPage(int page) {
    if (page < 0 || page >= kPageCount || !mScroll[page]) return nullptr;
    cPetBookPopupContent* content = cPetBookPopupContent::create();
    if (!content) return nullptr;
    // The layout is planned before the view gets the content, so the scroll size is right from the
    // start and stays the same while cells are added.
    content->beginContent(page);
    mScroll[page]->setContainer(content);
    mScroll[page]->setContentSize(
        eng::Size(eng::Director::getInstance()->getWinSize().width, static_cast<float>(content->getOffset())));
    return content;
}

void cPetBookPopupLayer::buildPage(int page) {
    if (cPetBookPopupContent* content = startPage(page)) {
        // SIZE_MAX lifts the limit, so the whole page is built in this one call.
        content->buildItems(SIZE_MAX);
        scrollToTop(page);
    }
}

cPetBookPopupContent* cPetBookPopupLayer::pageContent(int page) const {
    eng::ScrollView* view = getScrollView(page);
    return view ? dynamic_cast<cPetBookPopupContent*>(view->getContainer()) : nullptr;
}

bool cPetBookPopupLayer::hasPageContent(int page) const {
    cPetBookPopupContent* content = pageContent(page);
    // A page that was begun but still lacks cells counts as not there, which keeps buildPagesAhead
    // working on it.
    return content && content->isComplete();
}

void cPetBookPopupLayer::refreshContent() {
    // Both pages are built in full below, so the job that builds them frame by frame has nothing
    // left to do.
    unschedule(schedule_selector(cPetBookPopupLayer::buildPagesAhead));
    for (int i = 0; i < kPageCount; ++i) buildPage(i);
}

void cPetBookPopupLayer::buildMissingPages() {
    unschedule(schedule_selector(cPetBookPopupLayer::buildPagesAhead));
    for (int i = 0; i < kPageCount; ++i) {
        cPetBookPopupContent* content = pageContent(i);
        if (!content) {
            buildPage(i);
        } else if (!content->isComplete()) {
            // The cells built so far are kept and the rest added; buildPage would start over with
            // a new content.
            content->buildItems(SIZE_MAX);
            scrollToTop(i);
        }
    }
}

void cPetBookPopupLayer::buildPagesAhead(float) {
    // Page 1 comes first because the popup opens on it. A call works on one page and then returns:
    // a plan of 12 items takes three frames, with 5, 5 and 2 items, and the page is scrolled to
    // its top in the third.
    for (int page : {1, 0}) {
        if (hasPageContent(page) || !mScroll[page]) continue;
        cPetBookPopupContent* content = pageContent(page);
        if (!content) content = startPage(page);
        if (content && content->buildItems(kItemsAheadPerFrame)) scrollToTop(page);
        return;
    }
    // Reached once no page is left to build, either because it is complete or because it has no
    // scroll view.
    unschedule(schedule_selector(cPetBookPopupLayer::buildPagesAhead));
}

void cPetBookPopupLayer::activateCategory(int page) {
    // Both pages are completed here, not just the one asked for, so a later onChange finds the
    // other one ready.
    buildMissingPages();
    mPage = page;
    for (int i = 0; i < kPageCount; ++i)
        if (mScroll[i]) mScroll[i]->setVisible(i == page);
    // Switching pages does not keep the scroll position; the page shown starts at its top.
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
    // A second press during the exit timeline still plays the sound but stops here, so the
    // timeline is not started again.
    if (mClosing) return;
    mClosing = true;
    for (eng::ScrollView* view : mScroll)
        if (view) view->setVisible(false);
    setTouchEnabled(false);
    // If the timeline cannot start, nothing will report its end, so the end is reported by hand;
    // otherwise the popup would stay open with its pages hidden.
    if (!runSequence(mAnimationManager, "exit")) completedAnimationSequenceNamed("exit");
}

// The flag lets several changes made while another popup is on top end in a single rebuild.
void cPetBookPopupLayer::onPetStateModify(eng::Ref*) { setCallbackActive(true); }

void cPetBookPopupLayer::onActive() {
    if (!IsCallbackActive()) return;
    refreshContent();
    // refreshContent leaves mPage alone, so the player returns to the page that was open, scrolled
    // to its top.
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
        // A popup that enters again keeps its scroll views and whatever they contain.
        if (mScroll[i]) continue;
        mScroll[i] = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight));
        if (!mScroll[i]) continue;
        mScroll[i]->setPosition(eng::Point(kViewX, kViewY));
        addChild(mScroll[i]);
        mScroll[i]->setDelegate(this);
        mScroll[i]->setDirection(eng::kScrollViewDirectionVertical);
        mScroll[i]->setTouchEnabled(true);
        mScroll[i]->setBounceable(false);
        // Stays hidden until activateCategory picks the page to show.
        mScroll[i]->setVisible(false);
    }
    cPopupLayer::onEnter();
    // The pages' contents (a cell from its layout for every pet, twice) are built behind the
    // opening timeline, which hides the pages until its end.
    if (!runSequence(mAnimationManager, "Default Timeline"))
        activateCategory(1);
    else
        schedule(schedule_selector(cPetBookPopupLayer::buildPagesAhead), 0);
}

void cPetBookPopupLayer::onExit() {
    unschedule(schedule_selector(cPetBookPopupLayer::buildPagesAhead));
    // Undoes the addObserver of onEnter, so a popup that has left the screen gets no more notices.
    eng::NotificationCenter::getInstance()->removeObserver(this, "petstateModify");
    dropAnimationManager(mAnimationManager, this);
    cPopupLayer::onExit();
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void cPetBookPopupLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    // The opening timeline's end is what first shows a page. The end of "exit" closes the popup
    // only if onBack set mClosing.
    if (std::strcmp(name, "Default Timeline") == 0) {
        activateCategory(1);
    } else if (std::strcmp(name, "exit") == 0 && mClosing) {
        close(this);
    }
}

// --- binding ---

eng::SEL_CCControlHandler cPetBookPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The layout's "onOk" control is the one that closes the popup. These strings must match the
    // selector names stored in the layout.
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
