/*
 * Searches the attached popups for an offer covering the node.
 */
#include "host/native/Classes/GameUI/cRoundOfferCover.h"

#include "Classes/GameUI/cRoundOfferLayer.h"

bool roundUnderOffer(const eng::Node* node) {
    // Popups of other kinds never count, even over the node.
    for (const cPopupLayer* popup : cPopupLayer::getAttachedPopups())
        if (dynamic_cast<const cRoundOfferLayer*>(popup) && popup->covers(node)) return true;
    return false;
}
