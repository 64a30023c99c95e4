#pragma once
// The memory game's sequence table: "gamedata/seqmemory.csv", read byte by byte at the start of
// every round into six difficulty groups and a list of special sequences. Every record is
// followed by its half-turn mirror, each list is shuffled, and the sequences are dealt in turn.
//
// The reader never looks past the buffer it was given, drops the record under a marker of a
// group the table does not have ("7" to "9") together with its cells, and leaves out a last
// record that has fewer than sixteen cells. When the list asked for is empty the nearest group
// that has sequences stands in (the special list falls back to the level's group); with no
// sequence at all the deal is null.
#include <vector>

struct sSEQNote {
    static constexpr int kBoxes = 16;

    int noteCount = 0;            // boxes with a step above 0 and a kind other than 1
    int order[kBoxes] = {};       // show step of each box, 0 = stays closed
    int kind[kBoxes] = {};        // 0 real note, 1 fake (a dog), 2..9 a real note that opens as a dog
    bool shown[kBoxes] = {};

    void Clear();
    void Reset();
    // The first box, in index order, of the step not yet handed out: marked shown, its kind in
    // kindOut; -1 when there is none.
    int GetNote(int step, int& kindOut);
    // The record turned by half a turn: box i takes the cell of box 15 - i.
    sSEQNote mirrored() const;
};

class cSEQNoteMaker {
public:
    static constexpr int kGroups = 6;
    static constexpr const char* kFile = "gamedata/seqmemory.csv";

    // Rebuilds the table from the game-data archive's file (missing: every list empty).
    void load();
    // Rebuilds the table from bytes (the reader the archive path uses), then shuffles.
    void loadFromBytes(const unsigned char* data, unsigned long size);
    // Parses without shuffling: the lists in the file's order.
    void parse(const unsigned char* data, unsigned long size);

    sSEQNote* Get(int level);
    sSEQNote* GetSpecialPattern();

    int getTopGroup() const { return m_topGroup; }
    const std::vector<sSEQNote>& group(int g) const { return m_groups[g]; }
    const std::vector<sSEQNote>& special() const { return m_special; }
    bool empty() const;

private:
    void clear();
    void shuffle(std::vector<sSEQNote>& list);
    // The group itself when it has sequences, else the nearest one that has (lower first).
    int usableGroup(int g) const;
    static sSEQNote* next(std::vector<sSEQNote>& list, int& index);

    std::vector<sSEQNote> m_special;
    int m_specialIndex = 0;
    std::vector<sSEQNote> m_groups[kGroups];
    int m_groupIndex[kGroups] = {};
    int m_topGroup = 0;
};
