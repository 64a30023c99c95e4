#pragma once
// The pet book ("lb_ccb/pet_book.ccbi"): every catalogue pet on two scrolling pages, by grade
// (page 0) and by effect (page 1), registered pets plain and the others under a cover; a pet
// opens the pet info popup in catalogue mode. It enters on page 1 once its entry timeline ends.
// A draw made above it ("petstateModify") rebuilds both pages when it is on top again.
//
// The layout's custom class is read under the name "cChallengeLayer" (the friend challenge popup
// uses that name for its own loader), so every load registers this loader in a fresh library.
//
// Reuse: load(owner), add it to the lobby's current main layer.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ui/ScrollView.h"

#include <cstddef>
#include <string>

namespace eng {
class LabelTTF;
}

class cPetBookPopupContent;

class cPetBookPopupLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate,
                           public eng::ScrollViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_book.ccbi";
    static constexpr const char* kLoaderName = "cChallengeLayer";
    static constexpr int kPageCount = 2;
    static constexpr float kViewWidth = 420, kViewHeight = 493, kViewX = 30, kViewY = 105;

    struct sData {
        int grade;
        int petIndex;
        bool registered;
        std::string name;
        int effectCategory;
        sData(int g, int index, bool reg, const std::string& n, int category)
            : grade(g), petIndex(index), registered(reg), name(n), effectCategory(category) {}
        // Registered first, then the higher grade, then the name in byte order.
        bool operator<(const sData& o) const;
    };

    static cPetBookPopupLayer* load(eng::Ref* owner);
    static cPetBookPopupLayer* create();
    cPetBookPopupLayer() = default;
    ~cPetBookPopupLayer() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);

    void activateCategory(int page);
    // Builds both pages' contents afresh.
    void refreshContent();
    // The frames behind the opening timeline: the page shown first, then the other, a few of
    // a page's headings and cells a frame. Whatever is missing when a page is shown is built then.
    void buildPagesAhead(float dt);
    static constexpr size_t kItemsAheadPerFrame = 5;
    // The page's content with all its headings and cells.
    bool hasPageContent(int page) const;
    void onActive() override;
    void onPetStateModify(eng::Ref* sender);
    void onBack(eng::Ref* sender, unsigned int event);
    void onChange(eng::Ref* sender, unsigned int event);

    int getPage() const { return mPage; }
    eng::ScrollView* getScrollView(int page) const { return (page == 0 || page == 1) ? mScroll[page] : nullptr; }

    void onEnter() override;
    void onExit() override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cPetBookPopupLayer"; }

private:
    void scrollToTop(int page);
    void buildPage(int page);
    cPetBookPopupContent* startPage(int page);
    cPetBookPopupContent* pageContent(int page) const;
    void buildMissingPages();

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    eng::LabelTTF* mChangeText = nullptr;
    eng::LabelTTF* mChangeTextUnder = nullptr;
    eng::Node* mChangeFunction = nullptr;
    eng::Node* mChangeGrade = nullptr;
    eng::ScrollView* mScroll[kPageCount] = {nullptr, nullptr};   // children of the popup
    int mPage = 1;
    bool mClosing = false;
};

class cPetBookPopupLayerBuilderLoader : public eng::CustomLayerLoader<cPetBookPopupLayer> {
public:
    static cPetBookPopupLayerBuilderLoader* loader();
};
