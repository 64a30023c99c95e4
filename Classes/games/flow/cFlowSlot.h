#pragma once
// One cell of a flow-puzzle board. An end cell carries a cat of its colour and the cat's effect;
// every cell can show a coloured background under a link and answers the drag's hit tests.
// A cell is made once for its kind (a colour type 0-6, or -1 for a plain cell) and reused from
// board to board through cFlowBlockPool.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}
class cFlowEffect;
struct sFlowNote;

class cFlowSlot : public eng::Layer {
public:
    static cFlowSlot* create();
    ~cFlowSlot() override;

    // Once, by the pool: the cat and its effect for a colour type; nothing for -1.
    void Init(int type);
    // Each time the cell is placed on a board.
    void Init(int index, const sFlowNote* note);
    // 0 idle, 1 right, 2 miss, 3 touch (end cells only).
    void SetAni(int n);
    void Success();
    void Fail() { SetAni(2); }
    void ShowBg(int type);
    void HideBg();

    // Hit tests in the board's points; the top and bottom rows reach 50 points off the board.
    bool IsIn(const eng::Point& point) const;
    bool IsInSegment(const eng::Point& from, const eng::Point& to) const;

    bool IsBlock() const;
    const sFlowNote* GetNote() const { return m_note; }
    int GetIndex() const { return m_index; }
    int GetKind() const { return m_kind; }
    bool IsGetPoint() const { return m_pointGot; }
    void SetPointGet() { m_pointGot = true; }

    const char* lastAni() const { return m_lastAni; }
    eng::Sprite* getBoxSprite() const { return m_boxSprite; }
    cFlowEffect* getEffect() const { return m_effect; }
    const char* getClassName() const override { return "cFlowSlot"; }

    // The rectangle of IsIn (inset 1) or IsInSegment (inset 4), as (left, bottom, width, height).
    eng::Rect hitRect(int inset) const;

private:
    const sFlowNote* m_note = nullptr;
    sCCBINode m_cat;
    cFlowEffect* m_effect = nullptr;
    eng::Sprite* m_boxSprite = nullptr;
    bool m_pointGot = false;
    int m_index = 0;
    int m_kind = -1;
    const char* m_lastAni = "";
};
