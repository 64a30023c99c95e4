// The swap a scripted player drags along, placed only when the host asks for it
// (eng::HostAim): the round never searches for a swap for it. With no swap to offer both hooks
// name the bomb to tap (a press sets it off); with neither, or while the board moves, the hooks
// stay where they were: a drag along them is refused by the board like any other, so a
// scripted player never finds its aim missing. Every live cat or bomb is named by the cell it is
// bound for ("cell_13").
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/match3/cM32Block.h"
#include "Classes/games/match3/cM32Layer.h"

#include "host/native/engine/platform/HostAim.h"

#include <cstdio>
#include <utility>

namespace {
constexpr int kFromTag = 0x4d3346, kToTag = 0x4d3354;   // the hooks among the layer's children

eng::Node* hook(eng::Node* layer, int tag, const char* name) {
    eng::Node* node = layer->getChildByTag(tag);
    if (!node) {
        node = eng::Node::create();
        node->setName(name);
        layer->addChild(node, 8, tag);
    }
    return node;
}
} // namespace

eng::Node* cM32Layer::aimForHost() {
    char name[16];
    for (cM32Block* block : mBlocks) {
        std::snprintf(name, sizeof name, "cell_%d", block->GetIndex());
        block->setName(name);
    }
    eng::Node* from = hook(this, kFromTag, "swap_from");
    eng::Node* to = hook(this, kToTag, "swap_to");
    if (IsGameOver() || isMoveY() || mShuffleCount >= 0 || !isTouchable()) return from;
    std::pair<int, int> swap = findLineSwap();
    if (swap.first < 0) swap.first = swap.second = getBombIndex();
    if (swap.first < 0) return from;
    from->setPosition(getBlockPos(swap.first));
    to->setPosition(getBlockPos(swap.second));
    return from;
}

void registerMatch3HostAim() {
    const auto aim = [](eng::Node* scene) {
        cM32Layer* board = eng::findFirst<cM32Layer>(scene);
        return board && board->aimForHost();
    };
    eng::HostAim::add("cM32Scene", aim);   // type 33
    eng::HostAim::add("cM3Scene", aim);    // the test scene type 11's round script starts
}
