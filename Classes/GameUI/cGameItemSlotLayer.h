#pragma once
// The strip of the items and the pet in use, shown once at the round start. Built from
// "game_ccb/using_items.ccbi" or, with a pet, "game_ccb/using_items_pet.ccbi" (root class
// "cGameItemSlot"; sprites mSlot1..mSlot6 and, in the pet file, mPet, the holder mPetNode and
// the label mText, bound to the root; timelines "using_item1".."using_item6",
// "using_item_none" and the pet's "time_bonus"). Not a popup: it takes no touches.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <list>
#include <string>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
class Sprite;
} // namespace eng

class cGameItemSlotLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kSlotCount = 6;

    static cGameItemSlotLayer* create();
    ~cGameItemSlotLayer() override;

    // Kept (retained) until the strip leaves the scene.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    void setPetId(int code) { m_petId = code; }
    int getPetId() const { return m_petId; }
    void setText(const std::string& text);
    std::string getText() const;
    // Fills the icons from the checked item list and runs the entry timeline for the number
    // shown; the name is not used.
    void setAni(const char* name);
    // The icons shown by the last setAni.
    int getShownCount() const { return m_shown; }
    eng::Sprite* getSlot(int i) const { return i >= 0 && i < kSlotCount ? mSlot[i] : nullptr; }
    eng::Node* getPetNode() const { return mPetNode; }
    // The pet's time-bonus timeline.
    void showTimeBonus();
    bool isTimeBonusShown() const { return m_timeBonusShown; }

    // The item that checked code stands for in the strip: 300 and 301 are the magic item held.
    static uint32_t shownCode(uint32_t code);

    // Loads the pet into its holder now rather than when the strip enters (once either way).
    void preparePet();

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "cGameItemSlotLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::Sprite* mSlot[kSlotCount] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::Sprite* mPet = nullptr;
    eng::LabelTTF* mText = nullptr;
    eng::Node* mPetNode = nullptr;
    bool m_petLoaded = false;
    std::string m_text;
    int m_petId = 0;
    int m_shown = 0;
    bool m_timeBonusShown = false;
};

class cGameItemSlotLayerBuilderLoader : public eng::CustomLayerLoader<cGameItemSlotLayer> {
public:
    static cGameItemSlotLayerBuilderLoader* loader();
};
