#pragma once
// The care state handed to the care scene when it opens: copied, never shared. All times are
// device times in seconds; 0 means none.
#include <cstdint>

struct sCAREDATA {
    uint32_t bonusValue = 0;
    uint32_t bonusTime = 0;
    uint32_t love = 0;
    uint32_t food = 0;
    uint32_t clean = 0;
    uint32_t lastActTime = 0;
    uint32_t nextActTime[5] = {0, 0, 0, 0, 0};   // by act group

    void clear() { *this = sCAREDATA(); }
};
