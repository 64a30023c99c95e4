/*
 * Registers named host actions that each open one popup on the current main layer. The actions
 * share openOnMainLayer, which finds the layer, lets the given builder make the popup and attaches
 * it. The layer is looked up when an action runs, not at registration, so registerHostPopups needs
 * no main layer yet.
 */
#include "Classes/popup/cHostPopups.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetBookPopupLayer.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/pet/cPetRareEventLayer.h"
#include "Classes/pet/cPetTutorialLayer.h"
#include "Classes/popup/cGiftTableLayer.h"
#include "Classes/popup/cPurchaseInductionLayer.h"
#include "Classes/popup/cShopMagicLayer.h"

#include "engine/node/Layer.h"
#include "engine/platform/HostActions.h"

#include <string>

namespace {

// Adds the popup to the current main layer; false without one or without the popup.
template <class Build>
bool openOnMainLayer(Build build) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return false;
    eng::Node* popup = build(main);
    if (!popup) return false;
    // The builder must hand over a popup that has no parent yet; the layer takes it here.
    main->addChild(popup);
    return true;
}

} // namespace

void registerHostPopups() {
    // The gift list offers the catalogue's first ruby pack at its store price.
    eng::HostActions::add("cGiftTableLayer", [] {
        // The explicit return type is needed: one path returns nullptr and the other a
        // cGiftTableLayer pointer, from which the compiler could not deduce a single type.
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            const cItemData::sItem* pack = g_itemdata.getItem_Milk(0);
            // Without a first pack there is nothing to offer, and the action ends with false.
            if (!pack) return nullptr;
            // The pack's value goes in twice, as the amount and as the text: a pack of 100 passes
            // 100 and "100".
            return cGiftTableLayer::show(main, pack->getValue(), pack->price[cItemData::kPriceWon], pack->getSku(),
                                         std::to_string(pack->getValue()));
        });
    });
    eng::HostActions::add("cShopMagicLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            return cShopMagicLayer::show(main, cShopMagicLayer::kTabExItem, main);
        });
    });
    eng::HostActions::add("cPurchaseInductionLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPurchaseInductionLayer::show(main); });
    });
    eng::HostActions::add("cPayUserPurchaseInductionLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPayUserPurchaseInductionLayer::show(main); });
    });
    eng::HostActions::add("cPetInventoryLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetInventoryLayer::show(main); });
    });
    eng::HostActions::add("cPetBookPopupLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetBookPopupLayer::load(main); });
    });
    eng::HostActions::add("cPetTutorialLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetTutorialLayer::load(main); });
    });
    eng::HostActions::add("cPetRareEventLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetRareEventLayer::show(main); });
    });
}
