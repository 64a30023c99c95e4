#pragma once
// The jumper's background: two stacked copies of one tile map that scroll at three quarters of
// the climb and repeat every map height, fading from their second tile layer to their third
// over ten map heights of climbing. And the pool of the super jump's trail.
#include "Classes/core/cParticlePool.h"

#include "engine/node/Layer.h"

namespace eng {
class TMXTiledMap;
} // namespace eng

class JPGameBg : public eng::Layer {
public:
    static JPGameBg* create();
    bool init() override;
    // The climbing layers' y offset (0 or below).
    void ScrollY(int offset);
    void UpdateColor(int offset);
    // The copy above the first is out of sight until the climb starts: it is made in a frame
    // behind the ready screen (or at the first scroll, whichever comes first), not in the entry.
    void CreateUpperMap();
    eng::TMXTiledMap* GetMap(int i) const { return (i == 0 || i == 1) ? pMap_[i] : nullptr; }
    int GetMapHeight() const { return nMapHeight_; }
    // The opacities UpdateColor gives layers 2 and 3 at an offset (h: the map height).
    static void FadeFor(int offset, int h, int* layer2, int* layer3);
    const char* getClassName() const override { return "JPGameBg"; }

private:
    eng::TMXTiledMap* pMap_[2] = {nullptr, nullptr};   // children
    int nMapHeight_ = 0;
    int nLastA_ = -1, nLastB_ = -1;
    int nOffset_ = 0;
    bool bUpperTried_ = false;
};

class JPParticlePool : public cParentParticlePool {
public:
    static const char* getFile(int id) { return id == 0 ? "particle/fever.plist" : nullptr; }
    ~JPParticlePool() override { destroy(); }
    void load(int id);
    eng::ParticleSystemQuad* pop(int id);
};
