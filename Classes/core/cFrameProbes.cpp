/*
 * Pairs each eProbe value with the name and fallback note of one optional sprite lookup, and hands
 * that record to the frame cache along with the frame name.
 */
#include "Classes/core/cFrameProbes.h"

namespace cFrameProbes {

namespace {
// By eProbe, in its order.
const eng::FrameProbe kProbes[kProbeCount] = {
    {"cItemData::getCharacterIcon",
     "a character whose small picture no loaded sheet holds shows character 9's picture instead"},
    {"cMessageLayer pet ticket",
     "a pet ticket can be claimed only where the draw's art came with the build; without it the "
     "row keeps its button unclaimable"},
    {"CAREPlayer dirt", "only some parts of a cat have a dirty picture; the others stay as they are when the cat is dirty"},
};
} // namespace

// The enum value is the index and is not range-checked, so kProbeCount must not be passed.
const eng::FrameProbe& get(eProbe probe) { return kProbes[probe]; }

eng::SpriteFrame* find(const std::string& name, eProbe probe) {
    return eng::SpriteFrameCache::getInstance()->probeSpriteFrame(name, get(probe));
}

} // namespace cFrameProbes
