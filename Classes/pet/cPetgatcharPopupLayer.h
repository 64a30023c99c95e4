#pragma once
// The pet gacha ("lb_ccb/pet_gotcha_rank.ccbi", loader name "mPetgatchaLayer"): one gacha kind
// of the catalogue, its candidates (the catalogue pets of the kind's grade range) shuffled on
// the seed seam and cycled three at a time every 0.5 s, and the draw: "pet/buy" with the kind's
// method and the draw count (plus the message serial for an inbox ticket), 0.8 s after the tap.
// The first draw costs the full price, every later one in the same popup the discounted price.
// A ticket draw checks no balance and closes the popup after it succeeds.
//
// Fewer than three candidates show only that many slots; with none nothing cycles. A kind
// outside the catalogue's kinds shows a toast on the tap and never draws.
//
// Reuse: show(owner, kind), add it to a lobby layer, then setEnterAni() once; setRoot(node) with
// the opener's root node and, from the inbox, setmessageLayer(inbox, message serial).
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <vector>

class cMessageLayer;

namespace eng {
class Sprite;
}

class cPetgatcharPopupLayer : public cPopupLayer,
                              public eng::CCBMemberVariableAssigner,
                              public eng::CCBSelectorResolver,
                              public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_gotcha_rank.ccbi";
    static constexpr int kSlotCount = 3;
    static constexpr float kCycleSeconds = 0.5f;
    static constexpr float kSendDelay = 0.8f;
    // Per slot: root, grade star, name, grade background.
    static const int kSlotTags[kSlotCount][4];

    struct sData {
        int grade = 0;
        int petIndex = 0;
    };

    static cPetgatcharPopupLayer* show(eng::Node* owner, int kind);
    static cPetgatcharPopupLayer* create();
    cPetgatcharPopupLayer();
    ~cPetgatcharPopupLayer() override;

    void setData(int kind);
    void setNode(eng::Node* node) { mNode = node; }
    void setRoot(eng::Node* node) { mRoot = node; }
    void setmessageLayer(cMessageLayer* inbox, uint32_t serial);
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setEnterAni();

    bool isDiscount() const { return mCount > 1; }
    bool isSpecial() const { return mRecord.title == 2; }
    bool isReady() const { return mReady; }
    int getCount() const { return mCount; }
    int getKind() const { return mKind; }
    uint32_t getTicketSerial() const { return mTicketSerial; }
    const std::vector<sData>& getCandidates() const { return mCandidates; }
    // The candidate each slot shows now (-1: the slot is hidden or has not shown one yet).
    int shownPetIndex(int slot) const;

    void onGotcha(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onBuyN(eng::Node* node, void* data);
    void changeCharacterNode(float dt);
    void delayPacketSend(float dt);
    void onCoinShopOK();
    void onMilkShopOk();
    void playSound_Select();
    void stopSound_Select();

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cPetgatcharPopupLayer"; }

private:
    struct Slot {
        eng::Node* root = nullptr;   // not retained: the layout holds them
        eng::Sprite* star = nullptr;
        eng::LabelTTF* name = nullptr;
        eng::Sprite* background = nullptr;
        int petIndex = -1;
    };

    eng::Node* tagged(int tag) const;
    void findSlots();
    void showTitle();
    void setText();
    void buildCandidates();

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    Slot mSlots[kSlotCount];
    eng::Sprite* mGrademin = nullptr;   // retained
    eng::Sprite* mGrademax = nullptr;   // retained
    eng::Node* mNode = nullptr;         // not owned: the popup itself
    eng::Node* mRoot = nullptr;         // not owned, not read
    int mCount = 1;
    bool mReady = false;
    bool mKindValid = false;
    int mPosition = 0;
    int mKind = 0;
    int mMaxPetCount = 0;
    uint32_t mTicketSerial = 0;
    cMessageLayer* mInbox = nullptr;   // retained while a ticket from it is drawn
    std::vector<sData> mCandidates;
    cPetData::gotchaRange mRecord;
    unsigned mSelectSound = 0;
    bool mClosing = false;
};

class cPetgatcharPopupLayerLoader : public eng::CustomLayerLoader<cPetgatcharPopupLayer> {
public:
    static cPetgatcharPopupLayerLoader* loader();
};
