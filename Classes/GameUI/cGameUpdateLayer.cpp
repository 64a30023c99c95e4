#include "Classes/GameUI/cGameUpdateLayer.h"

#include "Classes/core/VUMPString.h"

namespace {
// Entry n of the update table; out-of-range rows (and a negative type) read as empty.
std::string updateEntry(long long n) {
    if (n < 0 || n > 0x7fffffff) return std::string();
    const char* text = VUMPString::GetUpdateString(static_cast<int>(n));
    return text ? std::string(text) : std::string();
}
} // namespace

bool cGameUpdateLayer::IsUpdateExist(int gameType) {
    if (gameType > 40) return true;
    return !updateEntry(static_cast<long long>(gameType) * 5 + 2).empty();
}

std::string cGameUpdateLayer::GetUpdateTime(int gameType) {
    if (gameType > 40) return std::string();
    return updateEntry(static_cast<long long>(gameType) * 5);
}
