#pragma once
// Same-colour bubbles that touched, tied by rigid joints. Groups only grow (by joining and
// merging) and end whole when they pop, so a group never splits. The joints are the group's:
// destroying the group destroys them in the round's world.
#include <box2d/box2d.h>

#include <set>
#include <vector>

class PDBubble;

// Orders the members by placement: the set walks them the same way on every run.
struct PDBubbleOrder {
    bool operator()(const PDBubble* a, const PDBubble* b) const;
};

class PDBubbleGroup {
public:
    // The rigid tie's length: the two hexagons sit flat against each other.
    static constexpr float kJointLength = 0.9375f;

    explicit PDBubbleGroup(b2World* world) : m_world(world) {}
    ~PDBubbleGroup() { destroy(); }
    PDBubbleGroup(const PDBubbleGroup&) = delete;
    PDBubbleGroup& operator=(const PDBubbleGroup&) = delete;

    void connect(PDBubble* a, PDBubble* b);
    void merge(PDBubbleGroup* other);
    void add(PDBubble* bubble);
    void destroy();

    size_t size() const { return m_bubbleList.size(); }
    const std::set<PDBubble*, PDBubbleOrder>& getBubbleList() const { return m_bubbleList; }
    const std::vector<b2Joint*>& getJointList() const { return m_jointList; }
    bool isExplode() const { return m_bubbleList.size() > 2; }

private:
    b2World* m_world;   // the round's; outlives every group
    std::vector<b2Joint*> m_jointList;
    std::set<PDBubble*, PDBubbleOrder> m_bubbleList;
};
