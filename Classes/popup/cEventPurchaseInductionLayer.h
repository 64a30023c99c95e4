#pragma once
// The lobby's purchase-offer popup: a limited package (an event character, or discounted ruby
// packs) with one or two buy buttons, the offer's end date, character previews and a check that
// hides the offer for the rest of the day. The lobby builds one per offer at entry and queues it.
//
// What an offer shows is decided by offerLayout() alone (no scene file read), so the offer
// table can be checked over account states without layouts. The buttons pay in three ways:
// coins or rubies with "buy", or a store purchase confirmed with "purchase" (special, no gift
// receiver). A confirmed store purchase is written to cShopPending before "purchase" goes out
// and crossed off by its answer, so a purchase the network loses is sent again at the next
// lobby entry; the store product is consumed only once the server has credited it (0 or 10).
//
// --- index ---
// construction, offer table, binding, display, buttons, buying, replies, gacha and help
#include "Classes/core/cPurchase.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cShopPending.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class Sprite;
}

class cEventPurchaseInductionLayer : public cPopupLayer,
                                     public eng::CCBMemberVariableAssigner,
                                     public eng::CCBSelectorResolver,
                                     public eng::CCBAnimationManagerDelegate,
                                     public cPurchaseObserver {
public:
    // The offer event type: 1..10 built in, 1001 and up defined by the server.
    typedef int eEVENTTYPE;
    static constexpr int kFirstServerType = 1001;
    static constexpr float kPurchaseHintDelay = 0.5f;

    // One purchasable slot; all zero or empty until filled.
    struct sItem {
        int eventType = 0;
        std::string productId;        // store product, "coin", "milk", or a gacha type name
        unsigned characterCode = 0;   // 0 for a currency pack
        int amount = 0;               // rubies of a discounted pack (55, 120, 400, 750)
        bool isEmpty() const { return eventType == 0 && productId.empty() && characterCode == 0 && amount == 0; }
    };

    // What one offer shows: its scene file and slots, whether its period is written, and the
    // event type whose catalogue gacha the gacha button opens (0 none).
    struct sOfferLayout {
        std::string file;
        sItem slots[2];
        bool writesPeriod = false;
        int gachaEventType = 0;
    };

    static cEventPurchaseInductionLayer* create();
    // The popup for the offer, unattached, or nullptr when it must not be shown. offer is the
    // server-defined offer record (required for types from 1001), or null.
    static cEventPurchaseInductionLayer* show(eng::Node* parent, eEVENTTYPE type, int sequence,
                                              const cAccount::sSpecialPurchase* offer);
    // False when the offer shows nothing for this account. A server-defined offer's scene file
    // must also exist in the localized folder (localizedFileExists), which show() checks.
    static bool offerLayout(eEVENTTYPE type, const cAccount::sSpecialPurchase* offer, sOfferLayout& out);
    static bool localizedFileExists(const std::string& name);
    // The period text of the offer's end, as the attendance boards write it ("" for an end without a day).
    static std::string periodText(const cAccount::sSpecialPurchase& offer);
    // A product that the store sells (not empty, not "coin", not "milk").
    static bool IsVaildSku(const std::string& productId);

    cEventPurchaseInductionLayer() = default;
    ~cEventPurchaseInductionLayer() override;

    // --- data ---
    void setItemData(int index, int eventType, unsigned characterCode, const std::string& productId, int amount);
    void setPeriod(const cAccount::sSpecialPurchase& offer);
    void SetGachaEventType(int type) { m_gachaEventType = type; }
    int getGachaEventType() const { return m_gachaEventType; }
    const sItem* getSelectedItem() const;
    const sItem& getItem(int index) const { return m_items[index == 1 ? 1 : 0]; }
    int getEventType() const;
    int getSequence() const { return m_sequence; }
    int getSelectedIndex() const { return m_selectedIndex; }
    const std::string& getPurchaseError() const { return m_purchaseError; }

    // --- buttons ---
    void onBuyJuli(eng::Ref* sender, unsigned int event);
    void onBuyItem2(eng::Ref* sender, unsigned int event);
    void onBuy55(eng::Ref* sender, unsigned int event);
    void onBuy400(eng::Ref* sender, unsigned int event);
    void onGacha(eng::Ref* sender, unsigned int event);
    void onHelp(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);
    void onAgree(eng::Ref* sender);
    void closeSequence();

    // --- buying ---
    void onBuyItem(int slot);
    void onBuyDefault();
    void onBuyOk();
    void onOtherButton();
    void onMilkShopOk();
    void onCoinShopOk();
    void showPurchaseHint(float dt);

    // --- replies ---
    void onBuyN(eng::Node* node, void* data);
    void onUseN(eng::Node* node, void* data);
    void requestGachaInfoN(eng::Node* node, void* data);
    void useCharacter(unsigned code);

    void onBuy(const sPurchaseArg& result) override;
    void onConsume(const sPurchaseArg&) override {}

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cEventPurchaseInductionLayer"; }

private:
    void select(int slot);
    void askRubies(unsigned price, const std::string& name);
    void sendBuy();
    void loadCharacter(int slot);
    void unloadCharacter(int slot);
    void showAgree();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Node* m_characterNode[2] = {nullptr, nullptr};        // bound anchors, retained
    sCCBINode m_character[2];                                  // loaded previews
    sItem m_items[2];
    eng::Node* m_salePeriod = nullptr;                         // text labels, retained
    eng::Node* m_salePeriodOutline = nullptr;
    eng::Sprite* m_agree = nullptr;                            // retained
    int m_sequence = 0;
    int m_selectedIndex = 0;
    int m_gachaEventType = 0;
    std::string m_purchaseError;
    cShopPending::sRecord m_pending;                           // the last store confirmation
    bool m_confirming = false;                                 // "purchase" is out
    bool m_closing = false;
};

class cJuliPurchaseInductionLayerLoader : public eng::CustomLayerLoader<cEventPurchaseInductionLayer> {
public:
    static cJuliPurchaseInductionLayerLoader* loader();
};
