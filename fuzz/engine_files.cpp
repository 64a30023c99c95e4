// The engine's own file readers over any content: the first byte picks the reader, the rest is
// the file. A sprite-frame sheet, a particle system, a tile map and a bitmap font all come from
// the packaged resources, but a patched file in storage shadows the packaged one, so no content
// may crash, throw or leave a half-built object behind. The last input is no file but a text
// laid out as labels lay out texts from outside (a nickname, a notice, a server's message):
// wrapped at a width, cut with "..." to fit, and set on both kinds of label; its second byte
// picks the width (fuzz/long_text.cpp lays out such texts past 64 KiB).
#include "fuzz/FuzzSupport.h"

#include "engine/base/Ref.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Writes the content as a file of the storage root, where the engine looks first.
void store(const std::string& name, const std::string& text) {
    std::ofstream(fuzzsupport::scratchRoot() + name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("engine_files"), true);
    (void)ready;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0: {
        eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
        if (frames->addSpriteFramesWithJson("fuzz.plist", text)) (void)frames->isExist("a.png");
        frames->removeSpriteFramesFromFile("fuzz.plist");
        break;
    }
    case 1: {
        store("fuzz_particle.plist", text);
        if (eng::ParticleSystem* particles = eng::ParticleSystemQuad::create("fuzz_particle.plist")) {
            particles->retain();
            particles->update(0.5f);
            particles->release();
        }
        break;
    }
    case 2: {
        if (eng::TMXTiledMap* map = eng::TMXTiledMap::createWithJson(text, "fuzz.tmx")) {
            map->retain();
            map->release();
        }
        break;
    }
    case 4:
        if (!text.empty()) fuzzsupport::layOut(text.substr(1), static_cast<unsigned char>(text[0]));
        break;
    default: {
        store("fuzz_font.fnt", text);
        eng::LabelBMFont::purgeCachedData();
        (void)eng::LabelBMFont::lineHeightOfFont("fuzz_font.fnt");
        if (eng::LabelBMFont* label = eng::LabelBMFont::create("0123 AB", "fuzz_font.fnt")) {
            label->retain();
            label->setString("x9");
            label->release();
        }
        break;
    }
    }
    fuzzsupport::endInput();
    return 0;
}
