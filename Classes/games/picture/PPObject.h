#pragma once
// One running picture of the picture quiz: the picture's frame on "game_ccb/grim_object.ccbi",
// its distance along the quiz route and its spin. The game layer moves it and calls update.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}
struct sPPPicture;

class PPObject : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kImageTag = 100;
    static PPObject* create();
    ~PPObject() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool init() override { return eng::Layer::init(); }
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "PPObject"; }

    // The picture to show, its spin (degrees a second) and where it starts on the route.
    void setAppear(const sPPPicture* picture, float spin, float distance);
    void flipRotate() { m_rotateSpeed = -m_rotateSpeed; }
    float getDistance() const { return m_distance; }
    void setDistance(float d) { m_distance = d; }
    int getIndex() const { return m_index; }
    float getRotateSpeed() const { return m_rotateSpeed; }
    eng::Sprite* getImage() const { return m_image; }

private:
    sCCBINode m_node;
    eng::Sprite* m_image = nullptr;
    float m_distance = 0;
    float m_rotateSpeed = 0;
    float m_angle = 0;
    int m_index = 0;
};
