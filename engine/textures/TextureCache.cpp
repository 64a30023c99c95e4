/*
 * Keeps one shared map from key to texture and reads an image file only when its full path is not
 * in the map yet. addImage resolves names through FileUtils before looking, so different names for
 * one file share an entry. Each entry stands for one reference held by the cache, which the
 * removal methods release as the entry goes.
 */
#include "engine/textures/TextureCache.h"

#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {
TextureCache*& instanceSlot() {
    static TextureCache* instance = nullptr;
    return instance;
}
} // namespace

TextureCache* TextureCache::getInstance() {
    TextureCache*& instance = instanceSlot();
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::purgeSharedTextureCache() {
    TextureCache*& instance = instanceSlot();
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& path) const {
    FileUtils* files = FileUtils::getInstance();
    if (FileUtils::isAbsolutePath(path)) return path;
    // Looking up a key must not warn about files that are simply not loaded.
    bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    std::string full = files->fullPathForFilename(path);
    // The earlier setting is put back rather than simply switched on, so a caller that had turned
    // popups off keeps them off.
    files->setPopupNotify(notify);
    return full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    auto it = m_textures.find(full);
    if (it != m_textures.end()) return it->second;

    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(full);
    int width = 0, height = 0;
    if (!readImageSize(bytes.data(), bytes.size(), &width, &height)) {
        log("TextureCache: not an image: %s", full.c_str());
        return nullptr;
    }
    // The reference that comes with the new object becomes the cache's own, so no retain follows
    // here, unlike in addTexture, whose texture was made by someone else.
    Texture2D* texture = new Texture2D();
    texture->initWithSize(full, width, height);
    m_textures.emplace(full, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) {
    // The key is tried as given first, because addTexture stores keys unresolved; a texture made
    // in code under a plain name would be missed if only the resolved path were tried.
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    it = m_textures.find(keyFor(key));
    return it != m_textures.end() ? it->second : nullptr;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (key.empty() || !texture) return;
    // Retaining before the old entry is released matters when the same texture is added again
    // under its key: releasing first could drop its last reference.
    texture->retain();
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        m_textures.emplace(key, texture);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) it = m_textures.find(keyFor(key));
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied by the swap before any release runs, so code reached from a texture's
    // destruction sees an empty cache and cannot disturb this loop.
    std::map<std::string, Texture2D*> textures;
    textures.swap(m_textures);
    for (auto& entry : textures) entry.second->release();
}

std::string TextureCache::dumpCachedTextureInfo() const {
    std::string out;
    char line[64];
    long long pixels = 0;
    for (const auto& entry : m_textures) {
        const Texture2D* t = entry.second;
        // The fixed buffer takes only the numbers; the path, which can be any length, is joined as
        // a std::string. The text opens with the quote that closes the path.
        std::snprintf(line, sizeof line, "\" rc=%u size=%dx%d", t->getReferenceCount(), t->getPixelsWide(),
                      t->getPixelsHigh());
        std::string text = "\"" + entry.first + line;
        log("%s", text.c_str());
        out += text + "\n";
        // Widened before multiplying so large sizes do not overflow an int. One 1024x1024 texture
        // adds 1048576 pixels, shown as 4.00 MB at four bytes each.
        pixels += static_cast<long long>(t->getPixelsWide()) * t->getPixelsHigh();
    }
    std::snprintf(line, sizeof line, "TextureCache: %zu textures, %.2f MB (RGBA8888)", m_textures.size(),
                  double(pixels) * 4.0 / (1024.0 * 1024.0));
    log("%s", line);
    out += line;
    out += "\n";
    return out;
}

} // namespace eng
