#pragma once
// What tells the two breakout games apart. Both run the one implementation of the layer, ball,
// catcher, block and row classes; each object carries the rules of its game and asks them where
// the two games differ: which globals hold the running layer and catcher, which level data and
// pools it uses, and which of the larger game's features (falling items and the ball split,
// black and white holes, dead balls) are there at all.
class KP2HelloWorld;
class cKP2Ball;
class cKP2Block;
class cKP2NoteMaker;
class cKP2Player;

struct sBreakoutRules {
    int gameType;
    // The type "gameover" reports; 0 asks the lobby for the game being played.
    int resultType;
    const char* background;   // scene file
    const char* sheet;        // the game's own sprite sheet beside the shared ones, or null
    int poolSize[9];          // blocks made up front, by bubble type
    int bombZ;                // added to a bomb's z order in its row (rows sit at r + 10)

    // Item blocks drop the split item, the catcher catches it, the ball splits into three.
    bool items;
    // Black and white holes (types 6 and 7) swallow and throw out the ball; they are assist
    // blocks. Without them the assist block is the assist line (type 5) alone.
    bool holes;
    // A ball that falls out while another plays dies and is removed.
    bool ballsDie;
    // The assist line is a mirrored picture with no touch animations, and every block idles on
    // its "Default Timeline".
    bool pictureAssist;
    // State 0 has its own entry (the tutorial, or state 1 at once) and a touch in state 0 starts
    // the round; the waiting ball follows the catcher from state 1.
    bool startOnTouch;
    // Balls are offered to the rows in every state, and a block answers only in play.
    bool offerInEveryState;
    // "E_GAMEOVER" plays when the round ends.
    bool gameOverSound;
    // The shields come from the account's shield count (else from its item effects 3 and 6).
    bool accountShields;

    cKP2NoteMaker* noteMaker;
    // The globals that name the running layer and its catcher; each game has its own pair.
    KP2HelloWorld* (*layer)();
    void (*setLayer)(KP2HelloWorld*);
    cKP2Player* (*player)();
    void (*setPlayer)(cKP2Player*);
    // The game's own classes.
    cKP2Player* (*makePlayer)();
    cKP2Block* (*makeBlock)();
    cKP2Ball* (*makeBall)(const char* frame);
};

// The larger game of type 29 (falling items, split, holes).
extern const sBreakoutRules kBreakoutRules29;

// The create() of every breakout node class: new, initialised, autoreleased; null (the object
// deleted) when the initialisation fails.
template <class T>
T* breakoutCreate() {
    T* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
