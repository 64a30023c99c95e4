#pragma once
// The one table of sprite-frame lookups that may find no frame by design. Every other lookup
// reports a missing frame ("[missing] frame F"), since a frame the code names is art a player
// should see; these few ask whether a picture is there and have a designed answer when it is not,
// named beside each. The missing-frame report, when switched on, names the probe too.
#include "engine/sprites/SpriteFrameCache.h"

namespace cFrameProbes {

enum eProbe {
    kCharacterIcon,    // cItemData::getCharacterIcon without the costume
    kPetTicketArt,     // cMessageLayer: the pet ticket's claim button
    kCareDirt,         // CAREPlayer: a cat part's dirty picture
    kProbeCount
};

const eng::FrameProbe& get(eProbe probe);

// The frame of that name through the probe: nullptr, unlogged, when no loaded sheet has it.
eng::SpriteFrame* find(const std::string& name, eProbe probe);

} // namespace cFrameProbes
