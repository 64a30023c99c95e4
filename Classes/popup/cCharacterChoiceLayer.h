#pragma once
// The character choice popup. Only its list entry is declared so far: the item catalogue fills
// the list (cItemData::getCharacterList) and the popup sorts and shows it.
#include <cstdint>

namespace eng {
class Node;
}

class cCharacterChoiceLayer {
public:
    // The popup itself comes with the character screens; until then none is made.
    static eng::Node* show(eng::Node* /*parent*/, bool /*careMode*/) { return nullptr; }

    // One entry of the character list; copied by value, every field zero when built.
    struct sItem {
        uint32_t order = 0;       // display order from the catalogue
        uint32_t code = 0;        // character code
        bool isNew = false;
        bool isReserved = false;  // not set by the catalogue
        bool isOwned = false;
        bool isRecommend = false;
    };
};
