#pragma once
// The pit's pre-solve rules. Inside the world step nothing is made or destroyed: touching
// same-colour bubbles are queued to be joined, and a colour bubble the flying shellfish crosses
// is queued to pop (its contact disabled, so the shellfish passes through). The field carries
// the queues out right after the step.
#include <box2d/box2d.h>

class PDBubbleManager;

class PDContactListener : public b2ContactListener {
public:
    PDContactListener() { enbale(); }
    ~PDContactListener() override = default;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
    void enbale() { m_isEnabled = true; }
    void setField(PDBubbleManager* field) { m_field = field; }

private:
    bool m_isEnabled = false;
    PDBubbleManager* m_field = nullptr;   // the round's field; not owned
};
