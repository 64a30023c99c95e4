#pragma once
// Collects the rim contacts of a world step for the game to poll once per frame. Box2D reports a
// contact's two fixtures in no promised order, so the rim and the ball are taken from whichever
// fixture carries each record; contacts between two balls are not rim contacts and are left out.
// Every rim-ball contact of the step is kept (a ball-ball contact in the same step cannot hide
// one); the last one also stands in the single-contact accessors.
#include <box2d/box2d.h>

#include <vector>

struct BK_UserData;

class BKContactListener : public b2ContactListener {
public:
    struct sContact {
        int line = 0;
        int index = 0;
        int type = 0;
        int ballIndex = 0;
    };

    ~BKContactListener() override = default;
    void BeginContact(b2Contact* contact) override;
    // The same judgement on two bodies' records, whichever order they come in.
    void Record(const BK_UserData* a, const BK_UserData* b);

    bool GetHit() const { return m_hit; }
    // false also forgets the contacts collected so far.
    void SetHit(bool hit);
    int GetLine() const { return m_line; }
    int GetIndex() const { return m_index; }
    int GetType() const { return m_type; }
    int GetBallIndex() const { return m_ballIndex; }
    const std::vector<sContact>& contacts() const { return m_contacts; }

private:
    bool m_hit = false;
    int m_index = 0;
    int m_line = 0;
    int m_type = 0;
    int m_ballIndex = 0;
    std::vector<sContact> m_contacts;
};
