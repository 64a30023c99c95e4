#pragma once
// One pitched ball of the batting game. It waits a moment, flies its pitch's curve (a cardinal
// spline of tension 0 through the pitch's points, which are layer coordinates since the ball
// starts at the layer's origin), spins on the way, and a type-4 ball vanishes in the hide band.
// A ball that ends its flight unhit is a miss; after a judged swing it flies off in a way that
// shows the kind of hit. Either way it leaves the layer when its last action ends.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}
struct sBAH2NOTE;

class BAH2Ball : public eng::Layer {
public:
    static constexpr float kSpin = 1000.0f;   // degrees per second
    static constexpr float kScale = 0.7f;

    static BAH2Ball* create();
    ~BAH2Ball() override;
    void onExit() override;

    void setId(int id) { m_id = id; }
    int getId() const { return m_id; }
    bool IsSkip() const { return m_skip; }
    bool IsHit() const { return m_hit; }
    int getType() const { return m_specialType; }

    // Starts the pitch (the note is read now and not kept).
    void onThrow(const sBAH2NOTE* note);
    void Update(float dt);
    // The ball sprite's box moved by the ball's position (the layer's space).
    eng::Rect boundingBox() const;
    // The flight after a judged swing: kind 2 home run, 1 base hit, 0 foul; offset = ring y - ball y.
    void onMoveUp(int kind, float offset);
    // The miss of an unhit ball, once.
    void onSkip();
    // Leaves the layer, once.
    void onRemove();

    eng::Sprite* getBallSprite() const { return m_ballSprite; }
    eng::Node* getMagicNode() const { return m_magicNode.node; }
    eng::Node* getDustNode() const { return m_dustNode.node; }
    float getSpin() const { return m_spin; }
    const char* getClassName() const override { return "BAH2Ball"; }

private:
    BAH2Ball() = default;
    void onFlightEnd();

    eng::Sprite* m_ballSprite = nullptr;   // children
    sCCBINode m_magicNode;
    sCCBINode m_dustNode;
    int m_id = 0;
    bool m_skip = false;
    bool m_hit = false;
    float m_rotation = 0;
    float m_spin = 0;
    int m_specialType = 0;
};
