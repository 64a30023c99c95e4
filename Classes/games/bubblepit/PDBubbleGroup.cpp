/*
 * Keeps the members of one group and the Box2D joints that tie them. connect adds a pair with its
 * joint, merge takes over another group's contents, and destroy gives the joints back to the
 * world.
 */
#include "Classes/games/bubblepit/PDBubbleGroup.h"

#include "Classes/games/bubblepit/PDBubble.h"

bool PDBubbleOrder::operator()(const PDBubble* a, const PDBubble* b) const {
    // The pool numbers its bubbles as it makes them; the number is stable for a bubble's life.
    return a->getSerial() < b->getSerial();
}

void PDBubbleGroup::connect(PDBubble* a, PDBubble* b) {
    if (!a || !b) return;
    if (m_world && a->getBody() && b->getBody()) {
        b2DistanceJointDef def;
        def.bodyA = a->getBody();
        def.bodyB = b->getBody();
        def.localAnchorA.SetZero();
        def.localAnchorB.SetZero();
        def.length = kJointLength;
        // Equal minimum and maximum lengths leave the joint no play.
        def.minLength = kJointLength;
        def.maxLength = kJointLength;
        def.stiffness = 0;
        def.damping = 0;
        def.collideConnected = false;
        m_jointList.push_back(m_world->CreateJoint(&def));
    }
    a->setGroup(this);
    b->setGroup(this);
    add(a);
    add(b);
}

// The lists of the other group are emptied as they move, so deleting it afterwards destroys no
// joint that now belongs here. The deletion itself is left to the caller.
void PDBubbleGroup::merge(PDBubbleGroup* other) {
    if (!other || other == this) return;
    m_jointList.insert(m_jointList.end(), other->m_jointList.begin(), other->m_jointList.end());
    other->m_jointList.clear();
    for (PDBubble* bubble : other->m_bubbleList) {
        bubble->setGroup(this);
        m_bubbleList.insert(bubble);
    }
    other->m_bubbleList.clear();
}

void PDBubbleGroup::add(PDBubble* bubble) {
    if (bubble) m_bubbleList.insert(bubble);
}

// Clearing the lists lets the destructor call this again without destroying a joint twice. The
// members' own group pointers are not touched.
void PDBubbleGroup::destroy() {
    if (m_world)
        for (b2Joint* joint : m_jointList) m_world->DestroyJoint(joint);
    m_jointList.clear();
    m_bubbleList.clear();
}
