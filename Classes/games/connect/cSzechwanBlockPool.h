#pragma once
// Free connect-puzzle tiles per kind, made at the round's start and reused from board to board.
// The pool keeps one reference to every tile it made.
#include "games/connect/cSzechwanTypes.h"

#include <cstddef>
#include <vector>

class cSzechwanBlock;

class cSzechwanBlockPool {
public:
    cSzechwanBlockPool() = default;
    virtual ~cSzechwanBlockPool();
    cSzechwanBlockPool(const cSzechwanBlockPool&) = delete;
    cSzechwanBlockPool& operator=(const cSzechwanBlockPool&) = delete;

    void MakePool();
    // Lets every block go: `later` (the round's exit) takes them out of play now and ends them a
    // few a frame from this frame's end on (cPoolRelease), otherwise at once.
    void ReleasePool(bool later);
    cSzechwanBlock* CreateBlock(eSZECHWAN_BLOCK_KIND kind);
    cSzechwanBlock* PopBlockPool(eSZECHWAN_BLOCK_KIND kind);
    void PushBlockPool(cSzechwanBlock* block);
    int createdCount() const { return static_cast<int>(m_all.size()); }

private:
    std::vector<cSzechwanBlock*> m_lists[18];
    std::vector<cSzechwanBlock*> m_emptyList;
    std::vector<cSzechwanBlock*> m_all;   // every tile made, one reference each
};
