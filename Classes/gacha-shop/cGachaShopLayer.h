#pragma once
// The intro of one gacha machine before a draw: the large machine picture, the key prize with
// its count (or an anniversary machine's draws left and opening state), a running event count,
// a strip of four prize pictures that moves one place left every second, the price, and the
// draw and close buttons. The draw opens cGachaOpenLayer when the player has the rubies, else
// offers the shop's ruby tab.
//
// The strip walks the machine's prizes in an order shuffled on entry, indexed by a counter
// shared by every intro and never reset, so a later intro goes on where the last one stopped.
#include "Classes/gacha-shop/cGachaPopupLayer.h"

#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
class SpriteFrame;
}

class cGachaShopLayer : public cGachaPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "lb_ccb/newgotcha_intro.ccbi";
    static constexpr int kStripSlots = 4;
    static constexpr float kStripInterval = 1.0f;

    static cGachaShopLayer* create();
    // Built unattached from the layout with parent as the file's owner, for the machine of that
    // name; the caller adds it to the current main layer. Null when the layout does not give it.
    static cGachaShopLayer* show(eng::Node* parent, const std::string& gachaName);
    ~cGachaShopLayer() override;
    bool init() override;

    void setGachaName(const std::string& name) { m_gachaName = name; }
    const std::string& getGachaName() const { return m_gachaName; }

    // One step of the prize strip (every second while on screen).
    void updateTime(float dt);
    // The picture for the strip's running index n (taken modulo the prize count), or nullptr.
    eng::SpriteFrame* getDisplayFrameFromIndex(int n) const;
    // The count lines of an anniversary machine and of a normal one.
    void setLimitText(uint32_t leftNumber, uint32_t nextTime);
    void setLimitText(const std::string& keyName, uint32_t limit, uint32_t totalLimit);
    void onRefreshLimit(eng::Ref* object);

    void onGacha(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);
    void openShop();

    const std::vector<int>& getItemKeys() const { return m_itemKeys; }
    eng::SpriteFrame* getStripFrame(int slot) const { return slot >= 0 && slot < kStripSlots ? m_itemFrames[slot] : nullptr; }
    static int getItemFrameCounter() { return s_itemFrameCounter; }

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cGachaShopLayer"; }

private:
    void fillLimitText();

    static int s_itemFrameCounter;

    eng::Node* mEventNode = nullptr;   // bound members: retained
    eng::LabelBMFont* mEventValueText = nullptr;
    eng::LabelTTF* mKeyLimitText = nullptr;
    eng::LabelTTF* mTotalLimitText = nullptr;
    eng::Sprite* mKeyItemImage = nullptr;
    eng::Sprite* mItemImage[kStripSlots] = {nullptr, nullptr, nullptr, nullptr};
    eng::Node* mAnniversaryNode = nullptr;
    eng::Node* mBaseNode = nullptr;
    eng::Sprite* mMachineImage = nullptr;
    eng::LabelTTF* mPrice = nullptr;
    eng::SpriteFrame* m_itemFrames[kStripSlots] = {nullptr, nullptr, nullptr, nullptr};   // retained
    std::vector<int> m_itemKeys;
    std::string m_gachaName;
};

class cGachaShopLayerLoader : public eng::CustomLayerLoader<cGachaShopLayer> {
public:
    static cGachaShopLayerLoader* loader();
};
