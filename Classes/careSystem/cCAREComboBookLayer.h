#pragma once
// The combo book, read from "care_ccb/care_combo_book.ccbi": every care combo of the table in four
// categories by act count, in a recycling list (see cCAREComboBookScrollLayer). A succeeded combo
// opens its card when tapped. When the account says every combo is complete, the book first plays
// the all-complete overlay and then opens the reward popup, whose opening ends that state.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ui/ScrollView.h"

class CARELayer;
class cCAREComboBookScrollLayer;

class cCAREComboBookLayer : public cPopupLayer,
                            public eng::CCBMemberVariableAssigner,
                            public eng::CCBSelectorResolver,
                            public eng::CCBAnimationManagerDelegate,
                            public eng::ScrollViewDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_combo_book.ccbi";
    static constexpr const char* kAllCompleteLayout = "care_ccb/care_combo_complete.ccbi";
    static constexpr float kRewardDelay = 2.5f;

    // The scroll tracker: which row position the ring of cells has reached.
    struct sRePosition {
        float lastOffset = 0;    // 0: no callback yet
        int ringRow = -1;        // the cell row moved last
        int lastLine = 0;        // the last row position backed by cells
        int lastDirection = 0;   // 0 none, 1 towards the end, 2 towards the start
    };

    static cCAREComboBookLayer* create();
    // Built unattached with owner as the file's owner; the caller adds it.
    static cCAREComboBookLayer* load(eng::Ref* owner);
    ~cCAREComboBookLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    void completedAnimationSequenceNamed(const char* name) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}

    void setCareLayer(CARELayer* layer) { m_playLayer = layer; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void showComboPopup(int comboNumber);
    bool getIsClearAct() const { return m_allClearShowing; }
    void setIsClearAct(bool on);
    void onBack(eng::Ref* sender, unsigned int event);
    // The scroll callback's work for a vertical offset (the view calls it through the delegate).
    void onScrolled(float y);
    void isMoveCellPosition(int direction);

    const sRePosition& getTracker() const { return m_tracker; }
    float getContentHeight() const { return m_contentHeight; }
    eng::ScrollView* getScrollView() const { return m_scrollView; }
    cCAREComboBookScrollLayer* getScrollLayer() const { return m_scrollLayer; }
    eng::Node* getAllCompleteOverlay() const { return m_allComplete.node; }
    const char* getClassName() const override { return "cCAREComboBookLayer"; }

private:
    cCAREComboBookLayer() = default;
    void createScrollView();
    void ClearEventCheck();
    void showRewardGetAni(float dt);
    void setScrollTouch(bool on);

    bool m_allClearShowing = false;
    float m_contentHeight = 0;
    CARELayer* m_playLayer = nullptr;   // not owned
    sCCBINode m_allComplete;
    eng::ScrollView* m_scrollView = nullptr;             // a child
    cCAREComboBookScrollLayer* m_scrollLayer = nullptr;  // the scroll view's container
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the book leaves
    sRePosition m_tracker;
    bool m_built = false;
    bool m_leaving = false;
};

class cCAREComboBookLayerBuilderLoader : public eng::CustomLayerLoader<cCAREComboBookLayer> {
public:
    static cCAREComboBookLayerBuilderLoader* loader();
};
