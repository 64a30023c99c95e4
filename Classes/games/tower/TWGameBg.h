#pragma once
// The tower's scenery: two stacked copies of a tile map scrolled at 5/8 of the tower's speed (so
// they tile the screen endlessly), the ground scene that moves with the tower until it is far
// below, and six clouds drifting left and wrapping past the right edge.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

namespace eng {
class Sprite;
class TMXTiledMap;
} // namespace eng

class TWGameBg : public eng::Layer {
public:
    static constexpr int kCloudCount = 6;
    struct sCloud {
        eng::Sprite* sprite = nullptr;   // a child
        float width = 0;
        float baseHeight = 0;
        float speed = 0;
    };

    static TWGameBg* create();
    ~TWGameBg() override;
    bool initBg();
    void onEnter() override;
    void onExit() override;

    void Reset();
    void ScrollY(int offset);
    void Update(float dt);
    int getMapHeight() const { return m_mapHeight; }
    eng::TMXTiledMap* getMap(int i) const { return m_maps[i]; }
    const sCCBINode& getGround() const { return m_node; }
    const sCloud& getCloud(int i) const { return m_clouds[i]; }
    const char* getClassName() const override { return "TWGameBg"; }

private:
    TWGameBg() = default;

    eng::TMXTiledMap* m_maps[2] = {nullptr, nullptr};   // children
    int m_mapHeight = 0;
    sCCBINode m_node;   // node: a child; manager: retained
    sCloud m_clouds[kCloudCount];
};
