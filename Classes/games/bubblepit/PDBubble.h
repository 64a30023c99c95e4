#pragma once
// One bubble of the pit: a hexagonal body (flat sides left and right, corners top and bottom)
// made once with the bubble and only switched on while the bubble is on the field, and the art
// of its type. Types 0-5 are colours; 6 is the shellfish item and 7 the rainbow item, which never
// join a group. A bubble pops at most once per placement: the first explode takes it off the
// field and back to the pool, later ones do nothing until it is placed again.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

class b2Body;
class PDBubbleGroup;

namespace eng {
class CCBAnimationManager;
}

class PDBubble : public eng::Layer {
public:
    enum { kBlue, kYellow, kRed, kGreen, kPurple, kWhite, kShellFish, kRainbow, kTypeCount };
    static constexpr int kColourCount = 6;
    static constexpr float kRadius = 30;      // the touch and overlap tests' radius
    static constexpr float kTouchSlack = 20;  // a tap this far outside the radius still hits
    static constexpr float kHalfWidth = 0.46875f;   // metres: 30 px to the flat sides
    static constexpr float kHalfHeight = 0.270625f; // corners at 2h: 34.64 px
    static constexpr float kDefaultGravityScale = 0.5f;
    static constexpr uint16_t kCategory = 4;
    static constexpr uint16_t kMask = 2 | 4 | 8;
    enum { kAniDefault = 0, kAniHint = 1, kAniMiss = 2 };

    static const char* getArtFile(int type);   // null outside 0-7

    PDBubble();
    ~PDBubble() override;
    void onEnter() override;
    void onExit() override;

    void load(int type);
    void reset(const eng::Point& p);
    void setPos(const eng::Point& p);
    void frameMove(float dt);
    bool isIn(const eng::Point& p) const;
    void setAni(int ani);
    // Pops this bubble alone: its colour's effect, off the field and back to the pool. False
    // when it has already popped since it was placed.
    bool explode();
    // Pops the bubble's whole group and scores it by its full size (a lone bubble pops without
    // score). False when it has already popped.
    bool explodeGroup();
    void remove(float dt);
    void addPhysics();
    void removePhysics() {}
    void releaseNode();
    void releaseAni();

    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    bool isItem() const { return m_type > kWhite; }
    bool isPent() const { return m_isExploded == 0; }
    PDBubbleGroup* getGroup() const { return m_group; }
    void setGroup(PDBubbleGroup* group) { m_group = group; }
    bool isGroup() const { return m_group != nullptr; }
    b2Body* getBody() const { return m_body; }
    float getRadius() const { return kRadius; }
    int getExplodeType() const { return m_explodeType; }
    void setExplodeType(int type) { m_explodeType = type; }
    float getGravityScale() const { return m_gravityScale; }
    void setGravityScale(float scale) { m_gravityScale = scale; }
    eng::Node* getArt() const { return m_node; }
    eng::Node* getHintNode() const { return m_hintNode; }
    int getPopCount() const { return m_popCount; }   // pops over the bubble's life
    unsigned getSerial() const { return m_serial; }   // order of making, for the group's member order
    const char* getClassName() const override { return "PDBubble"; }

private:
    int m_isExploded = 0;
    int m_type = 0;
    b2Body* m_body = nullptr;   // owned by the round's world
    int m_explodeType = 0;
    PDBubbleGroup* m_group = nullptr;
    float m_gravityScale = kDefaultGravityScale;
    eng::Node* m_node = nullptr;       // retained
    eng::Node* m_hintNode = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    int m_popCount = 0;
    unsigned m_serial;
};
