#pragma once
// The daily pick's result ("result_ccb/dailygotcha_congratulation.ccbi", root class
// "cDailyGochaResultLayer"): the gift the roll handed to the HUD (picture, name, background)
// and the congratulation text of the board's step, with a firework; OK runs "exit" and closes.
#include "Classes/GameUI/cDailyPickPopup.h"

#include "engine/ccb/NodeLoader.h"

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

class cDailyGochaResultLayer : public cDailyPickPopup {
public:
    static constexpr const char* kLayout = "result_ccb/dailygotcha_congratulation.ccbi";
    static constexpr const char* kFirework = "result_ccb/squib_pet_C.ccbi";

    static cDailyGochaResultLayer* create();
    // Unattached and autoreleased, or null when the scene file gives none.
    static cDailyGochaResultLayer* show(eng::Node* owner);
    ~cDailyGochaResultLayer() override;

    static std::string GetGiftStr(int gift) { return giftFrame(gift); }
    static std::string GetGiftNameStr(int gift) { return giftName(gift); }
    static int GetBgColor(int gift) { return giftColour(gift); }

    void onOk(eng::Ref* sender, unsigned int event);
    void RefreshImage();
    // Shows the background of the colour class 0 blue, 1 green, 2 red (-1: nothing changes).
    void SetBgColor(int colour);

    int getGift() const { return m_gift; }
    int getStep() const { return m_step; }
    eng::Sprite* getGiftSprite() const { return mGift; }
    eng::LabelTTF* getGiftName() const { return mGiftName; }
    eng::Sprite* getBg(int colour) const { return colour >= 0 && colour < 3 ? mGiftBg[colour] : nullptr; }
    eng::Node* getTextNode(int n) const { return n >= 1 && n <= 3 ? mTextNode[n - 1] : nullptr; }

    void onEnter() override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cDailyGochaResultLayer"; }

private:
    void releaseBound() override;
    void playSound_Result();
    void stopSound_Result();

    eng::Node* mTextNode[3] = {};
    eng::Sprite* mGiftBg[3] = {};   // by colour class
    eng::Sprite* mGift = nullptr;
    eng::LabelTTF* mGiftName = nullptr;
    unsigned m_resultSound = 0;
    int m_gift = 0;
    int m_step = 0;
};

class cDailyGochaResultLayerLoader : public eng::CustomLayerLoader<cDailyGochaResultLayer> {
public:
    static cDailyGochaResultLayerLoader* loader();
};
