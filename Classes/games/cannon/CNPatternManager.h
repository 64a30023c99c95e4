#pragma once
// The cannon shooter's pattern lists, read from "gamedata/cn_pattern.bin": per spawn mode
// (0 base, 1 to 3 the fever levels, 4 the final seconds) its timings and the patterns of
// target groups it sends up. A file that is short, lacks a key 0 to 4 or holds an empty list,
// pattern or group is refused as a whole: isValid() is false and the round does not start.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One target group: 4 rows of 5 cell codes, row 0 (the top) first. 0 empty, 1 a cat bubble,
// any other value a bomb.
struct sTarget {
    static constexpr int kRows = 4;
    static constexpr int kColumns = 5;
    static constexpr int kCells = kRows * kColumns;
    uint8_t cells[kCells] = {};
};

struct sPattern {
    std::vector<std::unique_ptr<sTarget>> targets;
};

struct sPatternList {
    float bubbleUpDuration = 0;
    float bubbleCreatDuration = 0;
    float balloonAppearDuration = 0;
    float balloonAppearPercent = 0;   // a fraction: a balloon when it is >= a uniform draw
    float balloonMaxUpDuration = 0;
    float balloonMinUpDuration = 0;
    float bubbleGapDuration = 0;
    std::vector<std::unique_ptr<sPattern>> patterns;
};

class CNPatternManager {
public:
    static constexpr int kKeys = 5;
    static constexpr const char* kFile = "gamedata/cn_pattern.bin";

    CNPatternManager() = default;
    ~CNPatternManager() { detroy(); }
    CNPatternManager(const CNPatternManager&) = delete;
    CNPatternManager& operator=(const CNPatternManager&) = delete;

    // Reads the archive's file; false (and logged) when it is missing or refused.
    bool load();
    // Parses a whole file; false (map emptied, reason logged) when it is refused.
    bool loadBin(const unsigned char* bytes, size_t length);
    bool isValid() const { return !m_lists.empty(); }

    const sPatternList* get(int key) const;
    // A pattern of the key's list at lrand48() modulo the pattern count; null without the list.
    const sPattern* getPattern(int key) const;
    void detroy() { m_lists.clear(); }

private:
    std::map<int, std::unique_ptr<sPatternList>> m_lists;
};
