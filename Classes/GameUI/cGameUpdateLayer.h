#pragma once
// The per-game what-is-new notice. Its texts live in the update string table, five entries per
// game type t (0 to 40) at 5t to 5t+4: the notice's time in the twelve-digit date-time form,
// the title, and three lines; a game has a notice exactly when line 1 is not empty. Only the
// static reads are here so far; the popup itself grows with the round shell.
#include <string>

class cGameUpdateLayer {
public:
    // True for every type above 40; otherwise whether entry 5t+2 is not empty.
    static bool IsUpdateExist(int gameType);
    // Entry 5t (the notice's time text); empty above 40.
    static std::string GetUpdateTime(int gameType);
};
