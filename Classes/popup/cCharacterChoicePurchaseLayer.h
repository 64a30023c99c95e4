#pragma once
// The character purchase page ("lb_ccb/shop_character_%03d.ccbi"), opened from a card that
// offers it. The page comes with the character purchase screens; until then none is made and
// the card's button does nothing.
#include <cstdint>

namespace eng {
class Node;
}
class cCharacterChoiceCell;

class cCharacterChoicePurchaseLayer {
public:
    // Built unattached and bound to the card; after its own purchase it lays the card out again
    // (onUpdate) and wears the character (onUse). nullptr while the page is not built.
    static eng::Node* show(eng::Node* /*parent*/, cCharacterChoiceCell* /*card*/, uint32_t /*code*/) { return nullptr; }
};
