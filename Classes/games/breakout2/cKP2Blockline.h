#pragma once
// One row of the breakout field: up to 9 cells pointing to blocks (not owned), and the row's
// number counted from the top. Rows alternate 9 and 8 cells; an 8-cell row is shifted right by
// half a block, so cell i of a 9-cell row touches cells i - 1 and i of the rows beside it.
// A line is a plain value kept in the game layer's std::list; its blocks point back to it.
class cKP2Ball;
class cKP2Block;

class cKP2Blockline {
public:
    static constexpr int kCells = 9;

    explicit cKP2Blockline(int line) : m_line(line) {}

    int Getline() const { return m_line; }
    int GetlineBlockCount() const { return m_count; }
    void SetlineBlockCount(int count) { m_count = count; }
    bool IsFullLine() const { return m_count == kCells; }
    void AddBlock(int index, cKP2Block* block);
    cKP2Block* GetBlock(int index) const;
    cKP2Block* GetLeftBlock(int index) const;
    cKP2Block* GetRightBlock(int index) const;
    bool IsEmpty() const;
    bool IsEmptyExceptAssist() const;

    void removeBlockbyIndex(int index);
    void removeBlockAll();

    void MoveDown();
    bool IsMoveDown() const;
    void Update(float dt);
    // The first block, in cell order, that the ball touched (destroyed or bounced), or null.
    cKP2Block* UpdateCollide(cKP2Ball* ball);

    void ClearLinked();
    void SetLinkedAll();
    void ExcuteUnLinked();
    void KillAssist();
    void NoGroup();
    void CheckGroup();
    bool IsBlockAllDead() const;

    cKP2Block* findBlock(int type) const;
    cKP2Block* getfrontBlock() const;

private:
    int m_line = 0;
    int m_count = 0;
    cKP2Block* m_blocks[kCells] = {};
};
