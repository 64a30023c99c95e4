#pragma once
// Whether a game type's own data can be read, asked by the item screen before "startgame" takes
// a heart and the item coins: a round whose pattern file is missing or damaged would otherwise
// be paid for and then not start. One table holds, per game type, the archive files its round
// reads and the reader that decides whether each can be used: the game's own loader where it
// says so (the cannon's patterns, the path-chain script, the memory game's sequences, the connect
// puzzle's boards, which must not leave a level to the built-in ones), else the
// file's format (JSON that parses to a non-empty object or list, a text table with a row and no
// NUL byte, a level file with its header and one count). Game types with no data file of their
// own always pass, and so does every type while no archive is open at all (nothing to judge by).
#include <string>

class cGameDataCheck {
public:
    // "" when the game type's data can be read; otherwise the file that cannot (logged once a call).
    static std::string unreadableFile(int gameType);
    static bool canStart(int gameType) { return unreadableFile(gameType).empty(); }

    // The format readers, over a file's bytes (tests).
    static bool isJsonDocument(const unsigned char* bytes, size_t size);
    static bool isCsvWithRows(const unsigned char* bytes, size_t size);
    static bool isLevelFile(const unsigned char* bytes, size_t size);
};
