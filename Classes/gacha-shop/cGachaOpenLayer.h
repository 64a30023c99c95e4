#pragma once
// The draw popup of one gacha machine. Five capsules are offered; the one the player taps sends
// "gacha", the server draws the prize, and the chosen capsule opens on it while the other four
// open on other prizes of the machine, filled by per-group quotas (groups 1-3 once, group 4
// twice) from a shuffled list of the machine's prizes. At 1.5 s the result timeline runs, at
// 3.0 s the firework and, when the prize went to the inbox, a notice. The player may then draw
// again at the repeat price or close.
//
// Only the first draw-again switches the request to the repeat price ("again"); it stays on
// for the rest of the popup's life.
#include "Classes/gacha-shop/cGachaPopupLayer.h"

#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>

namespace eng {
class LabelTTF;
class Sprite;
}
class cGachaCapsule;

class cGachaOpenLayer : public cGachaPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "lb_ccb/newgotcha_result.ccbi";
    static constexpr const char* kSquibLayout = "lb_ccb/newgotcha_squib.ccbi";
    static constexpr int kCapsules = 5;
    static constexpr int kGroups = 4;
    static constexpr float kMoveDelay = 1.5f;
    static constexpr float kResultDelay = 3.0f;
    static constexpr float kSubFadeDelay = 0.5f;

    static cGachaOpenLayer* create();
    // Built unattached from the layout with parent as the file's owner; the caller adds it to
    // the current main layer. Null when the layout does not give it.
    static cGachaOpenLayer* show(eng::Node* parent, const std::string& gachaName);
    static cGachaOpenLayer* show(eng::Node* parent, bool hasUnread, const std::string& gachaName, uint32_t itemIdx,
                                 uint32_t index);
    ~cGachaOpenLayer() override;
    bool init() override;

    void setGachaName(const std::string& name) { m_gachaName = name; }
    void setData(bool hasUnread, const std::string& gachaName, uint32_t itemIdx, uint32_t index);

    // A capsule was chosen: the draw request.
    void setSelect(int index);
    void requestGacha();
    void requestGachaN(eng::Node* node, void* data);
    // Every capsule back to idle and selectable; with loop the layer's "loop" timeline runs.
    void refreshGacha(bool loop);
    // The reveal of the drawn prize on capsule selected and of other prizes on the rest.
    void openGacha(int selected);
    void scheduleMove(float dt);
    void scheduleResult(float dt);

    void onAgain(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);
    void openShop();

    cGachaCapsule* getCapsule(int i) const { return i >= 0 && i < kCapsules ? m_capsules[i] : nullptr; }
    eng::Node* getSquibNode() const { return m_squibNode; }
    bool isAgain() const { return m_isAgain; }
    bool isRequesting() const { return m_requesting; }
    uint32_t getItemIdx() const { return m_itemIdx; }
    uint32_t getReferIndex() const { return m_referIndex; }

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cGachaOpenLayer"; }

private:
    eng::LabelTTF* mItemText1 = nullptr;   // bound members: retained
    eng::LabelTTF* mItemText2 = nullptr;
    eng::Sprite* mItemImage1 = nullptr;
    eng::Sprite* mItemImage2 = nullptr;
    eng::Node* mCapsuleNode[kCapsules] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::Node* mAgainButtonNode = nullptr;
    eng::Node* mOnceButtonNode = nullptr;
    eng::LabelTTF* mPrice = nullptr;
    eng::LabelTTF* mPriceAgain = nullptr;
    cGachaCapsule* m_capsules[kCapsules] = {nullptr, nullptr, nullptr, nullptr, nullptr};   // retained
    eng::Node* m_squibNode = nullptr;   // a child while shown
    int m_select = 0;
    bool m_isAgain = false;
    bool m_requesting = false;
    std::string m_gachaName;
    uint32_t m_itemIdx = 0;
    uint32_t m_referIndex = 0;
    bool m_hasUnread = false;
};

class cGachaOpenLayerLoader : public eng::CustomLayerLoader<cGachaOpenLayer> {
public:
    static cGachaOpenLayerLoader* loader();
};
