#pragma once
// Tile maps read from a JSON file of our own (engine/README.md, "Tile maps"; the same shape as
// the Tiled editor's JSON export, under the ".tmx" name the games use). Orthogonal maps only.
// A layer keeps its grid of tile ids (GIDs; 0 = no tile); a tile sprite exists only once asked
// for (tileAt), so a big map costs one number per cell. Tile coordinates count from the top-left
// cell (0, 0), x to the right and y down, as in the editor.
#include "engine/node/Node.h"

namespace Json { class Value; }

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Sprite;
class TMXTiledMap;

using TMXProperties = std::map<std::string, std::string>;

// The high bits of a GID that mirror or rotate the tile.
constexpr uint32_t kTMXTileFlipHorizontal = 0x80000000u;
constexpr uint32_t kTMXTileFlipVertical = 0x40000000u;
constexpr uint32_t kTMXTileFlipDiagonal = 0x20000000u;
constexpr uint32_t kTMXTileFlipMask = 0xE0000000u;

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    std::string image;       // relative to the map file's folder, as given
    Size tileSize;
    Size imageSize;
    int columns = 0;
    float spacing = 0, margin = 0;
    // The tile's rectangle in the tileset image.
    Rect rectForGID(uint32_t gid) const;
};

class TMXLayer : public Node {
public:
    const std::string& getLayerName() const { return m_layerName; }
    // In tiles.
    const Size& getLayerSize() const { return m_layerSize; }
    const Size& getMapTileSize() const { return m_tileSize; }
    // The GID without its flip bits (0 outside the layer); *flags gets the flip bits.
    uint32_t tileGIDAt(const Point& tileCoord, uint32_t* flags = nullptr) const;
    // Sets the cell (flip bits included); outside the layer it is logged and ignored.
    void setTileGID(uint32_t gid, const Point& tileCoord);
    // Empties the cell and drops its tile sprite.
    void removeTileAt(const Point& tileCoord);
    // The tile's sprite, made on first use (nullptr for an empty cell or one outside the layer).
    Sprite* tileAt(const Point& tileCoord);
    // The bottom-left of the cell in the layer's space.
    Point positionAt(const Point& tileCoord) const;
    const std::vector<uint32_t>& getTiles() const { return m_tiles; }
    const TMXProperties& getProperties() const { return m_properties; }
    // "" when there is no such property.
    std::string propertyNamed(const std::string& name) const;

    std::string describe() const override;
    const char* getClassName() const override { return "TMXLayer"; }

protected:
    friend class TMXTiledMap;
    TMXLayer() = default;
    bool inside(const Point& c, size_t* index) const;
    void updateTileSprite(Sprite* sprite, uint32_t gid, const Point& coord);
    // The map this layer belongs to (its parent), or nullptr once taken out of it.
    const TMXTiledMap* ownerMap() const;

    std::string m_layerName;
    Size m_layerSize;
    Size m_tileSize;
    std::vector<uint32_t> m_tiles;   // row-major from the top row
    std::map<size_t, Sprite*> m_tileSprites;   // children, by cell index
    TMXProperties m_properties;
};

class TMXTiledMap : public Node {
public:
    // nullptr (logged) when the file is missing or not a valid map.
    static TMXTiledMap* create(const std::string& file);
    // From the JSON text; `name` stands for the file (the base of the tileset image paths).
    static TMXTiledMap* createWithJson(const std::string& jsonText, const std::string& name);
    // Parses the map file at a full path and keeps it for create() (which still reads the file
    // and uses the kept form only for the same text). Never logs and touches no lookup state, so
    // it runs on any thread (reading ahead); false when the file cannot be read or parsed.
    static bool keepFileAt(const std::string& fullPath);
    // Map files parsed by create() since launch (for tests).
    static size_t getParsedCount();

    const std::string& getFile() const { return m_file; }
    // In tiles, and the size of one tile in points.
    const Size& getMapSize() const { return m_mapSize; }
    const Size& getTileSize() const { return m_tileSize; }
    int getMapOrientation() const { return 0; }   // orthogonal
    TMXLayer* layerNamed(const std::string& name) const;
    const std::vector<TMXLayer*>& getLayers() const { return m_layers; }
    const TMXProperties& getProperties() const { return m_properties; }
    std::string propertyNamed(const std::string& name) const;
    // The properties of a tile id (nullptr when it has none).
    const TMXProperties* propertiesForGID(uint32_t gid) const;
    const std::vector<TMXTilesetInfo>& getTilesets() const { return m_tilesets; }
    // The tileset a GID belongs to (nullptr for 0 or an id below every tileset).
    const TMXTilesetInfo* tilesetForGID(uint32_t gid) const;
    // The image path of a tileset as the texture cache would take it.
    std::string imagePathFor(const TMXTilesetInfo& tileset) const;

    // The tile seam fix: tiles drawn a little into their neighbours so no gap shows between
    // them while the map scrolls, stretching texels by texelStretch. Nothing is drawn here;
    // the setting is state the scene dump shows.
    void setSeamFix(bool enabled, float texelStretch = 0);
    bool isSeamFix() const { return m_seamFix; }
    float getSeamStretch() const { return m_seamStretch; }

    std::string describe() const override;
    const char* getClassName() const override { return "TMXTiledMap"; }

protected:
    TMXTiledMap() = default;
    bool initWithJson(const std::string& jsonText, const std::string& name);
    bool initWithDocument(const Json::Value& root, const std::string& name);

    std::string m_file;
    Size m_mapSize;
    Size m_tileSize;
    std::vector<TMXLayer*> m_layers;   // children
    std::vector<TMXTilesetInfo> m_tilesets;
    std::map<uint32_t, TMXProperties> m_tileProperties;
    TMXProperties m_properties;
    bool m_seamFix = false;
    float m_seamStretch = 0;
};

} // namespace eng
