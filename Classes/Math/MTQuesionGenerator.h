#pragma once
// The math game's question pool, one for the whole process (questionGenerator_). It is read
// once from "gamedata/mathzunk_pattern.json" and shuffled; from then on its order is the order
// in which the questions of one level and kind come round, across rounds: a served question
// moves to the back. Each round starts the draw count and the answer-position memory again.
//
// Downloaded data is not trusted: a question that cannot be shown (see MTQuestion::set) is
// left out with a log line, and an empty pool makes get() return null, which the round takes
// as "no question".
#include "engine/platform/Random.h"

#include <string>
#include <vector>

class MTQuestion;

class MTQuesionGenerator {
public:
    // The member of the game-data archive the pool is read from.
    static const char* getPatternFile() { return "gamedata/mathzunk_pattern.json"; }
    // The key-plus level used when the file names none.
    static constexpr int kDefaultKeyPlusLevel = 1;

    MTQuesionGenerator() = default;
    ~MTQuesionGenerator() { destroy(); }
    MTQuesionGenerator(const MTQuesionGenerator&) = delete;
    MTQuesionGenerator& operator=(const MTQuesionGenerator&) = delete;

    // Resets the per-round memory; fills and shuffles the pool when it is empty (from the
    // archive; a missing or broken file leaves it empty, to be tried again next round).
    void load();
    // The parser of load(), over a file's bytes (tests and tools). Appends to an empty pool
    // only; returns the number of questions taken.
    size_t loadFromData(const char* data, size_t size);
    // The next question for the combo count, or null when the pool is empty.
    MTQuestion* get(int count);
    int getLevel(int count) const;
    int getKeypluslevel() const { return m_keyPlusLevel; }
    void setKeySeqIdx(int position);
    void clearKeySeqIdx();
    int getUnableKeyIdx() const;
    // Deletes every question and empties the pool and the tables.
    void destroy();

    const std::vector<MTQuestion*>& getPool() const { return m_pool; }
    const std::vector<int>& getLevelTable() const { return m_levelTable; }
    int getDrawCount() const { return m_drawCount; }

    // The keypad games' shuffle (eng::randomShuffle).
    template <class T>
    static void randomShuffle(std::vector<T>& v) {
        eng::randomShuffle(v);
    }

private:
    std::vector<int> m_levelTable;
    int m_keyPlusLevel = kDefaultKeyPlusLevel;
    std::vector<MTQuestion*> m_pool;   // owned
    int m_drawCount = 0;
    int m_lastAnswerPosition = -1;
    int m_repeatCount = 0;
};

extern MTQuesionGenerator questionGenerator_;
