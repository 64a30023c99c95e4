/*
 * Turns a JSON file of physics values and wave layouts into per-level lists and hands out waves
 * from them at random. JsonLoad finds the bytes and passes them to loadFromBytes, which empties
 * the maker, fills the fields, files each wave under its level and lets meetsLimits judge the
 * whole. Only a file that passes sets m_valid; a failed parse or a broken limit leaves the lists
 * empty and the numbers 0. GetPattern returns pointers into those lists, so a pointer must not be
 * kept across another load.
 */
#include "Classes/games/heading/HDPatternMaker.h"

#include "Classes/cGameDataFile.h"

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
// The position in both tables is the level: entry i is read into m_gravitySP[i] or
// m_maxGravitySP[i], so a reordered key would give its value to another level.
const char* const kGravityKeys[HDPatternMaker::kLevels] = {"GravitySPN", "GravitySPF", "GravitySPS", "GravitySPH"};
const char* const kMaxGravityKeys[HDPatternMaker::kLevels] = {"MaxGravitySPN", "MaxGravitySPF", "MaxGravitySPS",
                                                              "MaxGravitySPH"};

// Integer keys given as 120.7 read as 120, as the file's tools wrote them.
int intAt(const Json::Value& v) { return jr::intOf(v); }
// A list key: its array, or nothing to iterate (an object or a number is not a list).
const Json::Value& listAt(const Json::Value& v, const char* key) {
    // Static because a reference is returned: a local value would be gone before the caller's loop
    // began.
    static const Json::Value kNone(Json::arrayValue);
    const Json::Value& f = jr::field(v, key);
    return f.isArray() ? f : kNone;
}
} // namespace

void HDPattern::Clear() {
    m_fever = 0;
    m_isCurve = false;
    m_fireTime = 0;
    m_balls.clear();
}

void HDPatternMaker::clear() {
    for (auto& l : m_patterns) l.clear();
    m_ballUpPower.clear();
    m_maxGravity = m_gravity = 0;
    for (int i = 0; i < kLevels; ++i) m_gravitySP[i] = m_maxGravitySP[i] = 0;
    m_bonusCnt = m_maxPattern = 0;
    m_specialSpeed = 0;
    m_valid = false;
    // Back to true with the rest, or one bad number would make meetsLimits refuse every later load
    // as well.
    m_finite = true;
}

void HDPatternMaker::JsonLoad() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    // Asked only when the first lookup gives null: a file that is found there but refused does not
    // fall back to this one.
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        // loadFromBytes is not reached on this path, so the waves of an earlier load have to be
        // dropped here.
        clear();
        eng::log("[W] HDPatternMaker: neither %s nor %s is there; the round cannot be played", kFile, kAssetFile);
        return;
    }
    loadFromBytes(bytes.get(), size);
}

bool HDPatternMaker::loadFromBytes(const unsigned char* bytes, size_t size) {
    clear();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    // Anything but a number reads 0, so a missing gravity is caught later by the test for values
    // above 0. The finite test comes after the narrowing to float, whose largest value is about
    // 3.4e38: 1e39 is a fine double but no finite float.
    auto num = [this](const Json::Value& v) {
        if (!jr::isNumber(v)) return 0.0f;
        const float f = static_cast<float>(jr::doubleOf(v));
        if (!std::isfinite(f)) m_finite = false;
        return f;
    };
    // A key absent from a later entry still writes: it puts 0 over the value an earlier entry
    // gave.
    for (const Json::Value& s : listAt(root, "SETTING")) {
        for (const Json::Value& p : listAt(s, "BallUpPower")) m_ballUpPower.push_back(num(p));
        m_maxGravity = num(jr::field(s, "MaxGravity"));
        m_gravity = num(jr::field(s, "Gravity"));
        for (int i = 0; i < kLevels; ++i) {
            m_gravitySP[i] = num(jr::field(s, kGravityKeys[i]));
            m_maxGravitySP[i] = num(jr::field(s, kMaxGravityKeys[i]));
        }
        m_bonusCnt = intAt(jr::field(s, "BonusCnt"));
        m_maxPattern = intAt(jr::field(s, "MaxPattern"));
        m_specialSpeed = num(jr::field(s, "SpecialSpeed"));
    }
    for (const Json::Value& h : listAt(root, "HEADING")) {
        HDPattern p;
        p.Clear();
        p.m_fever = intAt(jr::field(h, "Fever"));
        p.m_isCurve = jr::boolOf(jr::field(h, "Curve"));
        p.m_fireTime = num(jr::field(h, "FireTime"));
        const Json::Value& types = jr::field(h, "BallType");
        // "BallType" alone decides how many balls the wave has: with 3 types and 5 x values the
        // last two x values are ignored, and without a type list the wave has no balls.
        const Json::ArrayIndex n = types.isArray() ? types.size() : 0;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            HDBallIndex b;
            b.m_ballType = intAt(jr::at(types, i));
            // Cell and destination are cut to whole numbers before they become floats, while the
            // way below keeps its fraction: 120.7 is stored as 120, but a way of 0.5 stays 0.5.
            b.m_index = eng::Point(static_cast<float>(intAt(jr::at(jr::field(h, "BallIndexX"), i))),
                                   static_cast<float>(intAt(jr::at(jr::field(h, "BallIndexY"), i))));
            b.m_dest = eng::Point(static_cast<float>(intAt(jr::at(jr::field(h, "BallDestX"), i))),
                                  static_cast<float>(intAt(jr::at(jr::field(h, "BallDestY"), i))));
            b.m_way = eng::Point(num(jr::at(jr::field(h, "BallWayX"), i)), num(jr::at(jr::field(h, "BallWayY"), i)));
            p.m_balls.push_back(b);
        }
        // The range test guards the array index. A dropped wave has still been read in full, so a
        // number in it that is not finite refuses the file all the same.
        if (p.m_fever >= 0 && p.m_fever < kLevels) m_patterns[p.m_fever].push_back(p);
    }
    if (!meetsLimits()) {
        clear();
        return false;
    }
    m_valid = true;
    return true;
}

bool HDPatternMaker::meetsLimits() const {
    auto refuse = [](const std::string& why) {
        eng::log("[W] HDPatternMaker: %s refused: %s", kFile, why.c_str());
        return false;
    };
    using std::to_string;
    if (!m_finite) return refuse("a number is not finite");
    if (m_ballUpPower.size() < static_cast<size_t>(kUpPowers))
        return refuse(to_string(m_ballUpPower.size()) + " up powers, at least 4 needed");
    // Lists 1 and 2 may be empty; GetPattern then returns null for those levels, and its caller
    // has to expect that.
    if (m_patterns[0].empty()) return refuse("no wave of level 0");
    if (m_patterns[3].empty()) return refuse("no wave of level 3");
    if (!(m_specialSpeed > 0)) return refuse("the special balls' speed is not above 0");
    for (int i = 0; i < kLevels; ++i)
        if (!(m_gravitySP[i] > 0) || !(m_maxGravitySP[i] > 0))
            return refuse("the gravity or falling cap of level " + to_string(i) + " is not above 0");
    // Checked ahead of the waves, because the loop below measures each of them against this pool
    // size.
    if (m_maxPattern < 1 || m_maxPattern > kMaxPool)
        return refuse("a pool of " + to_string(m_maxPattern) + " special balls, 1 to " + to_string(kMaxPool) + " allowed");
    for (const HDPattern& p : m_patterns[3]) {
        const int n = static_cast<int>(p.m_balls.size());
        if (n == 0) return refuse("a level-3 wave has no balls");
        // With a pool of 10, a wave of 10 balls passes and one of 11 refuses the whole file.
        if (n > m_maxPattern) return refuse("a level-3 wave has " + to_string(n) + " balls, the pool " + to_string(m_maxPattern));
        for (const HDBallIndex& b : p.m_balls) {
            // The two kinds are judged by different fields with opposite signs: a curve ball needs
            // a destination y of 0 or less, a straight ball a way y above 0. A straight way of (1,
            // 0) runs level and is refused.
            if (p.m_isCurve && b.m_dest.y > 0)
                // The file's height can be any float: printed as read, since a cast to int of one
                // beyond int's range is undefined.
                return refuse("a curve ball's jump ends at height " + to_string(b.m_dest.y) + ", above the ground");
            if (!p.m_isCurve && !(b.m_way.y > 0)) return refuse("a straight ball's way does not lead down");
        }
    }
    return true;
}

const HDPattern* HDPatternMaker::GetPattern(int level) const {
    // The level is tested before it is used as an index, and the empty list is turned away here
    // because the modulo below would divide by zero.
    if (level < 0 || level >= kLevels || m_patterns[level].empty()) return nullptr;
    eng::Random::seedFromClock();
    const long draw = eng::Random::lrand48();
    // The remainder keeps the index inside the list: a draw of 17 among 5 waves takes wave 2.
    return &m_patterns[level][static_cast<size_t>(draw) % m_patterns[level].size()];
}
