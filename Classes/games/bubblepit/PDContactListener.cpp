#include "Classes/games/bubblepit/PDContactListener.h"

#include "Classes/games/bubblepit/PDBubble.h"
#include "Classes/games/bubblepit/PDBubbleManager.h"

namespace {
eng::Node* nodeOf(b2Body* body) { return reinterpret_cast<eng::Node*>(body->GetUserData().pointer); }
} // namespace

void PDContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!m_isEnabled) {
        contact->SetEnabled(false);
        return;
    }
    eng::Node* a = nodeOf(contact->GetFixtureA()->GetBody());
    eng::Node* b = nodeOf(contact->GetFixtureB()->GetBody());
    if (!a || !b || !m_field) return;   // the walls carry no node
    auto* bubbleA = dynamic_cast<PDBubble*>(a);
    auto* bubbleB = dynamic_cast<PDBubble*>(b);
    if (bubbleA && bubbleB) {
        if (m_field->isConnect(bubbleA, bubbleB)) m_field->addConnect(sPDBubbleConnect{bubbleA, bubbleB});
        return;
    }
    // A bubble against the shellfish: it flies through and pops what it crosses but the items.
    contact->SetEnabled(false);
    PDBubble* bubble = bubbleA ? bubbleA : bubbleB;
    if (bubble && !bubble->isItem()) {
        m_field->addExplode(bubble);
        bubble->setExplodeType(1);
    }
}
