/*
 * Turns Box2D's begin-contact callbacks into rim-and-ball entries: each fixture leads to the
 * record its body carries, and Record works out which side is the rim and queues the pair until
 * SetHit(false) empties the queue.
 */
#include "Classes/games/basket/BKContactListener.h"

#include "Classes/games/basket/BKUserData.h"

namespace {
const BK_UserData* recordOf(b2Fixture* fixture) {
    // A body without a record yields null here, and Record then drops the contact.
    if (!fixture || !fixture->GetBody()) return nullptr;
    return reinterpret_cast<const BK_UserData*>(fixture->GetBody()->GetUserData().pointer);
}
} // namespace

void BKContactListener::BeginContact(b2Contact* contact) {
    if (!contact) return;
    Record(recordOf(contact->GetFixtureA()), recordOf(contact->GetFixtureB()));
}

void BKContactListener::Record(const BK_UserData* a, const BK_UserData* b) {
    if (!a || !b) return;
    const BK_UserData* rim = a->isRim() ? a : (b->isRim() ? b : nullptr);
    const BK_UserData* ball = a->m_type == BK_UserData::kBall ? a : (b->m_type == BK_UserData::kBall ? b : nullptr);
    if (!rim || !ball || rim == ball) return;
    sContact c;
    c.line = rim->m_line;
    c.index = rim->m_index;
    c.type = rim->m_type;
    c.ballIndex = ball->m_ballIndex;
    m_contacts.push_back(c);
    m_hit = true;
    m_line = c.line;
    m_index = c.index;
    m_type = c.type;
    m_ballIndex = c.ballIndex;
}

void BKContactListener::SetHit(bool hit) {
    m_hit = hit;
    // The single-contact fields keep their last values.
    if (!hit) m_contacts.clear();
}
