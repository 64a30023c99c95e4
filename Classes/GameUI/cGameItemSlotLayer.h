#pragma once
// The strip of the items and the pet in use, shown once at the round start. Built from
// "game_ccb/using_items.ccbi" or, with a pet, "game_ccb/using_items_pet.ccbi" (root class
// "cGameItemSlot"; its label mText and its pet time-bonus mark mTimeBonus are bound to the
// root). The item icons grow with the item screen.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
} // namespace eng

class cGameItemSlotLayer : public eng::Layer, public eng::CCBMemberVariableAssigner {
public:
    static cGameItemSlotLayer* create();
    ~cGameItemSlotLayer() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setPetId(int code) { m_petId = code; }
    int getPetId() const { return m_petId; }
    void setText(const std::string& text);
    std::string getText() const;
    // Runs the strip's timeline of that name (when it has one).
    void setAni(const char* name);
    // The pet's time-bonus mark.
    void showTimeBonus();
    bool isTimeBonusShown() const { return m_timeBonusShown; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cGameItemSlotLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::LabelTTF* mText = nullptr;
    eng::Node* mTimeBonus = nullptr;
    std::string m_text;
    int m_petId = 0;
    bool m_timeBonusShown = false;
};

class cGameItemSlotLayerBuilderLoader : public eng::CustomLayerLoader<cGameItemSlotLayer> {
public:
    static cGameItemSlotLayerBuilderLoader* loader();
};
