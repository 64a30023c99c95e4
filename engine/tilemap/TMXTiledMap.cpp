/*
 * Builds a node tree from a JSON tile map: a map node with one child layer per tile layer, each
 * holding a flat grid of tile ids. create reads the file each time but reuses an already parsed
 * document when the text is the same; keepFileAt can fill that store beforehand from another
 * thread, so a mutex guards it. Both create and createWithJson end in initWithDocument, which
 * checks sizes, then reads tilesets, then layers. Tile sprites are made later by tileAt, which
 * asks the parent map for the tileset and image. Flip bits stay in the stored ids and are masked
 * off for lookups.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/base/Number.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace eng {
namespace {
// Turns a JSON scalar into the text kept as a property value; null, arrays and objects give "".
// The unsigned test comes first because values above the signed 64-bit maximum fit only there.
// Fractions keep six significant digits, so 0.1234567 becomes "0.123457".
std::string valueText(const Json::Value& v) {
    if (v.isString()) return jr::textOf(v);
    if (v.isBool()) return jr::boolOf(v) ? "true" : "false";
    if (v.isIntegral()) return v.isUInt64() ? std::to_string(jr::uint64Of(v)) : std::to_string(jr::int64Of(v));
    if (v.isNumeric()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", jr::doubleOf(v));
        return buf;
    }
    return "";
}

// Either {"key": value, ...} or [{"name": "key", "value": value}, ...].
TMXProperties readProperties(const Json::Value& v) {
    TMXProperties out;
    if (v.isObject()) {
        for (const std::string& key : jr::keys(v)) out[key] = valueText(jr::field(v, key));
    } else if (v.isArray()) {
        // Entries without a string name are skipped, and when a name appears twice the later value
        // wins.
        for (const Json::Value& p : v)
            if (p.isObject() && jr::field(p, "name").isString()) out[jr::textOf(jr::field(p, "name"))] = valueText(jr::field(p, "value"));
    }
    return out;
}

// On failure *out keeps its old value. initWithDocument relies on this for layers: it presets the
// map's size and ignores the result, so a layer without its own size gets the map's.
bool readPositive(const Json::Value& root, const char* key, float* out) {
    const Json::Value& v = jr::field(root, key);
    if (!v.isNumeric() || jr::doubleOf(v) <= 0 || jr::doubleOf(v) > 1e6) return false;
    *out = jr::floatOf(v);
    return true;
}

float readNumber(const Json::Value& root, const char* key, float fallback) {
    const Json::Value& v = jr::field(root, key);
    return v.isNumeric() ? jr::floatOf(v) : fallback;
}

// Keeps the trailing slash so a file name can be appended directly: "maps/one.tmx" gives "maps/",
// and a bare "one.tmx" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
} // namespace

// --- TMXTilesetInfo ---

Rect TMXTilesetInfo::rectForGID(uint32_t gid) const {
    // The flip bits must go before the comparison and subtraction, or a mirrored tile would give a
    // huge local index.
    gid &= ~kTMXTileFlipMask;
    if (gid < firstGid) return Rect();
    const uint32_t local = gid - firstGid;
    int cols = columns;
    // Without a column count, it is worked out from the image width. The last tile in a row has no
    // spacing after it, so one spacing is added back before dividing. With width 136, margin 1,
    // spacing 2 and tiles 32 wide: (136 - 2 + 2) / 34 = 4 columns. For firstGid 1, id 6 is then
    // local 5, column 1, row 1, at x = 1 + 34 = 35.
    if (cols <= 0 && imageSize.width > 0 && tileSize.width > 0)
        cols = number::clampInt((imageSize.width - 2 * margin + spacing) / (tileSize.width + spacing));
    // At least one column, so that the modulo and division below never divide by zero.
    if (cols <= 0) cols = 1;
    const float x = margin + float(local % uint32_t(cols)) * (tileSize.width + spacing);
    const float y = margin + float(local / uint32_t(cols)) * (tileSize.height + spacing);
    return Rect(x, y, tileSize.width, tileSize.height);
}

// --- TMXLayer ---

bool TMXLayer::inside(const Point& c, size_t* index) const {
    // Floor comes before the cast because a cast alone rounds toward zero: -0.5 would become cell
    // 0 instead of -1, which is outside.
    const int x = int(std::floor(c.x)), y = int(std::floor(c.y));
    const int w = int(m_layerSize.width), h = int(m_layerSize.height);
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    *index = size_t(y) * size_t(w) + size_t(x);
    // The index is row-major: in a layer 20 tiles wide, cell (3, 2) is 2 * 20 + 3 = 43. The same
    // index keys m_tileSprites.
    return *index < m_tiles.size();
}

uint32_t TMXLayer::tileGIDAt(const Point& tileCoord, uint32_t* flags) const {
    size_t i;
    // Cleared before the bounds check, so a caller asking about a cell outside the layer reads 0
    // rather than an old value.
    if (flags) *flags = 0;
    if (!inside(tileCoord, &i)) return 0;
    if (flags) *flags = m_tiles[i] & kTMXTileFlipMask;
    return m_tiles[i] & ~kTMXTileFlipMask;
}

void TMXLayer::setTileGID(uint32_t gid, const Point& tileCoord) {
    size_t i;
    if (!inside(tileCoord, &i)) {
        log("[TMXLayer] %s: tile (%g,%g) is outside the layer", m_layerName.c_str(), double(tileCoord.x),
            double(tileCoord.y));
        return;
    }
    // An id made of flip bits alone names no tile, so it empties the cell, sprite included,
    // instead of being stored.
    if ((gid & ~kTMXTileFlipMask) == 0) {
        removeTileAt(tileCoord);
        return;
    }
    m_tiles[i] = gid;
    auto it = m_tileSprites.find(i);
    // Only a sprite that already exists is refreshed; otherwise tileAt builds one from the stored
    // id when asked.
    if (it != m_tileSprites.end()) updateTileSprite(it->second, gid, tileCoord);
}

void TMXLayer::removeTileAt(const Point& tileCoord) {
    size_t i;
    if (!inside(tileCoord, &i)) return;
    m_tiles[i] = 0;
    auto it = m_tileSprites.find(i);
    if (it != m_tileSprites.end()) {
        // The pointer is copied out before erase invalidates the iterator, and the entry goes
        // before the child is removed, so the map never points to a sprite that may be gone.
        Sprite* s = it->second;
        m_tileSprites.erase(it);
        removeChild(s, true);
    }
}

// Brings a sprite in line with a cell: frame, position and mirroring. tileAt uses it for a new
// sprite and setTileGID for an existing one. If the layer has no parent map or no tileset matches,
// the image name is empty and the rectangle is one tile at the origin.
void TMXLayer::updateTileSprite(Sprite* sprite, uint32_t gid, const Point& coord) {
    const TMXTiledMap* map = ownerMap();
    // tilesetForGID compares plain ids, so the flip bits are taken off here; with them set, the id
    // would lie above every ordinary first id.
    const TMXTilesetInfo* ts = map ? map->tilesetForGID(gid & ~kTMXTileFlipMask) : nullptr;
    std::string image = ts ? map->imagePathFor(*ts) : std::string();
    Rect rect = ts ? ts->rectForGID(gid) : Rect(Point(), m_tileSize);
    if (SpriteFrame* frame = SpriteFrame::create(image, rect)) sprite->setDisplayFrame(frame);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(positionAt(coord));
    sprite->setFlipX((gid & kTMXTileFlipHorizontal) != 0);
    sprite->setFlipY((gid & kTMXTileFlipVertical) != 0);
}

// Repeated calls for a cell return the same sprite until the cell is emptied. The layer's opacity
// is copied at the moment the sprite is made.
Sprite* TMXLayer::tileAt(const Point& tileCoord) {
    size_t i;
    if (!inside(tileCoord, &i) || (m_tiles[i] & ~kTMXTileFlipMask) == 0) return nullptr;
    auto it = m_tileSprites.find(i);
    if (it != m_tileSprites.end()) return it->second;
    Sprite* s = Sprite::create();
    updateTileSprite(s, m_tiles[i], Point(std::floor(tileCoord.x), std::floor(tileCoord.y)));
    s->setOpacity(getOpacity());
    addChild(s, int(i), int(i));
    m_tileSprites[i] = s;
    return s;
}

// Tile rows count down from the top while positions count up from the bottom, so y is turned over.
// With 10 rows of 32-point tiles, row 0 sits at (10 - 0 - 1) * 32 = 288 and row 9 at 0.
Point TMXLayer::positionAt(const Point& tileCoord) const {
    return Point(std::floor(tileCoord.x) * m_tileSize.width,
                 (m_layerSize.height - std::floor(tileCoord.y) - 1) * m_tileSize.height);
}

std::string TMXLayer::propertyNamed(const std::string& name) const {
    auto it = m_properties.find(name);
    return it == m_properties.end() ? std::string() : it->second;
}

// The cast gives nullptr both for a layer without a parent and for a parent of another type.
const TMXTiledMap* TMXLayer::ownerMap() const { return dynamic_cast<const TMXTiledMap*>(getParent()); }

std::string TMXLayer::describe() const {
    std::string base = Node::describe();
    char buf[64];
    std::snprintf(buf, sizeof buf, " size=%gx%g", double(m_layerSize.width), double(m_layerSize.height));
    std::string mine = "layer=\"" + m_layerName + "\"" + buf;
    return base.empty() ? mine : base + " " + mine;
}

// --- TMXTiledMap ---

namespace {
// The parsed maps by full path, with the text each came from; filled by builds on the frame
// thread and by reading ahead on the reads worker.
struct KeptMap {
    std::string text;
    // Shared and const: a build can go on using its document after another thread has replaced or
    // cleared the entry, and no user may change it.
    std::shared_ptr<const Json::Value> root;
};
// The mutex and the map are allocated once and not deleted, so a thread still running during
// program exit does not meet a destroyed object.
std::mutex& keptMapsMutex() {
    static auto* m = new std::mutex();
    return *m;
}
std::map<std::string, KeptMap>& keptMaps() {
    static auto* maps = new std::map<std::string, KeptMap>();
    return *maps;
}

// The path alone is not enough: the whole text must match too, so an edited file is parsed again.
// The result is nullptr for either kind of miss.
std::shared_ptr<const Json::Value> keptMap(const std::string& path, const std::string& text) {
    std::lock_guard<std::mutex> lock(keptMapsMutex());
    auto it = keptMaps().find(path);
    return it != keptMaps().end() && it->second.text == text ? it->second.root : nullptr;
}

void keepMap(const std::string& path, std::string text, std::shared_ptr<const Json::Value> root) {
    std::lock_guard<std::mutex> lock(keptMapsMutex());
    // Bounds the store at 32 maps. A new path arriving when it is full clears everything, while
    // replacing a path already kept clears nothing. Documents in use survive through their shared
    // pointers.
    if (keptMaps().size() >= 32 && !keptMaps().count(path)) keptMaps().clear();
    keptMaps()[path] = KeptMap{std::move(text), std::move(root)};
}

// Atomic so it can be read from any thread. It goes up before the parse, so a failed attempt
// counts too; keepFileAt and createWithJson leave it alone.
std::atomic<size_t> g_parsedByCreate{0};

void forgetMap(const std::string& path) {
    std::lock_guard<std::mutex> lock(keptMapsMutex());
    keptMaps().erase(path);
}
} // namespace

size_t TMXTiledMap::getParsedCount() { return g_parsedByCreate.load(); }

bool TMXTiledMap::keepFileAt(const std::string& fullPath) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::readFileAt(fullPath, bytes) || bytes.empty()) return false;
    std::string text(bytes.begin(), bytes.end());
    // The lock is held only inside keptMap and keepMap, not while parsing, so a long parse here
    // does not block create. Two threads may parse the same file at once; the later result simply
    // replaces the earlier.
    if (keptMap(fullPath, text)) return true;
    auto root = std::make_shared<Json::Value>();
    if (!parseJson(text.data(), text.size(), *root, nullptr)) return false;   // the build reports it
    keepMap(fullPath, std::move(text), root);
    return true;
}

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = file.empty() ? std::string() : fu->fullPathForFilename(file);
    std::string text = path.empty() ? std::string() : fu->getStringFromFile(path);
    if (text.empty()) {
        if (!path.empty()) log("[TMXTiledMap] map is empty: %s", file.c_str());
        return nullptr;
    }
    // A round lays the same few maps again and again, and reading ahead parses them before the
    // first: their parsed form is kept with the text it came from, so a map is parsed here only
    // when its file says something else.
    std::shared_ptr<const Json::Value> root = keptMap(path, text);
    if (!root) {
        auto parsedRoot = std::make_shared<Json::Value>();
        ++g_parsedByCreate;
        if (!parseJsonLogged(text, *parsedRoot, "[TMXTiledMap] tile map")) {
            log("[TMXTiledMap] not a tile map: %s", file.c_str());
            // Drops whatever an earlier version of the file left under this path, since its text
            // no longer matches.
            forgetMap(path);
            return nullptr;
        }
        root = parsedRoot;
        // The text is moved into the store, so it must not be used after this line; root stays
        // usable because the pointer is copied.
        keepMap(path, std::move(text), root);
    }
    auto* m = new TMXTiledMap();
    // The name as given is passed on, not the full path, so imagePathFor builds image paths
    // relative to that name.
    if (!m->initWithDocument(*root, file)) {
        log("[TMXTiledMap] not a tile map: %s", file.c_str());
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

// Parses afresh each time and does not touch the kept maps, since the name need not belong to a
// file.
TMXTiledMap* TMXTiledMap::createWithJson(const std::string& jsonText, const std::string& name) {
    auto* m = new TMXTiledMap();
    if (!m->initWithJson(jsonText, name)) {
        log("[TMXTiledMap] not a tile map: %s", name.c_str());
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool TMXTiledMap::initWithJson(const std::string& jsonText, const std::string& name) {
    Json::Value root;
    if (!parseJsonLogged(jsonText, root, "[TMXTiledMap] tile map")) return false;
    return initWithDocument(root, name);
}

// Fills a newly made map; it appends to the tilesets and layers, so it is meant to run once per
// object. It can return false with some layers already added, which is why both callers delete the
// map on failure.
bool TMXTiledMap::initWithDocument(const Json::Value& root, const std::string& name) {
    if (!root.isObject()) return false;
    if (jr::field(root, "orientation").isString() && jr::textOf(jr::field(root, "orientation")) != "orthogonal") return false;
    float w, h, tw, th;
    if (!readPositive(root, "width", &w) || !readPositive(root, "height", &h) ||
        !readPositive(root, "tilewidth", &tw) || !readPositive(root, "tileheight", &th))
        return false;
    // Each side may be up to 1e6, so the product needs its own limit before any grid is allocated.
    // A 2000x2000 map is exactly 4e6 cells and passes; at four bytes per cell that is 16 MB per
    // layer.
    if (w * h > 4e6f) return false;
    m_file = name;
    m_mapSize = Size(std::floor(w), std::floor(h));
    m_tileSize = Size(tw, th);
    m_properties = readProperties(jr::field(root, "properties"));
    setAnchorPoint(Point(0, 0));
    setContentSize(Size(m_mapSize.width * tw, m_mapSize.height * th));

    const Json::Value& tilesets = jr::field(root, "tilesets");
    if (tilesets.isArray()) {
        for (const Json::Value& t : tilesets) {
            if (!t.isObject()) continue;
            TMXTilesetInfo info;
            info.name = jr::field(t, "name").isString() ? jr::textOf(jr::field(t, "name")) : "";
            info.firstGid = jr::field(t, "firstgid").isUInt() ? jr::uintOf(jr::field(t, "firstgid")) : 1;
            // Id 0 means an empty cell, so a tileset may not start there.
            if (info.firstGid == 0) info.firstGid = 1;
            info.image = jr::field(t, "image").isString() ? jr::textOf(jr::field(t, "image")) : "";
            info.tileSize = Size(readNumber(t, "tilewidth", tw), readNumber(t, "tileheight", th));
            info.imageSize = Size(readNumber(t, "imagewidth", 0), readNumber(t, "imageheight", 0));
            info.columns = jr::field(t, "columns").isInt() ? jr::intOf(jr::field(t, "columns")) : 0;
            info.spacing = readNumber(t, "spacing", 0);
            info.margin = readNumber(t, "margin", 0);
            // Tile properties, keyed by the tile's id inside the set.
            const Json::Value& tp = jr::field(t, "tileproperties");
            if (tp.isObject()) {
                for (const std::string& key : jr::keys(tp)) {
                    uint32_t local = 0;
                    // Keys are stored as whole-map ids, which is what propertiesForGID looks up:
                    // local tile 3 of a set starting at 17 is kept under 20. With a first id of 1,
                    // the limit keeps the largest key at 0x1FFFFFFF, just below the flip bits.
                    if (number::parseUInt32(key, local) && local < 0x1FFFFFFFu)
                        m_tileProperties[info.firstGid + local] = readProperties(jr::field(tp, key));
                }
            }
            const Json::Value& tiles = jr::field(t, "tiles");
            if (tiles.isArray()) {
                // This list is read after "tileproperties", so for a tile found in both, its
                // properties replace the earlier ones as a whole; they are not merged.
                for (const Json::Value& tile : tiles)
                    if (tile.isObject() && jr::field(tile, "id").isUInt())
                        m_tileProperties[info.firstGid + jr::uintOf(jr::field(tile, "id"))] = readProperties(jr::field(tile, "properties"));
            }
            m_tilesets.push_back(info);
        }
    }

    const Json::Value& layers = jr::field(root, "layers");
    if (!layers.isArray()) return false;
    int z = 0;
    for (const Json::Value& l : layers) {
        if (!l.isObject()) continue;
        // A layer without a type is taken as a tile layer. Skipped entries do not advance z, so
        // the kept layers are numbered 0, 1, 2 without gaps.
        if (jr::field(l, "type").isString() && jr::textOf(jr::field(l, "type")) != "tilelayer") continue;   // object groups: not kept
        auto* layer = new TMXLayer();
        layer->autorelease();
        layer->m_layerName = jr::field(l, "name").isString() ? jr::textOf(jr::field(l, "name")) : "";
        float lw = m_mapSize.width, lh = m_mapSize.height;
        readPositive(l, "width", &lw);
        readPositive(l, "height", &lh);
        // A layer can give a size of its own, so the cell limit is checked again before its grid
        // is allocated.
        if (lw * lh > 4e6f) return false;
        layer->m_layerSize = Size(std::floor(lw), std::floor(lh));
        layer->m_tileSize = m_tileSize;
        const size_t cells = size_t(layer->m_layerSize.width) * size_t(layer->m_layerSize.height);
        // Every cell starts empty, so a short or absent data array leaves the rest of the grid at
        // 0.
        layer->m_tiles.assign(cells, 0);
        const Json::Value& data = jr::field(l, "data");
        if (data.isArray()) {
            if (data.size() != cells)
                log("[TMXTiledMap] %s: layer %s has %u tiles for %zu cells", name.c_str(),
                    layer->m_layerName.c_str(), data.size(), cells);
            // In index order by iterator: jsoncpp keeps an array as a map, so reading a big
            // layer element by element by index was a tree search per tile.
            size_t i = 0;
            for (const Json::Value& tile : data) {
                if (i >= cells) break;
                // A value that is not an unsigned integer leaves its cell empty but still uses up
                // a place, so the tiles after it stay in their own cells. The flip bits are stored
                // with the id.
                if (tile.isUInt()) layer->m_tiles[i] = jr::uintOf(tile);
                ++i;
            }
        }
        layer->m_properties = readProperties(jr::field(l, "properties"));
        const Json::Value& opacity = jr::field(l, "opacity");
        if (opacity.isNumeric()) {
            double o = jr::doubleOf(opacity);
            // Limited to 0..1 before scaling to a byte: 0.5 becomes 127.5 and rounds to 128, and
            // 1.7 is treated as 1, giving 255.
            o = o < 0 ? 0 : o > 1 ? 1 : o;
            layer->setOpacity(static_cast<unsigned char>(number::clampInt(std::round(o * 255))));
        }
        if (jr::field(l, "visible").isBool()) layer->setVisible(jr::boolOf(jr::field(l, "visible")));
        layer->setContentSize(Size(layer->m_layerSize.width * m_tileSize.width,
                                   layer->m_layerSize.height * m_tileSize.height));
        addChild(layer, z, z);
        ++z;
        m_layers.push_back(layer);
    }
    return true;
}

// When layers share a name, the first in file order is returned.
TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const {
    for (TMXLayer* l : m_layers)
        if (l->getLayerName() == name) return l;
    return nullptr;
}

std::string TMXTiledMap::propertyNamed(const std::string& name) const {
    auto it = m_properties.find(name);
    return it == m_properties.end() ? std::string() : it->second;
}

const TMXProperties* TMXTiledMap::propertiesForGID(uint32_t gid) const {
    auto it = m_tileProperties.find(gid & ~kTMXTileFlipMask);
    return it == m_tileProperties.end() ? nullptr : &it->second;
}

// Picks the tileset with the highest first id not above gid, so the list need not be sorted. With
// sets starting at 1 and 65, id 64 belongs to the first and 70 to the second. There is no upper
// bound: ids past the last set still map to it. The pointer leads into m_tilesets and lives no
// longer than the map.
const TMXTilesetInfo* TMXTiledMap::tilesetForGID(uint32_t gid) const {
    if (gid == 0) return nullptr;
    const TMXTilesetInfo* best = nullptr;
    for (const TMXTilesetInfo& t : m_tilesets)
        if (t.firstGid <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    return best;
}

std::string TMXTiledMap::imagePathFor(const TMXTilesetInfo& tileset) const {
    // An empty or absolute path is returned unchanged. Otherwise "tiles.png" in a map named
    // "maps/one.tmx" becomes "maps/tiles.png".
    if (tileset.image.empty() || tileset.image[0] == '/') return tileset.image;
    return folderOf(m_file) + tileset.image;
}

void TMXTiledMap::setSeamFix(bool enabled, float texelStretch) {
    m_seamFix = enabled;
    // The stretch is 0 whenever the fix is off or the given value is not positive, so a
    // switched-off fix keeps no old amount.
    m_seamStretch = enabled && texelStretch > 0 ? texelStretch : 0;
}

// Adds to the node's own text, for example "map=one.tmx tiles=20x15 of 32x32"; the seam part
// appears only while the fix is on.
std::string TMXTiledMap::describe() const {
    std::string base = Node::describe();
    char buf[96];
    std::snprintf(buf, sizeof buf, " tiles=%gx%g of %gx%g", double(m_mapSize.width), double(m_mapSize.height),
                  double(m_tileSize.width), double(m_tileSize.height));
    std::string mine = "map=" + m_file + buf;
    if (m_seamFix) {
        std::snprintf(buf, sizeof buf, " seamfix=%g", double(m_seamStretch));
        mine += buf;
    }
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
