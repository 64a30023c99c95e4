#pragma once
// One answer key of the picture quiz: "game_ccb/grim_btn01.ccbi" with the key's picture on the
// sprite of tag 100 and its three looks (idle, right, wrong). Touches reach it through the game
// layer's key rectangles, not through the key.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class PPKey : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum Look { kLookIdle = 0, kLookRight = 1, kLookWrong = 2 };
    static constexpr int kImageTag = 100;
    static PPKey* create();
    ~PPKey() override;
    void onExit() override;
    bool init() override { return eng::Layer::init(); }
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "PPKey"; }

    void load(int key);
    void setAnimation(int look);
    // Shows the frame when the frame cache has it; else the key keeps its picture.
    void setImage(const char* frameName);
    eng::Sprite* getImage() const { return m_image; }
    const sCCBINode& getNode() const { return m_node; }

private:
    sCCBINode m_node;
    eng::Sprite* m_image = nullptr;
};
