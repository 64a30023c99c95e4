/*
 * Reads the staircase's rung patterns from JSON, checks that they suffice for play and hands out
 * random ones by fever and level. JsonLoad fetches the bytes, loadFromBytes sorts the patterns
 * into one list per fever, and meetsLimits accepts or refuses the whole set. A refused set leaves
 * the lists empty and m_valid false. GetRandomPattern draws from these lists, so loading must come
 * first.
 */
#include "Classes/ladderZunk/LDPatternMaker.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/cLastParse.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>
#include <string>

namespace jr = eng::jsonread;

namespace {
// A value that is not an integer becomes 0: meetsLimits refuses that as a rung type, but as Fever
// or Level it counts as a real 0.
int intAt(const Json::Value& v) { return v.isInt() ? jr::intOf(v) : 0; }
} // namespace

void LDPatternMaker::clear() {
    for (auto& l : m_patterns) l.clear();
    m_candidates.clear();
    m_valid = false;
}

void LDPatternMaker::JsonLoad() {
    eng::Random::seedFromClock();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        clear();
        eng::log("[W] LDPatternMaker: neither %s nor %s is there; the staircase cannot be filled", kFile, kAssetFile);
        return;
    }
    static cLastParse<LDPatternMaker> last;
    // A kept parse has already passed meetsLimits, so its patterns are copied without parsing or
    // checking again.
    if (const LDPatternMaker* parsed = last.find(bytes.get(), size)) {
        for (int f = 0; f < kFevers; ++f) m_patterns[f] = parsed->m_patterns[f];
        m_candidates.clear();
        m_valid = true;
        return;
    }
    if (loadFromBytes(bytes.get(), size)) last.keep(bytes.get(), size, *this);
}

bool LDPatternMaker::loadFromBytes(const unsigned char* bytes, size_t size) {
    clear();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    for (const Json::Value& entry : jr::field(root, "Ladder")) {
        LDPattern p;
        p.Clear();
        p.m_fever = intAt(jr::field(entry, "Fever"));
        p.m_level = intAt(jr::field(entry, "Level"));
        for (const Json::Value& v : jr::field(entry, "Pattern")) p.m_pattern.push_back(intAt(v));
        // An entry whose fever is out of range is dropped without refusing the file.
        if (p.m_fever >= 0 && p.m_fever < kFevers) m_patterns[p.m_fever].push_back(p);
    }
    if (!meetsLimits()) {
        clear();
        return false;
    }
    m_valid = true;
    return true;
}

bool LDPatternMaker::meetsLimits() const {
    for (int f = 0; f < kFevers; ++f) {
        bool levels[kLevels] = {false, false};
        for (const LDPattern& p : m_patterns[f]) {
            if (p.m_pattern.empty()) {
                eng::log("[W] LDPatternMaker: an empty pattern of fever %d; refused", f);
                return false;
            }
            for (int type : p.m_pattern) {
                // Turning, high, taken and wing rungs lie above 6, so a file cannot place them.
                if (type < 1 || type > 6) {
                    eng::log("[W] LDPatternMaker: rung type %d in a pattern of fever %d; refused", type, f);
                    return false;
                }
            }
            if (f == 0 && p.m_level == 0 && p.m_pattern.size() < kOpening) {
                eng::log("[W] LDPatternMaker: an opening pattern of %zu values, under %zu; refused", p.m_pattern.size(),
                         kOpening);
                return false;
            }
            // Patterns of other levels are kept but do not count toward the required ones.
            if (p.m_level >= 0 && p.m_level < kLevels) levels[p.m_level] = true;
        }
        for (int l = 0; l < kLevels; ++l) {
            if (!levels[l]) {
                eng::log("[W] LDPatternMaker: no pattern of fever %d and level %d; refused", f, l);
                return false;
            }
        }
    }
    return true;
}

// Returns null for a fever out of range or a level without patterns. The pointer leads into
// m_patterns, so it holds only until the next clear or load.
const LDPattern* LDPatternMaker::GetRandomPattern(int fever, int level) {
    m_candidates.clear();
    if (fever < 0 || fever >= kFevers) return nullptr;
    const std::vector<LDPattern>& list = m_patterns[fever];
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].m_level == level) m_candidates.push_back(k);
    if (m_candidates.empty()) return nullptr;
    const long draw = eng::Random::lrand48();
    // Candidates are list indices: with 1, 4 and 6 and a draw of 8, 8 % 3 is 2, so the pattern at
    // index 6 is returned.
    return &list[m_candidates[static_cast<size_t>(draw) % m_candidates.size()]];
}
