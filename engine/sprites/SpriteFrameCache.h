#pragma once
// Sprite frames by name, filled from sprite sheets. A sheet is a JSON file of our own format
// (engine/README.md, "Sprite sheets") stored under the name the game uses, ".plist" included.
// The cache holds one reference to each frame and remembers which sheet added which names,
// so a sheet added twice is read once and a sheet can be removed again. Main thread.
//
// Adding a sheet registers its names; each frame object is made from the sheet's parsed record
// the first time its name is asked for (a screen shows a few frames of each sheet it adds), so
// what a lookup finds is the same as if every frame had been made when the sheet was added.
#include "engine/sprites/SpriteFrame.h"

#include <json/json.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct SpriteSheet;

// A frame lookup that may find nothing by design: what asks, and the fallback that makes the
// miss harmless. The game keeps every such lookup in one table of these.
struct FrameProbe {
    const char* asker;
    const char* reason;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Releases every frame and deletes the cache; the next getInstance() starts empty.
    static void purgeSharedSpriteFrameCache();
    static void destroyInstance() { purgeSharedSpriteFrameCache(); }
    ~SpriteFrameCache();

    // Reads the sheet (resolved through FileUtils) and adds its frames; names already present
    // are replaced. False (logged) when the file is missing or not a valid sheet; a sheet that
    // was already added is not read again and gives true.
    bool addSpriteFramesWithFile(const std::string& sheet);
    // The same with the sheet's texture name given by the caller instead of the file's.
    bool addSpriteFramesWithFile(const std::string& sheet, const std::string& textureName);
    // The variant with a flag. With `optional` true a sheet that is missing or unreadable is
    // skipped without a log line (sheets that only some builds ship); with false it behaves
    // like addSpriteFramesWithFile.
    bool addOptSpriteFramesWithFile(const std::string& sheet, bool optional);
    // Reads a sheet from its JSON text (the name is used for bookkeeping and the texture path).
    bool addSpriteFramesWithJson(const std::string& sheetName, const std::string& jsonText);
    bool isSheetLoaded(const std::string& sheet) const { return m_sheets.count(sheet) != 0; }
    // Parses the sheet file at a full path and keeps its parsed form for the next time a sheet
    // resolving to that file is added, while the file stays the same. Never logs and touches
    // nothing of the cache's own, so it runs on any thread (reading ahead, ReadAhead.h); false
    // when the file cannot be read or is not a sheet.
    static bool keepSheetAt(const std::string& fullPath);
    // Sheet files parsed since launch, by any path (for tests).
    static size_t getParsedSheetCount();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame registered under the name, or nullptr; a missing name is written to the log as
    // "[missing] frame F" (with " (in WHERE)" when the asker is given): a frame the code names is
    // art the player should see.
    SpriteFrame* spriteFrameByName(const std::string& name, const std::string& askedBy = std::string());
    SpriteFrame* getSpriteFrameByName(const std::string& name) { return spriteFrameByName(name); }
    // The same lookup for a caller whose miss is designed for (it has its own fallback, named in
    // the probe): a missing name is not logged unless the missing-frame report is switched on.
    SpriteFrame* probeSpriteFrame(const std::string& name, const FrameProbe& probe);
    bool isExist(const std::string& name) const { return m_frames.count(name) != 0; }
    // The name a frame object is registered under ("" when it is not in the cache).
    std::string nameOfSpriteFrame(const SpriteFrame* frame) const;
    size_t getFrameCount() const { return m_frames.size(); }
    // How many of the registered names have had their frame object made (for tests).
    size_t getMadeFrameCount() const;

    // Global switch for the missing-frame report (off by default): when on, a probe's miss is
    // logged too, naming the probe.
    void setReportMissingFrames(bool on) { m_reportMissing = on; }
    bool isReportMissingFrames() const { return m_reportMissing; }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet added (names since replaced by another sheet stay).
    void removeSpriteFramesFromFile(const std::string& sheet);
    // Removes every frame and forgets every sheet.
    void removeSpriteFrames();
    // Removes the frames nobody but the cache holds.
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;
    // A sheet as added: its parsed records and the texture its frames show.
    struct Source {
        std::shared_ptr<const SpriteSheet> sheet;
        std::string texture;
    };
    // A name's frame: made (one reference), or still the record it is made from.
    struct Slot {
        SpriteFrame* frame = nullptr;
        std::shared_ptr<const Source> source;
        size_t record = 0;
    };
    bool loadSheet(const std::string& sheet, const std::string& textureOverride, bool quiet);
    bool addSheet(const std::string& sheetName, std::shared_ptr<const SpriteSheet> sheet,
                  const std::string& textureOverride = std::string());
    SpriteFrame* frameOf(const std::string& name, Slot& slot);
    SpriteFrame* findFrame(const std::string& name);

    std::unordered_map<std::string, Slot> m_frames;
    // Sheet -> the parsed sheets it added (their frames' names are the names it added).
    std::map<std::string, std::vector<std::shared_ptr<const SpriteSheet>>> m_sheets;
    bool m_reportMissing = false;
};

} // namespace eng
