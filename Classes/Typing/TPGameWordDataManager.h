#pragma once
// The typing game's word list, one for the whole process (gameWordDataMgr_). It is read once
// from "gamedata/typing_pattern.json" and shuffled; from then on its order is the order in
// which the words of one length come round, across rounds: a served word moves to the back.
//
// Downloaded data is not trusted: a word the keyboard cannot lay out (none, more than five
// characters, a character that is not a text) is left out with a log line, and an empty list
// makes getRandomData return null, which the round takes as "no word".
#include <string>
#include <vector>

class TPGameWordData;

class TPGameWordDataManager {
public:
    static const char* getPatternName() { return "typing_pattern.json"; }

    TPGameWordDataManager() = default;
    ~TPGameWordDataManager() { destroy(); }
    TPGameWordDataManager(const TPGameWordDataManager&) = delete;
    TPGameWordDataManager& operator=(const TPGameWordDataManager&) = delete;

    // Fills and shuffles the list when it is empty (a missing or broken file leaves it empty,
    // to be tried again by the next round).
    void load();
    // The parser of load(), over a file's bytes; appends to an empty list only and returns the
    // number of words taken.
    size_t loadFromData(const char* data, size_t size);
    // The first word of that length, moved to the back; with none, the front word unmoved;
    // null when the list is empty.
    TPGameWordData* getRandomData(unsigned length);
    // Deletes every word and empties the list.
    void destroy();

    const std::vector<TPGameWordData*>& getList() const { return m_list; }

private:
    std::vector<TPGameWordData*> m_list;   // owned
};

extern TPGameWordDataManager gameWordDataMgr_;
