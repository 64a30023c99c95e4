#pragma once
// The daily pick's roll ("result_ccb/dailygotcha_2.ccbi", root class "cDailygatcharPopupLayer"):
// three slots that step through a fixed list of nine gifts, one window a second, until the pick
// button ("onGotcha") sends "pick". The server draws the gift and pays it; its reward record
// goes to the account, "loop_gotcha" plays, and when it ends the gift index goes to the HUD
// (ShowDailyGotch) and the roll closes. One "pick" is in flight at a time; a failed reply frees
// the button again. An index outside 1 to 8 still ends the roll (the result shows "ERROR").
#include "Classes/GameUI/cDailyPickPopup.h"

#include "engine/ccb/NodeLoader.h"

#include <vector>

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

class cDailygatcharPopupLayer : public cDailyPickPopup {
public:
    static constexpr const char* kLayout = "result_ccb/dailygotcha_2.ccbi";
    static constexpr int kSlots = 3;
    static constexpr int kListSize = 9;
    static const int kRollList[kListSize];
    static constexpr float kStepSeconds = 1.0f;

    static cDailygatcharPopupLayer* create();
    // Unattached and autoreleased, or null when the scene file gives none.
    static cDailygatcharPopupLayer* show(eng::Node* owner);
    ~cDailygatcharPopupLayer() override;

    static std::string GetGiftStr(int gift) { return giftFrame(gift); }
    static std::string GetGiftNameStr(int gift) { return giftName(gift); }
    static int GetBgColor(int gift) { return giftColour(gift); }

    void onGotcha(eng::Ref* sender, unsigned int event);
    void RequestGotcha();
    void ResponceGotchaN(eng::Node* node, void* data);
    void Update(float dt);
    // Shows the window of the current index in the three slots.
    void RefreshImage();
    // Slot 0 to 2 shows the background of the colour class (-1: nothing changes).
    void SetBgColor(int slot, int colour);

    int getWindow() const { return m_window; }
    int getGift() const { return m_gift; }
    bool isRequesting() const { return m_requesting; }
    eng::Sprite* getSlotSprite(int slot) const { return slot >= 0 && slot < kSlots ? mGift[slot] : nullptr; }
    eng::LabelTTF* getSlotName(int slot) const { return slot >= 0 && slot < kSlots ? mGiftName[slot] : nullptr; }
    // Background of a slot by colour class 0 blue, 1 green, 2 red.
    eng::Sprite* getSlotBg(int slot, int colour) const;

    void onEnter() override;
    void onExit() override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cDailygatcharPopupLayer"; }

private:
    void releaseBound() override;
    void playSound_Select();
    void stopSound_Select();

    eng::Sprite* mGiftBg[kSlots][3] = {};   // [slot][colour]
    eng::Sprite* mGift[kSlots] = {};
    eng::LabelTTF* mGiftName[kSlots] = {};
    unsigned m_selectSound = 0;
    std::vector<int> m_list;
    int m_window = 0;
    int m_gift = 0;
    bool m_requesting = false;
    bool m_rolling = false;
};

class cDailygatcharPopupLayerLoader : public eng::CustomLayerLoader<cDailygatcharPopupLayer> {
public:
    static cDailygatcharPopupLayerLoader* loader();
};
