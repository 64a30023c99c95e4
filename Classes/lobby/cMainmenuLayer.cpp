#include "Classes/lobby/cMainmenuLayer.h"

#include "Classes/core/VUMPString.h"

int cMainmenuLayer::mGameType = 16;
cMainmenuLayer* g_MainmenuLayer = nullptr;

namespace {
// UI text numbers of the names of game types 1 to 40.
const int kGameNameStrings[40] = {
    110, 111, 112, 113, 114, 116, 115, 214, 120, 232,   //  1-10
    121, 241, 247, 248, 251, 265, 337, 338, 351, 353,   // 11-20
    354, 373, 377, 383, 392, 401, 409, 414, 416, 426,   // 21-30
    458, 460, 468, 490, 510, 524, 536, 543, 564, 612,   // 31-40
};
} // namespace

int cMainmenuLayer::getGameNameString(int type) {
    if (type < 1 || type > 40) return -1;
    return kGameNameStrings[type - 1];
}

std::string cMainmenuLayer::getGameName(int type) {
    int n = getGameNameString(type);
    if (n < 0) return std::string();
    const char* text = VUMPString::Get(n);
    return text ? text : std::string();
}
