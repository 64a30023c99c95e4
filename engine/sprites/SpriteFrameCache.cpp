/*
 * Registers sprite frames by name from JSON sheets and makes each frame object at its first
 * look-up. parseSheet turns a sheet's text into plain records, addSheet points a slot in m_frames
 * at each record, and frameOf later turns the record into a retained frame. A filled slot holds
 * either a frame or the source of one, not both. keepSheetAt can parse a file ahead of time, and
 * loadSheet uses that form while the file's stamp still matches. m_sheets lists the parsed sheets
 * added under each sheet name, which loading and removal go by.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Missing.h"
#include "engine/platform/ParsedFiles.h"

#include <json/json.h>

#include <atomic>
#include <memory>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace eng {

// A sheet as read from its file: its frames in the file's order and the names of the entries
// that are not frames, for the log. Plain values, so a sheet is parsed on any thread.
struct SpriteSheet {
    struct Frame {
        std::string name;
        Rect rect;
        bool rotated = false;
        Point offset;
        Size original;
    };
    std::string texture;
    // Slot::record is an index into this list, so its order must not change once the sheet is
    // added.
    std::vector<Frame> frames;
    std::vector<std::string> badFrames;
};

namespace {
SpriteFrameCache* s_instance = nullptr;

// The sheet's folder joined with a texture name given relative to it.
std::string texturePathFor(const std::string& sheet, const std::string& texture) {
    // A path from the root is taken as it is. Otherwise "ui/menu.plist" with texture "icons.png"
    // gives "ui/icons.png", and with no texture named "ui/menu.png".
    if (!texture.empty() && texture[0] == '/') return texture;
    size_t slash = sheet.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : sheet.substr(0, slash + 1);
    if (!texture.empty()) return dir + texture;
    // No texture named: the sheet's own name with ".png".
    std::string base = sheet;
    size_t dot = base.find_last_of('.');
    // Only a dot after the last slash starts an extension: "v1.2/menu" becomes "v1.2/menu.png",
    // not "v1.png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    return base + ".png";
}

// Leaves *out alone when the field is not a number; parseSheet counts on that to keep its
// defaults.
bool numberField(const Json::Value& obj, const char* key, float* out) {
    const Json::Value& v = jr::field(obj, key);
    if (!v.isNumeric()) return false;
    *out = jr::floatOf(v);
    return true;
}

// Counts parseSheet calls, including those whose text is no sheet. Atomic because keepSheetAt may
// run on any thread; relaxed order is enough for a count that guards no other data.
std::atomic<size_t> g_parsedSheets{0};

std::shared_ptr<const SpriteSheet> parseSheet(const std::string& text) {
    g_parsedSheets.fetch_add(1, std::memory_order_relaxed);
    Json::Value root;
    if (!parseJson(text, root) || !root.isObject() || !jr::field(root, "frames").isObject()) return nullptr;
    auto sheet = std::make_shared<SpriteSheet>();
    if (jr::field(root, "texture").isString()) sheet->texture = jr::textOf(jr::field(root, "texture"));
    const Json::Value& frames = jr::field(root, "frames");
    for (const std::string& name : jr::keys(frames)) {
        const Json::Value& f = jr::field(frames, name);
        float x, y, w, h;
        // Position and size are required. A bad entry is set aside and the rest of the sheet still
        // loads.
        if (!f.isObject() || !numberField(f, "x", &x) || !numberField(f, "y", &y) ||
            !numberField(f, "w", &w) || !numberField(f, "h", &h) || w < 0 || h < 0) {
            sheet->badFrames.push_back(name);
            continue;
        }
        // Without these fields the picture counts as untrimmed: w=40 and h=20 alone give an
        // original size of 40x20 and a zero offset.
        float ow = w, oh = h, ox = 0, oy = 0;
        numberField(f, "ow", &ow);
        numberField(f, "oh", &oh);
        numberField(f, "ox", &ox);
        numberField(f, "oy", &oy);
        bool rotated = jr::field(f, "rotated").isBool() && jr::boolOf(jr::field(f, "rotated"));
        sheet->frames.push_back({name, Rect(x, y, w, h), rotated, Point(ox, oy), Size(ow, oh)});
    }
    return sheet;
}

// Sheets parsed ahead of their first use, by full path, under the stamp of the file read.
ParsedFiles<SpriteSheet>& parsedSheets() {
    // Never deleted, so a thread still reading ahead at exit does not find it destroyed.
    static auto* sheets = new ParsedFiles<SpriteSheet>();
    return *sheets;
}

// The parsed form kept for the file at the path, when it is still that file.
std::shared_ptr<const SpriteSheet> parsedSheetAt(const std::string& path) {
    FileUtils::FileStamp stamp;
    return FileUtils::stampOf(path, &stamp) ? parsedSheets().find(path, stamp) : nullptr;
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_instance) s_instance = new SpriteFrameCache();
    return s_instance;
}

// Pointers from an earlier getInstance() are invalid after this. The sheets kept by keepSheetAt
// live outside the cache object and stay.
void SpriteFrameCache::purgeSharedSpriteFrameCache() {
    delete s_instance;
    s_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
    return loadSheet(sheet, "", false);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet, const std::string& textureName) {
    return loadSheet(sheet, textureName, false);
}

bool SpriteFrameCache::addOptSpriteFramesWithFile(const std::string& sheet, bool optional) {
    return loadSheet(sheet, "", optional);
}

bool SpriteFrameCache::loadSheet(const std::string& sheet, const std::string& textureOverride, bool quiet) {
    if (sheet.empty()) return false;
    // Sheets are matched by the name given, so adding one again with another texture name changes
    // nothing and gives true.
    if (isSheetLoaded(sheet)) return true;
    FileUtils* fu = FileUtils::getInstance();
    // The popup switch belongs to the shared FileUtils, so its earlier value is put back before
    // any return below; a return added in between would leave popups off.
    bool notify = fu->isPopupNotify();
    if (quiet) fu->setPopupNotify(false);
    std::string path = fu->fullPathForFilename(sheet);
    std::shared_ptr<const SpriteSheet> parsed = parsedSheetAt(path);
    // The file is read only when no parsed form is kept for it, so empty text means failure only
    // if parsed is null as well.
    std::string text = path.empty() || parsed ? std::string() : fu->getStringFromFile(path);
    if (quiet) fu->setPopupNotify(notify);
    if (path.empty() || (text.empty() && !parsed)) {
        // A sheet not found was logged as a missing file by the look-up.
        if (!quiet && !path.empty()) log("[SpriteFrameCache] sheet is empty: %s", sheet.c_str());
        return false;
    }
    if (!parsed) {
        parsed = parseSheet(text);
        if (!parsed) {
            log("[SpriteFrameCache] not a sprite sheet: %s", sheet.c_str());
            return false;
        }
    }
    // A texture given by the caller replaces the sheet's for every frame of the sheet.
    return addSheet(sheet, std::move(parsed), textureOverride);
}

bool SpriteFrameCache::keepSheetAt(const std::string& fullPath) {
    FileUtils::FileStamp stamp;
    if (!FileUtils::stampOf(fullPath, &stamp)) return false;
    if (parsedSheets().find(fullPath, stamp)) return true;
    std::vector<unsigned char> bytes;
    if (!FileUtils::readFileAt(fullPath, bytes)) return false;
    std::shared_ptr<const SpriteSheet> sheet = parseSheet(std::string(bytes.begin(), bytes.end()));
    if (!sheet) return false;
    // The stamp is taken again after reading. If the file changed meanwhile, the bytes may not
    // belong to the first stamp, and keeping them under it could hand loadSheet the wrong
    // contents.
    FileUtils::FileStamp after;
    if (!FileUtils::stampOf(fullPath, &after) || after != stamp) return false;
    parsedSheets().put(fullPath, stamp, std::move(sheet));
    return true;
}

size_t SpriteFrameCache::getParsedSheetCount() { return g_parsedSheets.load(std::memory_order_relaxed); }

bool SpriteFrameCache::addSpriteFramesWithJson(const std::string& sheetName, const std::string& jsonText) {
    // Unlike loadSheet, this does not ask whether the name is loaded: each valid text joins the
    // sheets already listed under it.
    std::shared_ptr<const SpriteSheet> sheet = parseSheet(jsonText);
    if (!sheet) {
        log("[SpriteFrameCache] not a sprite sheet: %s", sheetName.c_str());
        return false;
    }
    return addSheet(sheetName, std::move(sheet));
}

bool SpriteFrameCache::addSheet(const std::string& sheetName, std::shared_ptr<const SpriteSheet> sheet,
                                const std::string& textureOverride) {
    for (const std::string& bad : sheet->badFrames)
        log("[SpriteFrameCache] bad frame %s in %s", bad.c_str(), sheetName.c_str());
    // One Source is shared by the slots of this sheet and keeps the records and texture path alive
    // until the last of them has made its frame or is gone.
    auto source = std::make_shared<Source>();
    source->sheet = sheet;
    source->texture = textureOverride.empty() ? texturePathFor(sheetName, sheet->texture) : textureOverride;
    m_frames.reserve(m_frames.size() + sheet->frames.size());
    for (size_t i = 0; i < sheet->frames.size(); ++i) {
        Slot& slot = m_frames[sheet->frames[i].name];
        // A name already present is replaced: its frame goes (held elsewhere, it lives on there).
        if (slot.frame) slot.frame->release();
        // With the frame cleared, the next look-up builds from the new record instead of returning
        // the old picture.
        slot.frame = nullptr;
        slot.source = source;
        slot.record = i;
    }
    m_sheets[sheetName].push_back(std::move(sheet));
    return true;
}

SpriteFrame* SpriteFrameCache::frameOf(const std::string& name, Slot& slot) {
    if (!slot.frame && slot.source) {
        const SpriteSheet::Frame& f = slot.source->sheet->frames[slot.record];
        SpriteFrame* frame = SpriteFrame::create(slot.source->texture, f.rect, f.rotated, f.offset, f.original);
        // The sheet's parse refused negative sizes, the one thing a frame refuses.
        if (!frame) return nullptr;
        frame->setName(name);
        // create hands out an autoreleased frame; this retain is the cache's own reference, given
        // back when the slot is removed or replaced.
        frame->retain();
        slot.frame = frame;
        // f refers into the source's sheet, so the source is let go only after the frame is made.
        slot.source.reset();
    }
    return slot.frame;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    Slot& slot = m_frames[name];
    if (slot.frame == frame) return;
    frame->retain();
    if (slot.frame) slot.frame->release();
    slot.frame = frame;
    // A record still waiting under this name is given up, as the frame passed in replaces it.
    slot.source.reset();
}

SpriteFrame* SpriteFrameCache::findFrame(const std::string& name) {
    auto it = m_frames.find(name);
    return it != m_frames.end() ? frameOf(it->first, it->second) : nullptr;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name, const std::string& askedBy) {
    SpriteFrame* frame = findFrame(name);
    if (!frame) logMissing("frame", name, askedBy);
    return frame;
}

SpriteFrame* SpriteFrameCache::probeSpriteFrame(const std::string& name, const FrameProbe& probe) {
    SpriteFrame* frame = findFrame(name);
    // A null asker or reason becomes "", since a std::string must not be built from a null
    // pointer. The probe {"shop", "plain box"} is logged with the asker "shop, a probe: plain
    // box".
    if (!frame && m_reportMissing)
        logMissing("frame", name, std::string(probe.asker ? probe.asker : "") + ", a probe: " +
                                      (probe.reason ? probe.reason : ""));
    return frame;
}

std::string SpriteFrameCache::nameOfSpriteFrame(const SpriteFrame* frame) const {
    if (!frame) return "";
    // The first of its names in name order, when a frame is registered under several.
    const std::string* found = nullptr;
    // m_frames has no fixed order, so the smallest name is taken to keep the answer stable: a
    // frame under "b" and "a" gives "a". Slots not made yet hold null and cannot match.
    for (const auto& kv : m_frames)
        if (kv.second.frame == frame && (!found || kv.first < *found)) found = &kv.first;
    return found ? *found : "";
}

size_t SpriteFrameCache::getMadeFrameCount() const {
    size_t made = 0;
    for (const auto& kv : m_frames) made += kv.second.frame ? 1 : 0;
    return made;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    if (it->second.frame) it->second.frame->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheet) {
    auto it = m_sheets.find(sheet);
    if (it == m_sheets.end()) return;
    // Goes by name alone: a name that another loaded sheet also lists stays registered.
    auto listedElsewhere = [&](const std::string& name) {
        for (const auto& other : m_sheets) {
            if (other.first == sheet) continue;
            for (const auto& parsed : other.second)
                for (const SpriteSheet::Frame& f : parsed->frames)
                    if (f.name == name) return true;
        }
        return false;
    };
    for (const auto& parsed : it->second)
        for (const SpriteSheet::Frame& f : parsed->frames)
            // Only frames that still come from this sheet's texture go.
            if (!listedElsewhere(f.name)) removeSpriteFrameByName(f.name);
    // Erased last, because the loop above reads the names out of this entry.
    m_sheets.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& kv : m_frames)
        if (kv.second.frame) kv.second.frame->release();
    m_frames.clear();
    m_sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A frame not made yet is held by nobody.
        SpriteFrame* frame = it->second.frame;
        // A count of 1 is the cache's own reference. A frame that a sprite also retains has at
        // least 2 and stays.
        if (!frame || frame->getReferenceCount() == 1) {
            if (frame) frame->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet whose frames are all gone can be read again.
    for (auto it = m_sheets.begin(); it != m_sheets.end();) {
        // One name still in m_frames keeps the sheet listed. With none left the entry must go, or
        // isSheetLoaded would stay true and loadSheet would return without reading the file.
        bool any = false;
        for (const auto& parsed : it->second)
            for (const SpriteSheet::Frame& f : parsed->frames)
                if (m_frames.count(f.name)) any = true;
        it = any ? std::next(it) : m_sheets.erase(it);
    }
}

} // namespace eng
