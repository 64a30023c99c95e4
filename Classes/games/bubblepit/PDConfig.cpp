/*
 * Turns the pit's JSON into per-level lists of rows and hands the rows out one at a time. load()
 * reads the archive and first tries a tree kept from an earlier load, while loadFromBytes() parses
 * what it is given; both end in loadFromRoot(), which sets the shared numbers and runs parse() for
 * each level. get() then moves a level's place on with each call. The rows are freed by parse()
 * and destroy(), so a pointer from get() must not be kept across a reload.
 */
#include "Classes/games/bubblepit/PDConfig.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/cLastParse.h"

#include "engine/base/JsonRead.h"
#include "engine/platform/Log.h"

#include <memory>
#include <string>

namespace jr = eng::jsonread;

namespace {
const char* const kLevelKeys[PDConfig::kLevels] = {"base", "fever", "super", "hiper"};
} // namespace

void PDConfig::load() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) {
        eng::log("log load fail");
        eng::log("[W] PDConfig: %s is missing from the game data; the pit gets no rows", kFile);
        return;
    }
    // The tree, not the rows: loading from it is what a round's set-up needs anyway.
    static cLastParse<Json::Value> last;
    if (const Json::Value* parsed = last.find(bytes.get(), size)) {
        loadFromRoot(*parsed);
        return;
    }
    Json::Value root;
    if (!eng::parseJsonLogged(reinterpret_cast<const char*>(bytes.get()), size, root, kFile)) return;
    // The tree is kept only after it has loaded, and moved only once loadFromRoot() has finished
    // reading it.
    if (loadFromRoot(root)) last.keep(bytes.get(), size, std::move(root));
}

bool PDConfig::loadFromBytes(const char* data, size_t size) {
    Json::Value root;
    if (!data || !eng::parseJsonLogged(data, size, root, kFile)) return false;
    return loadFromRoot(root);
}

bool PDConfig::loadFromRoot(const Json::Value& root) {
    if (!root.isObject()) {
        eng::log("[W] PDConfig: %s is not an object", kFile);
        return false;
    }
    m_density = jr::F(root, "density", 0);
    m_baseGravityScale = jr::F(root, "basegravityscale", kDefaultBaseGravityScale);
    m_friction = jr::F(root, "friction", 0);
    for (int i = 0; i < kLevels; ++i) parse(jr::field(root, kLevelKeys[i]), i);
    return true;
}

void PDConfig::parse(const Json::Value& level, int index) {
    if (!validLevel(index)) return;
    // The old rows go first, so loading again replaces a level instead of adding to it, and the
    // level starts from its first row.
    m_patternIndex[index] = 0;
    for (sPDPatternGroup* group : m_patternGroups[index]) delete group;
    m_patternGroups[index].clear();
    const float addTime = jr::F(level, "addtime", 0);
    if (addTime > 0) {
        m_addTime[index] = addTime;
    } else {
        m_addTime[index] = kFallbackAddTime;
        eng::log("[W] PDConfig: level %s has addtime %g; %g s is used", kLevelKeys[index], addTime, kFallbackAddTime);
    }
    const float defaultGs = jr::F(level, "gravityscale", 0);
    const Json::Value* rows = jr::array(level, "pattern");
    // A level without a pattern array ends up with no rows but already has its interval.
    if (!rows) return;
    for (const Json::Value& row : *rows) {
        // Entries that are not arrays are dropped. An empty array is kept as a row without
        // bubbles, and it still takes a turn in the cycle.
        if (!row.isArray()) continue;
        auto* group = new sPDPatternGroup();
        for (const Json::Value& element : row) {
            sPDPattern p;
            p.x = jr::F(element, "x", 0);
            p.delay = jr::F(element, "delay", 0);
            // The bubble's own gravity scale wins over the level's.
            p.gs = jr::F(element, "gs", defaultGs);
            group->patterns.push_back(p);
        }
        m_patternGroups[index].push_back(group);
    }
}

const sPDPatternGroup* PDConfig::get(int level) {
    if (!validLevel(level) || m_patternGroups[level].empty()) return nullptr;
    int& index = m_patternIndex[level];
    if (index < 0 || static_cast<size_t>(index) >= m_patternGroups[level].size()) index = 0;
    const sPDPatternGroup* group = m_patternGroups[level][static_cast<size_t>(index)];
    // Stores the place for the next call, wrapping at the end: with three rows the calls give 0,
    // 1, 2, 0. A single row is returned every time.
    index = static_cast<size_t>(index) + 1 >= m_patternGroups[level].size() ? 0 : index + 1;
    return group;
}

float PDConfig::getAddTime(int level) const { return validLevel(level) ? m_addTime[level] : kFallbackAddTime; }

size_t PDConfig::getGroupCount(int level) const { return validLevel(level) ? m_patternGroups[level].size() : 0; }

// Clearing each list after its rows are deleted makes a second call harmless, and get() returns
// null until rows are loaded again.
void PDConfig::destroy() {
    for (auto& list : m_patternGroups) {
        for (sPDPatternGroup* group : list) delete group;
        list.clear();
    }
}

// Parses into a local tree, so a file can be tested without touching any loaded config.
bool PDConfig::isPlayable(const unsigned char* bytes, size_t size) {
    Json::Value root;
    if (!bytes || !eng::parseJson(reinterpret_cast<const char*>(bytes), size, root) || !root.isObject()) return false;
    for (const char* key : kLevelKeys) {
        const Json::Value& level = jr::field(root, key);
        if (!(jr::F(level, "addtime", 0) > 0)) return false;
        const Json::Value* rows = jr::array(level, "pattern");
        bool row = false;
        // One non-empty row is enough; empty or malformed rows beside it do not fail the level.
        if (rows)
            for (const Json::Value& r : *rows) row = row || (r.isArray() && !r.empty());
        if (!row) return false;
    }
    return true;
}
