/*
 * Turns the basket game's JSON rows into lists by fever level and hands out one row of a level at
 * random. Loading takes the archive's bytes, falls back to the copy among the app's files, and
 * reuses the last accepted parse when it matches the bytes. A fresh parse sorts the rows by level
 * and then has to pass the limits check as a whole. The result is all or nothing: after a refused
 * load each level is empty and a draw returns null.
 */
#include "Classes/games/basket/BKPatternMaker.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/cLastParse.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <memory>
#include <string>

namespace jr = eng::jsonread;

namespace {
// Anything that is not a number reads as 0, which is both a valid level and a valid kind, so such
// an entry passes the limits check instead of failing it.
int intAt(const Json::Value& v) { return v.isNumeric() ? jr::intOf(v) : 0; }
float speedAt(const Json::Value& v) {
    if (!v.isNumeric()) return 0;
    const float s = static_cast<float>(jr::doubleOf(v));
    // Keeps infinity and NaN out of the rows; the lane gets speed 0 instead.
    return std::isfinite(s) ? s : 0;
}
} // namespace

void BKPattern::Clear() {
    m_fever = 0;
    for (int l = 0; l < kLines; ++l) {
        m_linePattern[l].clear();
        m_lineSpeed[l] = 0;
    }
}

void BKPatternMaker::clear() {
    for (auto& l : m_patterns) l.clear();
}

void BKPatternMaker::JsonLoad() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        clear();
        eng::log("[W] BKPatternMaker: neither %s nor %s is there; the lanes cannot be fed", kFile, kAssetFile);
        return;
    }
    // Shared by all makers and kept between calls. Only an accepted parse is stored, so the lists
    // copied from it have already passed meetsLimits.
    static cLastParse<BKPatternMaker> last;
    if (const BKPatternMaker* parsed = last.find(bytes.get(), size)) {
        for (int k = 0; k < kLevels; ++k) m_patterns[k] = parsed->m_patterns[k];
        return;
    }
    if (loadFromBytes(bytes.get(), size)) last.keep(bytes.get(), size, *this);
}

bool BKPatternMaker::loadFromBytes(const unsigned char* bytes, size_t size) {
    clear();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    for (const Json::Value& entry : jr::field(root, "BASKET")) {
        BKPattern p;
        p.Clear();
        const Json::Value& first = jr::field(entry, "Line1_Pattern");
        const Json::ArrayIndex n = first.isArray() ? first.size() : 0;
        for (int l = 0; l < BKPattern::kLines; ++l) {
            // The keys count from 1 and the arrays from 0: l = 0 reads Line1_Speed and
            // Line1_Pattern.
            const std::string line = "Line" + std::to_string(l + 1);
            p.m_lineSpeed[l] = speedAt(jr::field(entry, (line + "_Speed").c_str()));
            const Json::Value& kinds = jr::field(entry, (line + "_Pattern").c_str());
            for (Json::ArrayIndex j = 0; j < n; ++j) p.m_linePattern[l].push_back(intAt(jr::at(kinds, j)));
        }
        p.m_fever = intAt(jr::field(entry, "Fever"));
        // The level is an index into m_patterns, so its range is tested before the push.
        if (p.m_fever >= 0 && p.m_fever < kLevels) m_patterns[p.m_fever].push_back(p);
    }
    if (!meetsLimits()) {
        clear();
        return false;
    }
    return true;
}

bool BKPatternMaker::meetsLimits() const {
    size_t length = 0;
    for (int k = 0; k < kLevels; ++k) {
        if (m_patterns[k].empty()) {
            eng::log("[W] BKPatternMaker: %s has no row of level %d; refused", kFile, k);
            return false;
        }
        for (const BKPattern& p : m_patterns[k]) {
            const size_t n = p.m_linePattern[0].size();
            // The first row met sets the length for all levels: after a row of 8, a row of 7 is
            // refused. An empty first row fails the minimum at once, so length 0 here means that
            // no row has been seen yet.
            if (length == 0) length = n;
            if (n < kMinLength || n != length) {
                eng::log("[W] BKPatternMaker: a level-%d row has %zu baskets a line, not %zu (at least %zu); refused",
                         k, n, length, kMinLength);
                return false;
            }
            for (const auto& line : p.m_linePattern)
                for (int kind : line)
                    if (kind < 0 || kind >= kKinds) {
                        eng::log("[W] BKPatternMaker: a level-%d row names basket kind %d; refused", k, kind);
                        return false;
                    }
        }
    }
    return true;
}

bool BKPatternMaker::isValid() const {
    for (const auto& l : m_patterns)
        if (l.empty()) return false;
    return true;
}

const BKPattern* BKPatternMaker::GetPattern(int level) const {
    // The test for an empty list also keeps the remainder below from dividing by zero.
    if (level < 0 || level >= kLevels || m_patterns[level].empty()) return nullptr;
    eng::Random::seedFromClock();
    const long draw = eng::Random::lrand48();
    // The remainder maps the draw onto the list: a draw of 17 with 5 rows gives row 2. The pointer
    // leads into the maker's own list, so it must not be used after another load.
    return &m_patterns[level][static_cast<size_t>(draw) % m_patterns[level].size()];
}
