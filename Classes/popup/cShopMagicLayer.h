#pragma once
// The item package shop: bundles of one round item for coins or rubies, on five tabs (game
// item, combo, shield, time, magic). Each tab lists the catalogue's packages of its item code;
// a buy button names a fixed package id, which is confirmed in a box and sent as "buyitem".
// The popup never buys at the store, so it is never a purchase observer.
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>

namespace eng {
class MenuItemImage;
}

class cShopMagicLayer : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate,
                        public cPurchaseObserver {
public:
    static constexpr const char* kLayout = "lb_ccb/shop_magic_item.ccbi";
    enum { kTabExItem = 0, kTabCombo, kTabShield, kTabTime, kTabMagic, kTabCount };
    static constexpr int kButtons = 5;
    static constexpr int kCountsTag = 1000;
    static constexpr int kPricesTag = 2000;

    // One tab's nodes, all retained.
    struct sNode {
        eng::Node* page = nullptr;
        eng::Node* textOn = nullptr;
        eng::Node* textOff = nullptr;
        eng::MenuItemImage* button = nullptr;
        void Destroy();
    };

    // The package id a tab's button n (0 to 4) buys; 0 off the table.
    static uint32_t packageIdOf(int tab, int button);

    static cShopMagicLayer* create();
    // Built unattached from the layout with owner as the file's owner, on the tab; root is the
    // parent of its message boxes. Null when the layout does not give the popup.
    static cShopMagicLayer* show(eng::Ref* owner, int tab, eng::Node* root);

    ~cShopMagicLayer() override;
    bool init() override;

    void setTap(int tab);
    int getTab() const { return m_tab; }
    const sNode& getTabNodes(int tab) const { return m_nodes[tab >= 0 && tab < kTabCount ? tab : 0]; }
    uint32_t getPendingPackage() const { return m_pendingPackage; }

    // Buying: the shortage box or the confirmation; nothing for a package the catalogue lacks.
    void buyPackage(uint32_t id);
    void sendBuyPackage();
    void onBuyPackageN(eng::Node* node, void* data);
    void onChargeMilk();
    void onChargeCoin();

    void onExItem(eng::Ref* sender);
    void onCombo(eng::Ref* sender);
    void onShield(eng::Ref* sender);
    void onTime(eng::Ref* sender);
    void onMagic(eng::Ref* sender);
    // The buy button n (0 to 4) of a tab.
    template <int Tab, int N>
    void onPackageButton(eng::Ref* sender, unsigned int event);
    void onShop(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cShopMagicLayer"; }

private:
    void fillLabels(int tab);

    sNode m_nodes[kTabCount];
    eng::Node* m_root = nullptr;                               // not owned
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    uint32_t m_pendingPackage = 0;
    int m_tab = 0;
    bool m_closing = false;
};

class cShopMagicLayerLoader : public eng::CustomLayerLoader<cShopMagicLayer> {
public:
    static cShopMagicLayerLoader* loader();
};
