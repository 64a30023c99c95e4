#pragma once
// The batting game's pitches: the pitch list "gamedata/bah2_pattern.json" and its sequences by
// fever level "gamedata/bah2_pattern_group.json". Each level's sequences are shuffled once when
// the files are read and then come round in that order, each dealt from its first pitch to its
// last; a change of level restarts the new level's current sequence.
//
// The layer needs a flyable pitch at every throw, so the reader keeps only what can be thrown:
// a pitch needs two points or more and a finite flight time above 0, a sequence belongs to a level
// 0 to 3 and keeps only the keys that have a pitch (an emptied sequence is dropped). Each
// dropped piece is logged. A level left without pitches deals none, and the throw is skipped.
#include "engine/base/Geometry.h"

#include <json/json.h>

#include <map>
#include <vector>

struct sBAH2NOTE {
    int special = 0;   // 0 plain; 1 to 4 special (4 vanishes in the hide band)
    int pitcher = 0;   // 0 centre, 1 left, 2 right (above 2 counts as 2)
    float time = 1.0f; // flight time along the points, seconds
    std::vector<eng::Point> points;   // layer coordinates; the ball starts on the first
};

struct sBAH2NOTEGROUP {
    struct sBAH2NOTEIDXS {
        int position = 0;
        std::vector<int> idx;   // pitch keys in throw order
    };
    int cursor = 0;
    std::vector<sBAH2NOTEIDXS> sequences;
};

// Lower and upper y of the band in which a type-4 ball is hidden (both excluded).
extern int BAH2_HIDE_MIN;
extern int BAH2_HIDE_MAX;

class BAH2NoteMaker {
public:
    static constexpr int kLevels = 4;
    static constexpr const char* kPatternFile = "gamedata/bah2_pattern.json";
    static constexpr const char* kGroupFile = "gamedata/bah2_pattern_group.json";

    // Has the reads worker parse both files ahead of load (BAH2Scene::create, frames before the
    // round's entry).
    static void parseAhead();
    // (Re)reads both files from the game-data archive, then shuffles every level's sequences.
    // The documents parsed ahead are taken when they are of these bytes, and freed on the worker.
    void load();
    // The same from the files' bytes (null or empty: that file is missing).
    void loadFromData(const char* pattern, unsigned long patternSize, const char* group, unsigned long groupSize);

    // The next pitch of the fever level; null when the level has none (or is not 0 to 3). The
    // pointer stays valid until the next load.
    const sBAH2NOTE* Get(int level);

    const std::map<int, sBAH2NOTE>& notes() const { return m_notes; }
    const sBAH2NOTEGROUP& group(int level) const { return m_groups[level]; }

private:
    void clear();
    // Each file's document: `doc` as parsed ahead when `parsed`, else parsed here from the bytes.
    void loadDocuments(const char* pattern, unsigned long patternSize, bool patternParsed, Json::Value& patternDoc,
                       const char* group, unsigned long groupSize, bool groupParsed, Json::Value& groupDoc);
    void readPatterns(const char* data, unsigned long size, bool parsed, Json::Value& root);
    void readGroups(const char* data, unsigned long size, bool parsed, Json::Value& root);

    std::map<int, sBAH2NOTE> m_notes;
    int m_lastLevel = 0;
    sBAH2NOTEGROUP m_groups[kLevels];
};
