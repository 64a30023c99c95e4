#pragma once
// One cat block of the tap-group match board: five colours (0 blue, 1 green, 2 red, 3 purple,
// 4 yellow), the rainbow (5) and the align block (6). Built once for its type from its scene
// file and reused through BPBlockMgr; the board only resets, places and moves it. Its node name
// tells a player script what it sees (set by the board: a takeable group, a lone cat, a special).
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Node;
}

class BPBlock : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum { kBlue = 0, kGreen, kRed, kPurple, kYellow, kRainbow, kAlign, kTypeCount };
    enum { kAniIdle = 0, kAniAppear, kAniDisappear, kAniMiss };
    static constexpr float kDetonateDelay = 0.5f;

    static BPBlock* create();
    ~BPBlock() override;
    void onExit() override;
    static const char* fileOfType(int type);

    // Loads the type's scene file (once) and keeps its root and manager.
    void setType(int type);
    int getType() const { return m_type; }
    bool IsColorBlock() const { return m_type >= kBlue && m_type <= kYellow; }
    bool IsRainbow() const { return m_type == kRainbow; }
    bool IsAlign() const { return m_type == kAlign; }
    bool IsSpecialBlock() const { return IsRainbow() || IsAlign(); }
    void setIndex(const eng::Point& cell) { m_index = cell; }
    const eng::Point& getIndex() const { return m_index; }
    int column() const { return static_cast<int>(m_index.x); }
    int row() const { return static_cast<int>(m_index.y); }
    void setFalling(bool falling) { m_falling = falling; }
    bool getFalling() const { return m_falling; }

    // Stops everything, back at (0, 0), not falling, idle.
    void reset();
    void setAnimation(int animation);
    void setGrey() { setAnimation(kAniMiss); }
    // The disappear look, then (0.5 s later) back to the board's pool.
    void setDetonate();
    void destroyByParent(float dt);
    void startFall(const eng::Point& target, float seconds);
    void endFall();
    void destroy();
    // What a block and a cell effect both let go of: their scene file's root (taken off its
    // parent) and its manager (detached and released).
    static void dropScene(eng::Node*& root, eng::CCBAnimationManager*& animation);
    const char* lastAnimation() const { return m_lastAnimation; }
    eng::Node* getRoot() const { return m_root; }

    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "BPBlock"; }

private:
    eng::Node* m_root = nullptr;                        // a child
    eng::CCBAnimationManager* m_animation = nullptr;    // retained
    eng::Point m_index;
    int m_type = 0;
    bool m_falling = false;
    const char* m_lastAnimation = "";
};
