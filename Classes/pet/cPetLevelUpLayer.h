#pragma once
// The pet level-up result ("lb_ccb/pet_levelup.ccbi"): an owned pet that has just gained a level,
// with its level before and now and the coins a full charge gives at each. Touches are off from
// its entry until its opening sequence ends (then the burst "result_ccb/squib.ccbi" joins it);
// the fanfare plays on entry, also for a serial the account does not hold, whose level and coin
// labels stay as the layout has them. A level without a charge entry leaves its coin label too.
//
// Reuse: show(owner, serial) gives it unattached; add it to a layer (the lobby's current main
// layer) or queue it after a round (cGameUILayer::storePopup).
#include "Classes/pet/cPetResultPopup.h"

class cPetLevelUpLayer : public cPetResultPopup {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_levelup.ccbi";
    static constexpr const char* kBurst = "result_ccb/squib.ccbi";

    static cPetLevelUpLayer* show(eng::Node* owner, uint32_t serial);
    static cPetLevelUpLayer* create();
    ~cPetLevelUpLayer() override;

    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "cPetLevelUpLayer"; }

    eng::LabelBMFont* getLevelPre() const { return mLevelPre; }
    eng::LabelBMFont* getLevelCur() const { return mLevelCur; }
    eng::LabelBMFont* getMaxCoinPre() const { return mMaxCoinPre; }
    eng::LabelBMFont* getMaxCoinCur() const { return mMaxCoinCur; }

protected:
    void onOpened() override;
    bool assignOwnMember(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;

private:
    void fillLevels();

    eng::LabelBMFont* mLevelPre = nullptr;
    eng::LabelBMFont* mLevelCur = nullptr;
    eng::LabelBMFont* mMaxCoinPre = nullptr;
    eng::LabelBMFont* mMaxCoinCur = nullptr;
};

class cPetLevelUpLayerLoader : public eng::CustomLayerLoader<cPetLevelUpLayer> {
public:
    static cPetLevelUpLayerLoader* loader();
};
