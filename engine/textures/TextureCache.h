#pragma once
// Textures by full path. The cache holds one reference to each texture; whoever uses a
// texture retains it, so a texture with only the cache's reference is unused. Main
// thread.
#include <map>
#include <string>

#include "engine/textures/Texture2D.h"

namespace eng {
class TextureCache {
public:
    static TextureCache* getInstance();
    // Releases every cached texture and deletes the cache.
    static void purgeSharedTextureCache();
    static void destroyInstance() { purgeSharedTextureCache(); }
    ~TextureCache();

    // Resolves the path through FileUtils and returns the cached texture, or loads it:
    // nullptr when the file is missing or is not a PNG or JPEG image. The texture
    // belongs to the cache (retain it to keep it past removeUnusedTextures).
    Texture2D* addImage(const std::string& path);
    // The texture cached under a key (a full path, or a name resolved as in addImage);
    // nullptr when none.
    Texture2D* textureForKey(const std::string& key);
    // Caches a texture made in code under a key, replacing any texture there.
    void addTexture(const std::string& key, Texture2D* texture);

    void removeTextureForKey(const std::string& key);
    // Releases the textures only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    // One log line per texture and a total line; returns the same text.
    std::string dumpCachedTextureInfo() const;
    // GL context restore: nothing to upload headless; counted so a test can see the call.
    void reloadAllTextures() { ++m_reloadCount; }
    int getReloadCount() const { return m_reloadCount; }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;

    std::map<std::string, Texture2D*> m_textures;
    int m_reloadCount = 0;
};

} // namespace eng
