#pragma once
// A text notice of the "notification" reply on the title screen: the text scrolls vertically
// inside the box that the layout's mText gives (its size in the layout, its font and colour).
// Fourteen lines fit; every line feed beyond the fourteenth makes the scrollable area one line
// (font size + 2.9 points) taller.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ui/ScrollView.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cTitleNoticeText : public cPopupLayer,
                         public eng::ScrollViewDelegate,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kVisibleLines = 14;
    static constexpr int kSourceLine = 39;

    static cTitleNoticeText* create();
    // Unattached, from the localized title folder + "title_ccb/title_notice.ccbi" with parent as
    // owner, the text set; nullptr when the file does not give the popup, or gives it without its
    // text label or its OK (a notice nobody could read or close).
    static cTitleNoticeText* show(eng::Node* parent, const std::string& text);

    cTitleNoticeText();
    ~cTitleNoticeText() override;
    bool init() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    // Records the box (mText's size in the layout), then sets mText's text.
    void setText(const std::string& text);

    const eng::Size& getBoxSize() const { return m_boxSize; }
    float getExtraHeight() const { return m_extraHeight; }
    int getLineCount() const { return m_lineCount; }
    int getOverflowLineCount() const { return m_overflowLines; }
    eng::ScrollView* getScrollView() const { return m_scrollView; }
    eng::LabelTTF* getScrollLabel() const { return m_scrollLabel; }
    eng::Layer* getContainer() const { return m_container; }

    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cTitleNoticeText"; }

private:
    void buildScrollArea();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::LabelTTF* mText = nullptr;                            // retained
    eng::LabelTTF* m_scrollLabel = nullptr;                    // a child of the container
    eng::ScrollView* m_scrollView = nullptr;                   // a child of the popup
    eng::Size m_boxSize;
    float m_extraHeight = 0;
    int m_lineCount = 0;
    int m_visibleLines = kVisibleLines;
    int m_overflowLines = 0;
    int m_fontSize = 0;
    eng::Layer* m_container = nullptr;                         // the scroll view's container
    bool m_offered = false;
    bool m_okBound = false;   // the layout's OK named "onOk"
};

class cTitleNoticeTextLoader : public eng::CustomLayerLoader<cTitleNoticeText> {
public:
    static cTitleNoticeTextLoader* loader();
};
