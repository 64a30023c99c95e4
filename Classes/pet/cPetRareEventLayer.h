#pragma once
// The premium pet pick-up popup ("lb_ccb/pet_popup.ccbi"): when the pick-up ends, and a way to
// my pets, which it puts at the front of the main menu's popup queue so it shows as soon as this
// one has closed.
//
// The period is text 519 filled with the month (a number, or in locale 3 its name from text
// 518), the day, the weekday name from text 517, the hour and the minute. The month and weekday
// are clamped into their lists; a name list shorter than the index gives an empty name; text
// 519 goes through the checked formatter, so a text whose conversions do not match the five
// values shows as it stands.
//
// Reuse: show(owner), unattached; the main menu queues it, the ranking panel opens it at once.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

class VUMPTime;

class cPetRareEventLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_popup.ccbi";

    static cPetRareEventLayer* show(eng::Node* owner);
    static cPetRareEventLayer* create();
    ~cPetRareEventLayer() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);

    // The period text for an end date and weekday, the date as the player's language writes one
    // (cLocaleFormat::dateTime); pet text 19 (the pick-up is not running) for an end date without
    // its day, as no event data leaves it.
    static std::string periodText(const VUMPTime& end, int weekday);
    void setPeriodTime();
    eng::LabelTTF* getPeriodLabel() const { return mPeriodText; }

    void onClose(eng::Ref* sender, unsigned int event);
    void onPet(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cPetRareEventLayer"; }

private:
    void leave();

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    eng::LabelTTF* mPeriodText = nullptr;                    // retained
    bool mClosing = false;
};

class cPetRareEventLayerLoader : public eng::CustomLayerLoader<cPetRareEventLayer> {
public:
    static cPetRareEventLayerLoader* loader();
};
