/*
 * Scrolls and fades the jumper's tiled background. The first map copy is made in init and the
 * second on demand, placed from the remembered offset and opacities so that it joins the first
 * without a jump. ScrollY then moves both by the same remainder, one map height apart.
 */
#include "Classes/Jumper/JPGameBg.h"

#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <algorithm>

namespace {
const char* const kMapFile = "bg/jumpzunk_bg.tmx";

void fadeLayer(eng::TMXTiledMap* map, const char* layerName, int opacity) {
    eng::TMXLayer* layer = map ? map->layerNamed(layerName) : nullptr;
    // A missing map or layer is passed over, so callers need not check.
    if (!layer) return;
    const eng::Size size = layer->getLayerSize();
    for (int y = 0; y < static_cast<int>(size.height); ++y)
        for (int x = 0; x < static_cast<int>(size.width); ++x)
            if (eng::Sprite* tile = layer->tileAt(eng::Point(static_cast<float>(x), static_cast<float>(y))))
                tile->setOpacity(static_cast<unsigned char>(opacity));
}
} // namespace

JPGameBg* JPGameBg::create() {
    auto* bg = new JPGameBg();
    if (!bg->init()) {
        delete bg;
        return nullptr;
    }
    bg->autorelease();
    return bg;
}

bool JPGameBg::init() {
    if (!eng::Layer::init()) return false;
    pMap_[0] = eng::TMXTiledMap::create(kMapFile);
    if (pMap_[0]) {   // else logged by the map reader; the climb goes on without a picture
        pMap_[0]->setAnchorPoint(eng::Point(0, 0));
        nMapHeight_ = static_cast<int>(pMap_[0]->getContentSize().height);
        pMap_[0]->setPosition(eng::Point(0, 0));
        addChild(pMap_[0]);
    }
    // The last opacities start at -1, so this first call is not skipped; it sets layer 2 to 255
    // and layer 3 to 0.
    UpdateColor(0);
    return true;
}

void JPGameBg::CreateUpperMap() {
    if (bUpperTried_) return;
    // Set before the load, so a map that fails is not read again at each scroll.
    bUpperTried_ = true;
    pMap_[1] = eng::TMXTiledMap::create(kMapFile);
    if (!pMap_[1]) return;
    pMap_[1]->setAnchorPoint(eng::Point(0, 0));
    if (nMapHeight_ <= 0) nMapHeight_ = static_cast<int>(pMap_[1]->getContentSize().height);
    addChild(pMap_[1]);
    // Placed and faded as the first copy is now.
    const int h = nMapHeight_;
    const int m = h > 0 ? (nOffset_ * 6 / 8) % h : 0;
    pMap_[1]->setPositionY(static_cast<float>(m + h));
    // Faded directly, because UpdateColor returns early while the opacities are unchanged and
    // would leave the new copy as loaded.
    fadeLayer(pMap_[1], "Tile Layer 2", nLastA_);
    fadeLayer(pMap_[1], "Tile Layer 3", nLastB_);
}

void JPGameBg::ScrollY(int offset) {
    nOffset_ = offset;
    CreateUpperMap();
    UpdateColor(offset);
    const int h = nMapHeight_;
    if (h <= 0) return;   // a map of no height has nothing to repeat
    // The remainder keeps the sign of the offset. With h 600, offset -1000 gives -750 and then
    // -150, so the copies stand at -150 and 450.
    const int m = (offset * 6 / 8) % h;
    if (pMap_[0]) pMap_[0]->setPositionY(static_cast<float>(m));
    if (pMap_[1]) pMap_[1]->setPositionY(static_cast<float>(m + h));
}

void JPGameBg::FadeFor(int offset, int h, int* layer2, int* layer3) {
    // With h 600, offset -4500 gives t 0.75: layer 2 gets 63 and layer 3 gets 127. Layer 3 stays
    // at 0 up to the halfway point.
    float t = h > 0 ? -static_cast<float>(offset) / (static_cast<float>(h) * 10) : 0;
    t = std::min(std::max(t, 0.0f), 1.0f);
    *layer2 = static_cast<int>((1 - t) * 255);
    *layer3 = t < 0.5f ? 0 : static_cast<int>((t - 0.5f) * 2 * 255);
}

void JPGameBg::UpdateColor(int offset) {
    int a = 0, b = 0;
    FadeFor(offset, nMapHeight_, &a, &b);
    // Every tile of two layers of both maps: skipped while the whole numbers stay the same.
    if (a == nLastA_ && b == nLastB_) return;
    nLastA_ = a;
    nLastB_ = b;
    for (eng::TMXTiledMap* map : pMap_) {
        fadeLayer(map, "Tile Layer 2", a);
        fadeLayer(map, "Tile Layer 3", b);
    }
}

void JPParticlePool::load(int id) {
    if (const char* file = getFile(id)) cParentParticlePool::load(id, file);
}

eng::ParticleSystemQuad* JPParticlePool::pop(int id) {
    // Loads on demand: when the pool has none, the file is loaded and the pool asked once more.
    eng::ParticleSystemQuad* system = get(id);
    if (system) return system;
    load(id);
    return get(id);
}
