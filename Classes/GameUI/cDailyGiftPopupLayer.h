#pragma once
// The daily pick's step board ("result_ccb/dailygotcha_1.ccbi", root class
// "cDailyGiftPopupLayer"): the day's three gifts, the ones already taken, the one on offer now
// (the step, 1 to 3; 0 shows as 1, 4 shows all taken) and how many rounds away the later ones
// are. It takes touches itself: a touch on the gift on offer runs "exit" and closes it; a touch
// on another gift shows the hint bubble ("result_ccb/dailygotcha_hint.ccbi"). Gift boxes are
// centred on the window's centre plus the sprite's position, as wide and high as its unscaled
// content; edges count as inside and the lower-numbered gift wins where boxes overlap.
//
// The HUD queues the board only for a step from 0 to 3, so there is always a gift that closes it.
#include "Classes/GameUI/cDailyPickPopup.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/NodeLoader.h"

namespace eng {
class LabelTTF;
class Scale9Sprite;
class Sprite;
struct Point;
} // namespace eng

class cDailyGiftPopupLayer : public cDailyPickPopup {
public:
    static constexpr const char* kLayout = "result_ccb/dailygotcha_1.ccbi";
    static constexpr const char* kHintLayout = "result_ccb/dailygotcha_hint.ccbi";
    static constexpr int kHintLabelTag = 10000;
    static constexpr int kTextWait = 545, kTextTaken = 546, kTextLater = 547;

    static cDailyGiftPopupLayer* create();
    // Unattached and autoreleased, or null when the scene file gives none.
    static cDailyGiftPopupLayer* show(eng::Node* owner, int step);
    ~cDailyGiftPopupLayer() override;

    void SetStep(int step) { m_step = step; }
    int GetStep() const { return m_step; }
    // The point lies in gift's box (gift 0 to 2).
    bool IsTouchIn(const eng::Point& point, int gift) const;
    int getTouchedGift() const { return m_touchedGift; }
    eng::Sprite* getGift(int gift) const { return gift >= 0 && gift < 3 ? mGift[gift] : nullptr; }
    eng::Sprite* getTouchMark(int gift) const { return gift >= 0 && gift < 3 ? mGiftTouch[gift] : nullptr; }
    eng::Sprite* getClearMark(int gift) const { return gift >= 0 && gift < 3 ? mGiftClear[gift] : nullptr; }
    eng::LabelTTF* getTimeLabel(int gift) const { return gift == 1 ? mGiftTime2 : gift == 2 ? mGiftTime3 : nullptr; }
    eng::Scale9Sprite* getTimeBg(int gift) const { return gift == 1 ? mGiftTimeBg2 : gift == 2 ? mGiftTimeBg3 : nullptr; }
    const sCCBINode& getHint() const { return m_hint; }
    eng::LabelTTF* getHintLabel() const { return m_hintLabel; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cDailyGiftPopupLayer"; }

private:
    void releaseBound() override;
    void showMarks();
    void showHint(const std::string& text);

    eng::Sprite* mGift[3] = {};
    eng::Sprite* mGiftTouch[3] = {};
    eng::Sprite* mGiftClear[3] = {};
    eng::LabelTTF* mGiftTime2 = nullptr;
    eng::LabelTTF* mGiftTime3 = nullptr;
    eng::Scale9Sprite* mGiftTimeBg2 = nullptr;
    eng::Scale9Sprite* mGiftTimeBg3 = nullptr;
    int m_step = 0;
    int m_touchedGift = -1;
    sCCBINode m_hint;
    eng::LabelTTF* m_hintLabel = nullptr;   // inside the hint, which holds it
};

class cDailyGiftPopupLayerLoader : public eng::CustomLayerLoader<cDailyGiftPopupLayer> {
public:
    static cDailyGiftPopupLayerLoader* loader();
};
