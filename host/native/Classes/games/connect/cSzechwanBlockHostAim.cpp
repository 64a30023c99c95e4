// The connect board's cells named by what a player sees on them, only when the host asks
// (eng::HostAim): the round never runs any of this. The host's own look at a board (which tiles
// a line can join) reads the tiles by these names.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/connect/cSzechwanBlock.h"

#include "host/native/engine/platform/HostAim.h"

#include <cstdio>

void cSzechwanBlock::aimForHost() {
    const eSZECHWAN_BLOCK_KIND kind = m_block.kind;
    char name[16];
    if (kind == SZECHWAN_BLOCK_BOMB) std::snprintf(name, sizeof name, "bomb");
    else if (kind == SZECHWAN_BLOCK_JAM) std::snprintf(name, sizeof name, "jam");
    else if (kind == SZECHWAN_BLOCK_EMPTY) std::snprintf(name, sizeof name, "empty");
    else std::snprintf(name, sizeof name, "block_%02d", static_cast<int>(kind));
    if (getName() != name) setName(name);
}

void registerConnectHostAim() {
    eng::HostAim::add("cSzechwanScene", [](eng::Node* scene) {
        eng::aimEvery<cSzechwanBlock>(scene);
        return true;
    });
}
