/*
 * Holds the fixed name tables behind the static getters, which index them without a range check.
 */
#include "games/touch/cmResources.h"

namespace {
const char* const kFiles[] = {"bg/touchzunk_bg.jpg", "footprint.png"};
const char* const kBgm[] = {"BGM_Rush"};
// The order must match the Effect enum: kPangFever is 12, so "Pang-fever" sits at position 12.
const char* const kEffects[cmResources::kEffectCount] = {
    "E_READY", "E_GO",    "E_STONE", "E_MISS",     "Pang-01",       "Pang-02",       "Pang-03",    "Pang-04",
    "Pang-05", "Pang-06", "Pang-07", "Pang-08",    "Pang-fever",    "Pang-fever_02", "Pang-fever_03",
    "E_GAMEOVER", "E_LAST_COUNT", "E_TOUCH"};
} // namespace

const char* cmResources::get(int index) { return kFiles[index]; }
const char* cmResources::getBgm(int index) { return kBgm[index]; }
const char* const* cmResources::getEffect() { return kEffects; }
