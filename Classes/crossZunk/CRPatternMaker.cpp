/*
 * Fills one pattern list per fever level from JSON and draws patterns from them at random.
 * JsonLoad finds the bytes, reuses an earlier parse of them when there is one, and otherwise has
 * loadFromBytes build and check the lists. A refused load clears the lists, so GetPattern has
 * nothing to give until a load succeeds.
 */
#include "Classes/crossZunk/CRPatternMaker.h"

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
// A value that is not a number reads as 0, which is also a valid colour, way and level.
int intAt(const Json::Value& v) { return v.isNumeric() ? jr::intOf(v) : 0; }
// Whole pixels per frame, toward zero; a number past the int range is no speed (0), never cast.
int speedAt(const Json::Value& v) { return jr::isNumber(v) ? jr::intOf(v, 0) : 0; }
} // namespace

void CRPattern::Clear() {
    m_fever = 0;
    for (int l = 0; l < kLines; ++l) {
        m_linePattern[l].clear();
        m_lineSpeed[l] = m_lineGap[l] = m_lineWay[l] = 0;
    }
}

void CRPatternMaker::clear() {
    for (auto& l : m_list) l.clear();
}

void CRPatternMaker::JsonLoad() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        clear();
        eng::log("[W] CRPatternMaker: neither %s nor %s is there; the logs cannot be fed", kFile, kAssetFile);
        return;
    }
    // Shared by all makers, as it is static: a second maker given the same bytes copies the lists
    // instead of parsing again.
    static cLastParse<CRPatternMaker> last;
    if (const CRPatternMaker* parsed = last.find(bytes.get(), size)) {
        for (int k = 0; k < kLevels; ++k) m_list[k] = parsed->m_list[k];
        return;
    }
    // Only an accepted parse is kept, so refused bytes are parsed, and the reason logged, at each
    // load.
    if (loadFromBytes(bytes.get(), size)) last.keep(bytes.get(), size, *this);
}

bool CRPatternMaker::loadFromBytes(const unsigned char* bytes, size_t size) {
    // Cleared first, so that a failed parse also leaves the maker empty.
    clear();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    for (const Json::Value& entry : jr::field(root, "Cross")) {
        CRPattern p;
        p.Clear();
        const Json::Value& first = jr::field(entry, "Line1_Pattern");
        const Json::ArrayIndex n = first.isArray() ? first.size() : 0;
        for (int l = 0; l < CRPattern::kLines; ++l) {
            const std::string line = "Line" + std::to_string(l + 1);
            const Json::Value& colours = jr::field(entry, (line + "_Pattern").c_str());
            for (Json::ArrayIndex j = 0; j < n; ++j) p.m_linePattern[l].push_back(intAt(jr::at(colours, j)));
            p.m_lineSpeed[l] = speedAt(jr::field(entry, (line + "_Speed").c_str()));
            p.m_lineGap[l] = intAt(jr::field(entry, (line + "_Gap").c_str()));
            p.m_lineWay[l] = intAt(jr::field(entry, (line + "_Way").c_str()));
        }
        p.m_fever = intAt(jr::field(entry, "Fever"));
        // The check also guards the index into m_list.
        if (p.m_fever >= 0 && p.m_fever < kLevels) m_list[p.m_fever].push_back(p);
    }
    if (!meetsLimits()) {
        clear();
        return false;
    }
    return true;
}

bool CRPatternMaker::meetsLimits() const {
    size_t length = 0;
    for (int k = 0; k < kLevels; ++k) {
        if (m_list[k].empty()) {
            eng::log("[W] CRPatternMaker: %s has no pattern of level %d; refused", kFile, k);
            return false;
        }
        for (const CRPattern& p : m_list[k]) {
            const size_t n = p.m_linePattern[0].size();
            if (length == 0) length = n;
            if (n < kMinLength || n != length) {
                eng::log("[W] CRPatternMaker: a level-%d pattern has %zu colours a line, not %zu (at least %zu); refused",
                         k, n, length, kMinLength);
                return false;
            }
        }
    }
    return true;
}

bool CRPatternMaker::isValid() const {
    for (const auto& l : m_list)
        if (l.empty()) return false;
    return true;
}

// The pointer leads into m_list, so it must not be kept across a load, which clears the lists.
const CRPattern* CRPatternMaker::GetPattern(int level) const {
    if (level < 0 || level >= kLevels || m_list[level].empty()) return nullptr;
    eng::Random::seedFromClock();
    const long draw = eng::Random::lrand48();
    // The remainder is a valid index: a draw of 17 among 5 patterns gives index 2.
    return &m_list[level][static_cast<size_t>(draw) % m_list[level].size()];
}
