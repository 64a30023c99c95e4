#pragma once
// One cell of a connect-puzzle board: a picture tile, a bomb, a jam or an invisible empty cell.
// Built once for its kind and reused from board to board through cSzechwanBlockPool. The node's
// name is its picture ("block_07", "bomb", "jam", "empty") so a player script can aim by it.
#include "Classes/core/cCCBIDataManager.h"
#include "games/connect/cSzechwanTypes.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}
class cSzechwanEffect;

class cSzechwanBlock : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    struct sBlock {
        bool pass = true;      // routes may cross the cell
        bool partner = true;   // the joinable check found a partner
        int index = 0;
        eSZECHWAN_BLOCK_KIND kind = SZECHWAN_BLOCK_EMPTY;
    };
    static constexpr int kPictureTag = 10;

    static cSzechwanBlock* create();
    ~cSzechwanBlock() override;
    void onEnter() override;
    void onExit() override;

    void Init(eSZECHWAN_BLOCK_KIND kind);
    void Init(int cell, eSZECHWAN_BLOCK_KIND kind);
    void SetItemImage(eSZECHWAN_BLOCK_KIND kind);
    void SetAni(int number);
    void Success();
    void Fail() { SetAni(4); }
    bool onContainsPoint(const eng::Point& point) const;
    void onBreakSet() { m_block.partner = true; }
    void clearPartner() { m_block.partner = false; }
    void DestroyDelegate();
    void completedAnimationSequenceNamed(const char* name) override;

    bool GetPass() const { return m_block.pass; }
    eSZECHWAN_BLOCK_KIND GetType() const { return m_block.kind; }
    int GetIndex() const { return m_block.index; }
    void SetIndex(int cell) { m_block.index = cell; }
    bool hasPartner() const { return m_block.partner; }
    const char* lastAni() const { return m_lastAni; }
    const char* getClassName() const override { return "cSzechwanBlock"; }
    // Names the cell by its kind when the host asks (cSzechwanBlockHostAim.cpp; the round never
    // does): "block_07" for a picture tile, "bomb", "jam", "empty", for a scripted player.
    void aimForHost();

private:
    sBlock m_block;
    sCCBINode m_node;
    eng::Sprite* m_picture = nullptr;
    cSzechwanEffect* m_effect = nullptr;
    const char* m_lastAni = "";
};
