#pragma once
// The tag of every body of the basket game's world: a rim (its basket's line and slot, left or
// right) or a ball (its number in the round and how many baskets it has scored in so far).
struct BK_UserData {
    enum { kBall = 0, kLeftRim = 1, kRightRim = 2 };
    int m_line = 0;
    int m_index = 0;
    int m_type = kBall;
    int m_ballIndex = 0;
    int m_goalCount = 0;
    bool isRim() const { return m_type == kLeftRim || m_type == kRightRim; }
};
