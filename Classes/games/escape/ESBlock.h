#pragma once
// A piece of the escape board: the red block, an obstacle, the hint block, or a hidden cell marker
// that gives the layer a cell's centre and maps points to cells. It shows one scene file, keeps
// its kind, its cell and the centre of its first cell, and answers the board's geometric
// questions.
//
// The node's position is the centre of the block's first cell (the leftmost cell of a horizontal
// block, the top cell of a vertical one); its rectangle for touches and overlaps is centred by a
// per-type offset that differs on the two boards (`level` is the fever level: 0 and 1 play the
// 4 x 4 board, every other value the 5 x 5 board) and sized by the content size the layer gives.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/node/Node.h"

#include <string>

class ESBlock : public eng::Node,
                public eng::CCBMemberVariableAssigner,
                public eng::CCBSelectorResolver,
                public eng::CCBAnimationManagerDelegate {
public:
    enum Type { kNone = 0, kRed = 1, kWide2 = 2, kWide3 = 3, kTall2 = 4, kTall3 = 5, kSingle = 6 };
    enum Ani {
        kAniWide = 0, kAniTall = 1, kAniRainbowStart = 2, kAniPlain = 3, kAniRainbowTouch = 4,
        kAniWideGone = 5, kAniTallGone = 6, kAniLeft = 7, kAniRight = 8, kAniUp = 9, kAniDown = 10, kAniTurbo = 11
    };
    static constexpr int kAnis = 12;
    // What index 1 (the vertical look) plays on a one-cell block.
    static constexpr const char* kOneCellSequence = "one_cell";
    static const char* aniName(int index);

    static ESBlock* create();
    ~ESBlock() override;
    bool init() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetCCBI(const std::string& name);
    const std::string& GetCCBI() const { return m_ccbiName; }
    // Any index is kept; those of the table play their sequence.
    void SetAni(int index);
    int GetAni() const { return m_ani; }
    void SetBlockType(int type) { m_blockType = type; }
    int GetBlockType() const { return m_blockType; }
    void SetBlockIndex(int index) { m_blockIndex = index; }
    int GetBlockIndex() const { return m_blockIndex; }
    void SetWide(bool wide) { m_wide = wide; }
    bool GetWide() const { return m_wide; }
    void SetFirBlockPos(const eng::Point& p) { m_firBlockPos = p; }
    const eng::Point& GetFirBlockPos() const { return m_firBlockPos; }
    // x the row, y the column.
    void SetIndex(const eng::Point& index);
    const eng::Point& GetIndex() const { return m_index; }
    int GetWidthIndex() const { return m_widthIndex; }
    int GetHeightIndex() const { return m_heightIndex; }
    // Gives the block's scene file back (the node's children go, the timeline manager is let go).
    void clearContent();

    // The centre offset of a type on a board; `overlap` picks the overlap test's column.
    static eng::Point offset(int type, int level, bool overlap);
    bool IsTouchIn(const eng::Point& p, int level) const;
    bool IsTouchInType(const eng::Point& p, int type, const eng::Size& size, int level) const;
    bool IsCheckRedLine(float y, int level) const;
    bool IsCheckRedLineRight(float x, float y, int level) const;

    std::string describe() const override;
    const char* getClassName() const override { return "ESBlock"; }

private:
    void releaseManager();

    int m_blockType = 0;
    int m_blockIndex = 0;
    sCCBINode m_ccbiNode;
    eng::Point m_firBlockPos;
    int m_widthIndex = 0;
    int m_heightIndex = 0;
    bool m_wide = false;
    std::string m_ccbiName;
    int m_ani = -1;
    eng::Point m_index;
};
