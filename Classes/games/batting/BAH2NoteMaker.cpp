/*
 * Reads two JSON files, one of pitches by key and one of key sequences by fever level, and deals
 * the pitches out one at a time. Both ways of loading meet in loadDocuments, which empties the
 * tables, reads the pitches, then the sequences, and shuffles the sequences of each level. The
 * pitches have to come first, because a sequence keeps only keys that already have one. Faulty
 * entries are logged and dropped, so one bad pitch does not cost the rest. Get then walks the
 * sequences with a cursor per level and a position per sequence, and gives null for a level that
 * has none.
 */
#include "games/batting/BAH2NoteMaker.h"

#include "Classes/cGameDataFile.h"
#include "games/cGameDataAhead.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <memory>
#include <string>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

// readPatterns overwrites both; its fallbacks repeat these values, so keep the two places equal.
int BAH2_HIDE_MIN = 400;
int BAH2_HIDE_MAX = 475;

namespace {

// An integer member, or the default when it is absent or not a whole number.
int intOf(const Json::Value& v, const char* key, int fallback) {
    const Json::Value& m = jr::field(v, key);
    return m.isInt() ? jr::intOf(m) : fallback;
}

// Leaves out untouched on failure. The convertible test turns away numbers beyond an int, such as
// 1e12, before they are read as one; a fraction is lost, since each coordinate passes through an
// int.
bool readPoint(const Json::Value& pos, eng::Point& out) {
    if (!pos.isObject()) return false;
    const Json::Value& motion = jr::field(pos, "motion");
    if (!motion.isArray() || motion.size() < 2 || !jr::at(motion, 0).isNumeric() || !jr::at(motion, 1).isNumeric()) return false;
    if (!jr::at(motion, 0).isConvertibleTo(Json::intValue) || !jr::at(motion, 1).isConvertibleTo(Json::intValue)) return false;
    out = eng::Point(static_cast<float>(jr::intOf(jr::at(motion, 0))), static_cast<float>(jr::intOf(jr::at(motion, 1))));
    return true;
}

} // namespace

void BAH2NoteMaker::clear() {
    m_notes.clear();
    for (sBAH2NOTEGROUP& g : m_groups) g = sBAH2NOTEGROUP();
}

void BAH2NoteMaker::parseAhead() {
    cGameDataAhead::parse(kPatternFile);
    cGameDataAhead::parse(kGroupFile);
}

void BAH2NoteMaker::load() {
    cGameDataFile* files = cGameDataFile::sharedGameDataFile();
    unsigned long patternSize = 0, groupSize = 0;
    std::unique_ptr<unsigned char[]> pattern(files->getFileData(kPatternFile, "rb", &patternSize));
    std::unique_ptr<unsigned char[]> group(files->getFileData(kGroupFile, "rb", &groupSize));
    // A missing file leaves size 0, which skips the take below and lets the reader report it.
    if (!pattern) patternSize = 0;
    if (!group) groupSize = 0;
    Json::Value patternDoc, groupDoc;
    // False means that no document parsed ahead was to be had, and the reader then parses the
    // bytes itself. The buffers must therefore outlive loadDocuments.
    const bool patternParsed = patternSize > 0 && cGameDataAhead::take(kPatternFile, pattern.get(), patternSize, patternDoc);
    const bool groupParsed = groupSize > 0 && cGameDataAhead::take(kGroupFile, group.get(), groupSize, groupDoc);
    loadDocuments(reinterpret_cast<const char*>(pattern.get()), patternSize, patternParsed, patternDoc,
                  reinterpret_cast<const char*>(group.get()), groupSize, groupParsed, groupDoc);
    cGameDataAhead::release(patternDoc);
    cGameDataAhead::release(groupDoc);
}

void BAH2NoteMaker::loadFromData(const char* pattern, unsigned long patternSize, const char* group,
                                 unsigned long groupSize) {
    Json::Value patternDoc, groupDoc;
    loadDocuments(pattern, patternSize, false, patternDoc, group, groupSize, false, groupDoc);
}

void BAH2NoteMaker::loadDocuments(const char* pattern, unsigned long patternSize, bool patternParsed,
                                  Json::Value& patternDoc, const char* group, unsigned long groupSize,
                                  bool groupParsed, Json::Value& groupDoc) {
    eng::Random::seedFromClock();
    clear();
    readPatterns(pattern, patternSize, patternParsed, patternDoc);
    readGroups(group, groupSize, groupParsed, groupDoc);
    for (int level = 0; level < kLevels; ++level) {
        m_groups[level].cursor = 0;
        // Only the order of the sequences changes; the pitches inside one keep the order of the
        // file.
        eng::randomShuffle(m_groups[level].sequences);
        if (m_groups[level].sequences.empty()) eng::log("BAH2NoteMaker: fever level %d has no pitches", level);
    }
}

// With parsed set, root already holds the document and data is not looked at. Otherwise root is
// filled here from data.
void BAH2NoteMaker::readPatterns(const char* data, unsigned long size, bool parsed, Json::Value& root) {
    if (!parsed && (!data || size == 0)) {
        eng::log("BAH2NoteMaker: %s is missing; no pitches", kPatternFile);
        return;
    }
    if ((!parsed && !eng::parseJsonLogged(data, size, root, kPatternFile)) || !root.isObject()) {
        eng::log("BAH2NoteMaker: %s is not a JSON object; no pitches", kPatternFile);
        return;
    }
    const Json::Value& list = jr::field(root, "pattern");
    if (list.isArray()) {
        for (const Json::Value& p : list) {
            if (!p.isObject()) {
                eng::log("BAH2NoteMaker: a pitch that is not an object is left out");
                continue;
            }
            // Pitches without a whole-number idx share key 0, so only the first valid one of them
            // is kept.
            const int key = intOf(p, "idx", 0);
            sBAH2NOTE note;
            const Json::Value& pos = jr::field(p, "pos");
            if (pos.isArray())
                for (const Json::Value& one : pos) {
                    eng::Point at;
                    if (readPoint(one, at)) note.points.push_back(at);
                    else eng::log("BAH2NoteMaker: pitch %d: a point without a [x, y] motion is left out", key);
                }
            // A time that is not a number becomes 0 and fails the check below, which leaves the
            // pitch out.
            note.time = jr::field(p, "time").isNumeric() ? static_cast<float>(jr::doubleOf(jr::field(p, "time"))) : 0.0f;
            note.special = intOf(p, "special", 0);
            note.pitcher = intOf(p, "pitcher", 0);
            // A time beyond a float (1e40) would keep the ball, and so the round, in the air.
            if (note.points.size() < 2 || !(note.time > 0) || !std::isfinite(note.time)) {
                eng::log("BAH2NoteMaker: pitch %d has %zu points and a time of %g; left out", key, note.points.size(),
                         static_cast<double>(note.time));
                continue;
            }
            if (!m_notes.emplace(key, note).second) eng::log("BAH2NoteMaker: pitch %d twice; the first stays", key);
        }
    }
    // Reached only with a readable document; after an early return above, the limits of the
    // previous load stay in force.
    BAH2_HIDE_MIN = intOf(root, "hide_min", 400);
    BAH2_HIDE_MAX = intOf(root, "hide_max", 475);
}

void BAH2NoteMaker::readGroups(const char* data, unsigned long size, bool parsed, Json::Value& root) {
    if (!parsed && (!data || size == 0)) {
        eng::log("BAH2NoteMaker: %s is missing; no sequences", kGroupFile);
        return;
    }
    if ((!parsed && !eng::parseJsonLogged(data, size, root, kGroupFile)) || !root.isObject() ||
        !jr::field(root, "group").isArray()) {
        eng::log("BAH2NoteMaker: %s has no \"group\" list; no sequences", kGroupFile);
        return;
    }
    for (const Json::Value& g : jr::field(root, "group")) {
        // An entry that is not an object gets -1 as well, so the range check below turns away both
        // cases.
        const int level = g.isObject() ? intOf(g, "type", -1) : -1;
        if (level < 0 || level >= kLevels) {
            eng::log("BAH2NoteMaker: a sequence of type %d (not 0 to 3) is left out", level);
            continue;
        }
        sBAH2NOTEGROUP::sBAH2NOTEIDXS seq;
        const Json::Value& idx = jr::field(g, "idx");
        if (idx.isArray())
            for (const Json::Value& k : idx) {
                // Repeated keys are kept: with no pitch 9, the list 3, 9, 3 becomes 3, 3 and
                // throws that pitch twice.
                if (k.isInt() && m_notes.count(jr::intOf(k))) seq.idx.push_back(jr::intOf(k));
                else eng::log("BAH2NoteMaker: level %d: key %s has no pitch; left out", level, k.isInt() ? std::to_string(jr::intOf(k)).c_str() : "?");
            }
        if (seq.idx.empty()) {
            eng::log("BAH2NoteMaker: level %d: a sequence without pitches is left out", level);
            continue;
        }
        m_groups[level].sequences.push_back(seq);
    }
}

// The result points into m_notes, so it must not be used after the next load or clear.
const sBAH2NOTE* BAH2NoteMaker::Get(int level) {
    if (level < 0 || level >= kLevels) return nullptr;
    sBAH2NOTEGROUP& g = m_groups[level];
    const int count = static_cast<int>(g.sequences.size());
    if (g.cursor >= count) g.cursor = 0;
    // One pass over the level's sequences at most: a level that cannot deal gives none.
    for (int tries = 0; tries <= count; ++tries) {
        if (count == 0) return nullptr;
        sBAH2NOTEGROUP::sBAH2NOTEIDXS& s = g.sequences[g.cursor];
        const int n = static_cast<int>(s.idx.size());
        if (s.position < n) {
            // After a change of level the current sequence starts over. With sequences 1, 2 and
            // then 3, leaving after pitch 1 and coming back deals 1 again; leaving after 2 finds
            // the sequence used up and goes on to 3.
            if (level != m_lastLevel) {
                s.position = 0;
                m_lastLevel = level;
            }
            auto it = m_notes.find(s.idx[s.position]);
            if (it != m_notes.end()) {
                ++s.position;
                return &it->second;
            }
            // Only a key the reader did not check can get here; the sequence ends at it.
            s.position = n;
        }
        // Rewinds the used-up sequence for its next turn and moves on, wrapping at the end. A
        // level with a single sequence comes back to it here, which is why the loop allows one try
        // more than there are sequences.
        s.position = 0;
        g.cursor = (g.cursor + 1) % count;
    }
    return nullptr;
}
