#pragma once
// The draw result ("lb_ccb/pet_congratulation.ccbi"): the pet a draw has just given, with a
// congratulation line, a grade sound ("E_PET_%d_STAR", grade 4 as 3) on entry and a burst by
// grade ("result_ccb/squib_pet_%c.ccbi": A grade 1, B grade 2, C grades 3 and 4) once the
// opening ends. "onUse" puts the pet to use ("pet/select"; nothing for serial 0) and closes on
// success; "onOk" closes. Its close posts "changepet", which is what refreshes the lists behind.
// A serial without a catalogue record plays lobby effect 3 and gets no burst.
//
// Reuse: show(owner, serial) gives it unattached; add it to the lobby's current main layer.
#include "Classes/pet/cPetResultPopup.h"

class cPetGochaResultLayer : public cPetResultPopup {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_congratulation.ccbi";

    static cPetGochaResultLayer* show(eng::Node* owner, uint32_t serial);
    static cPetGochaResultLayer* create();
    ~cPetGochaResultLayer() override;

    // The grade's sound number (1 to 3) and burst letter ('A' to 'C').
    static int soundNumberForGrade(int grade);
    static char burstLetterForGrade(int grade);

    void playSound_Result(int grade);
    void onUse(eng::Ref* sender, unsigned int event);
    void onUseN(eng::Node* node, void* data);

    void onEnter() override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cPetGochaResultLayer"; }

    eng::LabelTTF* getName2() const { return mName2; }

protected:
    void onOpened() override;
    void onClosed() override;
    bool assignOwnMember(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;

private:
    int mGrade = 0;   // of the catalogue record, 0 without one
    eng::LabelTTF* mNameShadow = nullptr;
    eng::LabelTTF* mName2 = nullptr;
    eng::LabelTTF* mDesc = nullptr;
    eng::LabelTTF* mPetMaxDesc = nullptr;
};

class cPetGochaResultLayerLoader : public eng::CustomLayerLoader<cPetGochaResultLayer> {
public:
    static cPetGochaResultLayerLoader* loader();
};
