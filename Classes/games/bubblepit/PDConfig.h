#pragma once
// The bubble pit's tuning, read once per round from "gamedata/zunkdang.json": the bubbles'
// density and friction, the gravity scale of the starting pit and of refills, and per fever
// level (0 base, 1 fever, 2 super, 3 hiper) the seconds between rows and a cyclic list of row
// patterns. Each level keeps its own place in its list, so leaving a level and coming back goes
// on where it stopped.
#include "engine/base/Json.h"

#include <cstddef>
#include <vector>

// One bubble of a row: dropped at (x, 620) after `delay` seconds with gravity scale `gs`.
struct sPDPattern {
    float x = 0;
    float delay = 0;
    float gs = 0;
};

struct sPDPatternGroup {
    std::vector<sPDPattern> patterns;
    size_t size() const { return patterns.size(); }
};

class PDConfig {
public:
    static constexpr int kLevels = 4;
    static constexpr const char* kFile = "gamedata/zunkdang.json";
    static constexpr float kDefaultBaseGravityScale = 0.5f;
    // A level whose interval is missing or not positive would feed rows every frame.
    static constexpr float kFallbackAddTime = 1.0f;

    PDConfig() = default;
    ~PDConfig() { destroy(); }
    PDConfig(const PDConfig&) = delete;
    PDConfig& operator=(const PDConfig&) = delete;

    // Reads the file from the game-data archive; a missing or unparsable file leaves every
    // number 0 (base gravity scale 0.5) and every level without rows, logged.
    void load();
    // The same from the file's bytes; false when they are not a JSON object.
    bool loadFromBytes(const char* data, size_t size);
    // The same from a parsed file.
    bool loadFromRoot(const Json::Value& root);
    void parse(const Json::Value& level, int index);
    // The level's next row, advancing its index and wrapping after the last; null for a level
    // without rows (or outside 0-3).
    const sPDPatternGroup* get(int level);
    float getAddTime(int level) const;
    float getDensity() const { return m_density; }
    float getFriction() const { return m_friction; }
    float getBaseGravityScale() const { return m_baseGravityScale; }
    size_t getGroupCount(int level) const;
    void destroy();

    // Whether the bytes make a file a round can be played with: a JSON object whose four levels
    // each have at least one non-empty row and a positive "addtime".
    static bool isPlayable(const unsigned char* bytes, size_t size);

private:
    static bool validLevel(int level) { return level >= 0 && level < kLevels; }

    std::vector<sPDPatternGroup*> m_patternGroups[kLevels];   // owned
    int m_patternIndex[kLevels] = {0, 0, 0, 0};
    float m_addTime[kLevels] = {kFallbackAddTime, kFallbackAddTime, kFallbackAddTime, kFallbackAddTime};
    float m_density = 0;
    float m_baseGravityScale = kDefaultBaseGravityScale;
    float m_friction = 0;
};
