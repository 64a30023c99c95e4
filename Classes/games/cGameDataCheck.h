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
//
// The item screen has the chosen game judged ahead, in the quiet frames after it opens, and the
// start tap takes that verdict while the archive is the one it was judged from. Only a plain
// "usable" is taken: a file refused ahead is judged again at the tap, which logs and refuses it
// exactly as it would have without the judgement ahead.
#include <string>

class cGameDataCheck {
public:
    // "" when the game type's data can be read; otherwise the file that cannot (logged once a call).
    static std::string unreadableFile(int gameType);
    static bool canStart(int gameType) { return unreadableFile(gameType).empty(); }

    // Judging ahead of the tap, so that the tap's frame need not read and parse: one member of the
    // game type a call, its bytes read here (the archive is the frame thread's), its reader run on
    // the reads worker, or here for the readers that must stay on the frame thread. True while
    // members are left; calls after that do nothing until the archive changes. The item screen
    // calls it in the frames after it opens.
    static bool judgeAhead(int gameType);
    // True when every member of the game type was judged usable ahead, from the archive as it is
    // now, and the worker is done with each: the tap then skips its own judgement. Anything else
    // (not judged, not done, archive patched, a file refused) leaves the tap to judge as always.
    static bool hasUsableVerdict(int gameType);
    // How many times unreadableFile judged on the spot, reading and parsing in its caller's frame
    // (tests).
    static unsigned spotChecks();

    // The format readers, over a file's bytes (tests).
    static bool isJsonDocument(const unsigned char* bytes, size_t size);
    static bool isCsvWithRows(const unsigned char* bytes, size_t size);
    static bool isLevelFile(const unsigned char* bytes, size_t size);
};
