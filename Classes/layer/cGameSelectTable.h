#pragma once
// The game selection's list of games. Only the position lookup the account needs is here so
// far; the table view and its cells come with the game selection screens.
class cGameSelectTable {
public:
    // The game list's type at position i, 0 outside the list. No side effect.
    static int GetGameTypeFromOrder(int i);
};
