#pragma once
// What tells the two match-3 games apart. Both run the one implementation of the scene, board
// layer, block and pool classes; each object carries the rules of its game and asks them where
// the two games differ: which global holds the running board, which layouts and pools it uses,
// the timings of falls and of the last bonus, and the rules of swaps, misses, bonuses and hints.
class cM32Block;
class cM32BlockPool;
class cM32Layer;
class cM32UILayer;

// What a block command does; each game maps its command codes onto these.
enum eM3_COMMAND {
    eM3_CMD_NONE = 0, eM3_CMD_SQUARE, eM3_CMD_LINE, eM3_CMD_CROSS, eM3_CMD_RAINBOW, eM3_CMD_BONUS_LOOK,
    eM3_CMD_LINEY, eM3_CMD_3BOMB, eM3_CMD_IDLE,
};

struct sM3Rules {
    int gameType;      // the balance row, the tutorial flag
    // The type the round's end reports; 0 asks the lobby for the game being played.
    int resultType;
    int typeCount;                   // block types, one pool list each
    const char* const* blockFiles;   // layout by block type
    const int* poolCounts;           // blocks made up front, by block type
    const eM3_COMMAND* commands;     // by command code
    int commandCount;
    int idleCommand;                 // the code every block gets at the last bonus's first step

    const char* sheet;   // the sprite sheet with "ready.png" and "go.png", or null: already known
    const char* background;
    const char* hint;
    const char* cellEffect;
    const char* rainbowEffect;
    const char* matchEffect;
    const char* rowBlastEffect;      // the ring playLineBombX plays
    const char* columnBlastEffect;   // the ring playLineBombY plays
    int blockZ;

    // The set-up step does the early part of the entry work (sounds, signs, pool).
    bool earlySetUp;
    // Touch locks run down at the start of the frame, so a lock that ends frees its column at
    // once; otherwise after the columns moved.
    bool locksFirst;
    float fallDelay;      // handed to moveDown and fillBlank
    float moveDownStep;   // added to the column's delay after each block moveDown moves
    // A falling block sent further down takes the new delay once its old one has run out.
    bool redelayWhileFalling;
    bool feverRainbowsOnly;   // fever bombs in a refill are rainbows (else rainbows and 3-bombs)
    float lastBonusFirst;     // the wait before the last bonus's first bomb
    float lastBonusNext;      // and before each later one

    bool lockSwappedPair;       // the swapped pair holds a touch lock while it moves
    // Two threes of different colours: the lead's line bomb is a row bomb whatever the swap's
    // direction (else a column bomb for a vertical swap).
    bool rowBombForTwoThrees;
    bool failedSwapMisses;      // a swap that makes no line breaks the combo
    bool bonusFromBalance;      // the bonus unit is the balance row's first bonus value (else 1000)
    bool comboTimer;            // a combo lapses on its own after a while
    float comboX, comboY;       // where the HUD shows the combo count
    // A break of the combo spends a shield while points per hit run, else shows the miss sign
    // with its sound.
    bool missCostsShield;
    int hintPoints;             // what showing a hint adds to the score
    // The bomb hint and the reshuffle count line bombs, and the hint search never moves them;
    // otherwise only cross bombs and rainbows.
    bool lineBombsAreHintBombs;
    // Bought time starts over through ready() (the HUD's round start once more) rather than
    // straight at the ready sign.
    bool extendThroughReady;

    cM32Layer* (*layer)();   // the global that names the running board
    void (*setLayer)(cM32Layer*);
    cM32Block* (*makeBlock)();
    cM32BlockPool* (*makePool)();
    cM32UILayer* (*makeUI)();
    cM32Layer* (*makeBoard)();
};

// The second, larger game of type 33.
extern const sM3Rules kM3Rules33;
