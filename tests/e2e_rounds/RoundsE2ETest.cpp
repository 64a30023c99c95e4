// Every game's round end to end, as `scripts/demo --game N` plays it: the walk to a clear lobby,
// then the game's own host script (host/sessions/game-N.script.json) starts the round from the
// grid through the item screen and "startgame", the scripted player plays it in the real host in
// its own JVM against the local server, "gameover" goes with the score reached, the result
// popups show and the main menu comes back. The seed pins the library's and the host's random
// picks and the server's clock, so each row pins exactly what its round came to.
//
// One table, one row a game: what every round must do is checked once in the body below; a row
// gives its round's pinned outcome, the sounds and aims that show the game was played as a person
// plays it, and the game's own checks where it has more to say. Each row is a test of its own
// (ctest runs them side by side).
#include "tests/support/BallStretches.h"
#include "tests/support/GameRound.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

using eng::test::GameRound;
using eng::test::HostRun;

enum class Op { Eq, Gt, Ge };

// A sound the round must have played: exactly n times, more than n or at least n (paths that
// contain the name).
struct SoundCheck {
    const char* name;
    Op op;
    int n;
    const char* why;
};

// An aim the scripted player must have taken: "aim" events whose field `by` is `value` (by null:
// any aim at all).
struct AimCheck {
    const char* by;
    const char* value;
    const char* why;
};

struct RoundCase {
    const char* name;                 // the test's name
    int type;                         // the game type
    long seed;                        // the pinned seed
    double seconds;                   // the host's virtual time limit
    const char* scene;                // the scene class the lobby's game switch makes
    eng::test::RoundOutcome pinned;   // what the seeded round comes to
    std::vector<SoundCheck> sounds;
    std::vector<AimCheck> aims;
    Op resultPopup;                   // the result popup: Eq shown once, Gt shown, Ge not checked
    unsigned long scoreStep;          // every score is a multiple of it (0: not checked)
    std::function<void(const GameRound&)> more;   // the game's own checks
    int starts = 1;                   // "startgame" requests the server answered
    int overResult = 0;               // the server's result of "gameover"
};

int effects(const HostRun& r, const std::string& name) {   // effect sounds whose path contains the name
    int n = 0;
    for (const Json::Value& e : r.events("sound", "kind", "effect"))
        if (e["path"].isString() && e["path"].asString().find(name) != std::string::npos) ++n;
    return n;
}

int soundsAnyField(const HostRun& r, const std::string& name) {   // sound events that mention the name anywhere
    int n = 0;
    for (const Json::Value& e : r.events("sound"))
        if (e.toStyledString().find(name) != std::string::npos) ++n;
    return n;
}

// The shares of the tally: at least pct % of the shots scored.
void expectTallyShare(const GameRound& g, int pct, const char* what) {
    const std::vector<Json::Value> tally = g.run.events("tally");
    ASSERT_EQ(tally.size(), 1u);
    EXPECT_GE(100 * tally[0]["hits"].asInt(), pct * tally[0]["shots"].asInt())
        << tally[0]["hits"] << " of " << tally[0]["shots"] << " " << what;
}

// The player steers the catcher to where the ball coming down is sent back at the bubbles, so no
// stretch of play goes by without a block touched.
void expectBallKeptOnTheBlocks(const GameRound& g) {
    const double stretch = eng::test::longestStretchWithoutABlock(g);
    EXPECT_GE(stretch, 0);
    EXPECT_LE(stretch, 5.0) << "the ball flew that long without touching a block";
}

// The round's own log line of its final score is the score "gameover" sent.
void expectLoggedScore(const GameRound& g, const char* layer) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(g.run.output, m, std::regex(std::string(layer) + ": the round ends with score ([0-9]+)")))
        << g.run.output;
    EXPECT_EQ(g.over["params"]["score"].asString(), m[1].str());
}

const RoundCase kRounds[] = {
    // 1: the nearest live cat tapped.
    {"Touch", 1, 26, 180, "cmGameScene", {163170, 153, 152, {{"Pang-", 223}, {"E_MISS", 0}}},
     {{"E_READY", Op::Eq, 1, ""}, {"E_GO", Op::Eq, 1, ""}, {"E_LAST_COUNT", Op::Eq, 1, ""}, {"Pang-0", Op::Gt, 0, ""},
      {"BGM_Rush", Op::Ge, 1, ""}},
     {{"key", "cmBubbleCat", "the player aimed at live cats"}}, Op::Eq, 0, nullptr},

    // 2: the player listens to the dog's beats and answers them on the left and right halves (one
    // turn on purpose the wrong way round), through the fever's wrap.
    {"Rhythm", 2, 2, 200, "PTRGameScene", {381500, 112, 101, {{"/a_2.ogg", 62}, {"/b_2.ogg", 51}, {"Pang-", 101}, {"E_MISS", 2}}},
     {{"/good.ogg", Op::Gt, 0, "no fever wrap"}, {"E_MISS", Op::Ge, 1, ""}, {"Pang-fever", Op::Gt, 0, ""},
      {"/E_READY.ogg", Op::Eq, 1, ""}, {"BGM_Memory", Op::Ge, 1, ""}},
     {}, Op::Eq, 0,
     [](const GameRound& g) {
         EXPECT_GT(g.sounds("/a_2.ogg") + g.sounds("/b_2.ogg"), 20) << "the dog played";
         EXPECT_GT(g.sounds("/a_1.ogg") + g.sounds("/b_1.ogg"), 20) << "the player answered";
     }},

    // 3: the first breakout; the catcher dragged to where the ball coming down is sent back at the
    // bubbles; this game's own cue at time-up.
    {"SmallBreakout", 3, 3, 220, "HelloWorldScene", {64410, 38, 37, {{"E_BOUND_NEST", 40}, {"/Pang-", 51}}},
     {{"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""}, {"E_BOUND_NEST", Op::Gt, 3, ""},
      {"E_BOUND_WALL", Op::Gt, 3, ""}, {"/Pang-", Op::Gt, 3, ""},
      {"/E_GAMEOVER.ogg", Op::Ge, 2, "the game's cue beside the round end's"}},
     {{"key", "kp_move", ""}}, Op::Eq, 0, expectBallKeptOnTheBlocks},

    // 4: the player holds the side of the screen toward the cats it sees ahead and stays in a lane
    // that has one.
    {"Jumper", 4, 4, 200, "JPGameScene", {236710, 70, 69, {{"E_BOUND_NEST", 70}, {"Pang-0", 15}, {"JUMP_Fever_01", 2}}},
     {{"BGM_Memory", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"E_BOUND_NEST", Op::Gt, 10, "many bounces"},
      {"Pang-0", Op::Gt, 3, "cats rescued"}, {"JUMP_Fever_01", Op::Gt, 0, "a super jump"}},
     {{"key", "jp_cat", "the player holds toward the cats it sees"}}, Op::Gt, 0, nullptr},

    // 5: the player fires whenever a live group rises into the ball's arc; every combo hit scores
    // whole hundreds and every balloon 500 or 1000.
    {"Cannon", 5, 5, 200, "CNGameScene", {14000, 34, 27, {{"E_CANNON", 34}, {"Pang-", 26}}},
     {{"E_CANNON", Op::Gt, 5, "one cannon shot per press"}, {"Pang-", Op::Gt, 0, ""}, {"/E_READY.ogg", Op::Eq, 1, ""},
      {"/E_GO.ogg", Op::Eq, 1, ""}, {"BGM_Rush", Op::Ge, 1, ""}},
     {}, Op::Eq, 100, nullptr},

    // 6: press, move and release aimed at bubbles of the shot's colour.
    {"Bubble", 6, 6, 200, "STGameScene", {674000, 93, 85, {{"E_PUZZLE_SHOT", 88}, {"BubbleZunk", 10}, {"BubbleFever", 51}, {"E_BOMB", 7}}},
     {{"E_PUZZLE_SHOT", Op::Gt, 10, ""}, {"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""}, {"BGM_Rush", Op::Ge, 1, ""}},
     {{"name", "st_target", "the player aimed at bubbles of the shot's colour"}}, Op::Eq, 0,
     [](const GameRound& g) { EXPECT_GT(g.sounds("BubbleZunk") + g.sounds("BubbleFever") + g.sounds("E_BOMB"), 0) << "bursts"; }},

    // 8: the player reads the dog's cells and taps their keys in reading order, taking the
    // rainbow on bonus words, with a random tap now and then.
    {"Typing", 8, 8, 200, "TPGameScene", {1578500, 224, 193, {{"/good.ogg", 51}, {"E_BALLOON", 10}, {"E_MISS", 2}, {"Pang-", 185}}},
     {{"E_WORD_WORDIN", Op::Gt, 10, "words came and went"}, {"/good.ogg", Op::Gt, 10, ""}, {"E_BALLOON", Op::Gt, 0, "no rainbow was taken"},
      {"E_MISS", Op::Gt, 0, "the random taps missed at times"}, {"Pang-fever", Op::Gt, 0, "no fever in a minute of typing"},
      {"/E_READY.ogg", Op::Eq, 1, ""}, {"BGM_Rush", Op::Ge, 1, ""}},
     {}, Op::Eq, 0, nullptr},

    // 9: the player touches the notes it saw open (one deliberate miss first, the rainbow box
    // whenever it shows); its one miss breaks the combo once; phrases are cleared up to hyper.
    {"Memory", 9, 9, 200, "cSEQScene", {1082500, 166, 133, {{"E_FRIEND_02_03", 29}, {"Pang-", 133}, {"E_MISS", 1}}},
     {{"E_MISS", Op::Eq, 1, ""}, {"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""},
      {"E_FRIEND_02_03", Op::Gt, 3, "phrases cleared"}, {"Pang-fever_03", Op::Gt, 0, "hyper fever never came"}, {"BGM_Memory", Op::Ge, 1, ""}},
     {{"key", "notes", "the player recalled notes"}, {"key", "rainbow", "no rainbow box was taken"}}, Op::Eq, 0, nullptr},

    // 10: the player taps the column under the character as its feet come down to the pad, so
    // most bounces are counted and some are good jumps; points come in steps of 100 and the good
    // bonus of 200.
    {"Flipper", 10, 10, 200, "FPGameScene", {45600, 42, 41, {{"Pang-", 41}, {"E_GOOD_JUMP_0", 28}}},
     {{"B_GAME_NORMAL", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"E_GO", Op::Gt, 0, ""}, {"Pang-", Op::Gt, 20, "many counted taps"},
      {"E_GOOD_JUMP_0", Op::Gt, 0, "taps as the feet reach the pad are good"}},
     {{"key", "FPPlayer", "the player aims at the character it sees"}}, Op::Gt, 100, nullptr},

    // 11: the lobby's game switch has no scene for type 11: the item screen refuses its start
    // with the not-available toast before "startgame" (no heart, no coin), and the lobby stays
    // usable. The host then starts the scene the library registers for tests, and the player
    // drags along the board's named line-making swaps: "gameover" with type 11 and the score the
    // board gave, which the server refuses with 7 (it started no round).
    {"FirstMatch3", 11, 11, 250, "cM3Scene", {110300, 81, 74, {{"/Match_", 99}, {"E_Match_Bomb", 16}, {"E_MISS", 2}, {"/E_Move_01.ogg", 69}}},
     {{"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""}, {"/E_Move_01.ogg", Op::Gt, 0, ""}, {"BGM_Match", Op::Ge, 1, ""}},
     {}, Op::Ge, 0,
     [](const GameRound& g) {
         EXPECT_NE(g.run.output.find("game type 11 has no scene; not started"), std::string::npos);
         EXPECT_EQ(g.run.output.find("cMainmenuLayer - game type 11 has no scene"), std::string::npos)
             << "the lobby never got as far as the game switch";
         expectLoggedScore(g, "cM3Layer");
     },
     0, 7},

    // 12: the player drags from the character toward shown bubbles of the bullet's colour; the
    // line comes in fast at the start; every explosion scores 100 x the count x the fever
    // multiplier. The player shoots only at bubbles still in the line: one that burst since the
    // host last looked plays its burst where it stood and is no target (it was, and drew shots
    // at nothing: 458,400 with 106 of 124 shots on the line).
    {"Chain", 12, 12, 200, "ZMGameScene", {907100, 110, 100, {{"E_CANNON", 101}, {"Match_08", 15}}},
     {{"E_CANNON", Op::Gt, 0, ""}, {"SPEEDLINE", Op::Gt, 0, ""}, {"Match_08", Op::Gt, 0, ""}, {"/E_READY.ogg", Op::Eq, 1, ""},
      {"/E_GO.ogg", Op::Eq, 1, ""}, {"BGM_Match", Op::Ge, 1, ""}},
     {{"key", "zm_target", "the player aimed at bubbles of the bullet's colour"}}, Op::Eq, 100, nullptr},

    // 13: the player drops the hanging block when it is over the tower and the last one has
    // settled, sometimes a little late, so blocks stack or miss; the magnets, missiles and tenth
    // floors come as the round brings them. Seed 13 plays 114 drops: 102 landings, 3 misses that
    // break the combo, 8 missiles hit. Balance row 13 scores a landing at its combo step (100,
    // then 100 more each, up to 3000) times the fever level's multiplier (1, 2, 3, 5; 8, 10 and 12
    // landings in a row raise the level, hyper lasts 5 s), a missile hit 500 and a tenth floor
    // 1000: replayed from the round's sounds in order, the landings make 659,500, the hits 4,000,
    // the tenth floors 10,000.
    {"Tower", 13, 13, 200, "cTWScene", {673500, 114, 110, {{"E_Drop", 114}, {"Pang-", 102}, {"E_MISS", 3}, {"E_BOMB", 8}, {"V_BONUS", 10}}},
     {{"E_Drop", Op::Gt, 30, ""}, {"E_MAGNET_02_05", Op::Gt, 0, "eight landings start a magnet"}, {"BGM_Rush", Op::Gt, 0, ""},
      {"E_READY", Op::Gt, 0, ""}},
     {{"key", "tw_hang", "the player watches the hanging block"}}, Op::Gt, 0,
     [](const GameRound& g) {
         const int drops = g.sounds("E_Drop"), landings = g.sounds("Pang-"), misses = g.sounds("E_MISS"),
                   hits = g.sounds("E_BOMB"), tenths = g.sounds("V_BONUS");
         EXPECT_GT(landings, drops / 2) << "most drops stack";
         // Every drop lands, misses or hits a missile; the last may still fall when the time is up.
         EXPECT_LE(landings + misses + hits, drops);
         EXPECT_GE(landings + misses + hits, drops - 1);
         EXPECT_EQ(tenths, landings / 10);
     }},

    // 14: the player taps the cats it sees in groups of three or more, taps one lone cat for a
    // miss, and leaves the specials to the end bonus.
    {"TapGroup", 14, 14, 200, "BPGameScene", {1487200, 168, 161, {{"Pang-", 169}, {"E_MISS", 1}, {"V_BONUS", 1}, {"E_Match_Bomb_03", 8}}},
     {{"BGM_Match", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"E_GO", Op::Gt, 0, ""}, {"Pang-0", Op::Gt, 20, "many groups taken"},
      {"Pang-fever", Op::Gt, 0, "the combo reached a fever"}, {"E_MISS", Op::Ge, 1, "the lone cat was a miss"},
      {"E_BUY", Op::Gt, 0, "a special dropped in"}, {"V_BONUS", Op::Gt, 0, "the end bonus ran"},
      {"E_Match_Bomb_03", Op::Gt, 0, "a special went off in it"}},
     {{"key", "bp_take", "the player aims at the groups it sees"}}, Op::Gt, 0, nullptr},

    // 15: the player aims at cards by the picture they were dealt with (the host's frame aim), the
    // way a player remembers the look; it taps two open cards of one picture at a time, so pairs
    // far outnumber misses and the fevers come.
    {"Card", 15, 15, 150, "CPScene", {4026200, 424, 424, {{"Pang-", 424}, {"E_MISS", 0}}}, {},
     {{"by", "frame", ""}}, Op::Ge, 0,
     [](const GameRound& g) {
         EXPECT_EQ(g.start["result"], 0);
         EXPECT_GT(soundsAnyField(g.run, "BGM_Match"), 0);
         EXPECT_GT(soundsAnyField(g.run, "Pang-"), 5 * soundsAnyField(g.run, "E_MISS"));
         EXPECT_GT(soundsAnyField(g.run, "Pang-fever_03"), 0) << "hyper fever reached";
     }},

    // 16: the game's own item picked on the item screen; the player aims at the keys (the hint's
    // mark, and now and then a key at random) and declines the offer of more time. Right answers
    // ring a "Pang" (fever: "Pang-fever"); the ones at random miss now and then.
    {"Math", 16, 16, 150, "MTGameScene", {22600, 23, 22, {{"Pang-", 22}, {"E_MISS", 1}}}, {}, {}, Op::Ge, 0,
     [](const GameRound& g) {
         EXPECT_GE(effects(g.run, "Pang-"), 10);
         EXPECT_GE(effects(g.run, "E_WORD_WORDIN"), 10) << "each answer brings a new key set";
         EXPECT_GE(effects(g.run, "E_GO"), 1);
         EXPECT_EQ(g.start["result"], 0);
         EXPECT_EQ("400", g.start["params"]["item"].asString());
     }},

    // 17: the player drags through the coloured bubbles it sees, saws back and forth through a
    // big bubble while it holds the wave, and leaves poo alone.
    {"Cut", 17, 17, 200, "CUTScene", {810800, 146, 134, {{"Pang-0", 209}, {"E_SPC_01", 7}}},
     {{"BGM_Match", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"Pang-0", Op::Gt, 10, "many cuts"}, {"E_DRAG_0", Op::Gt, 10, ""},
      {"E_SPC_01", Op::Gt, 0, "a big bubble flew"}},
     {{"key", "cut_open", "the player swipes the bubbles still to cut"}, {"key", "cut_big", ""}}, Op::Gt, 0,
     [](const GameRound& g) {
         // A round prints no line per touch.
         for (const char* debug : {"touch began", "touch end", "\nzero\n"})
             EXPECT_EQ((g.run.output + g.run.logText).find(debug), std::string::npos) << debug;
         // A saw through a big bubble beside the window's edge starts at the edge, not past it.
         int outside = 0;
         std::string first;
         for (const Json::Value& t : g.run.events("touch", "phase", "began"))
             for (const Json::Value& one : t["touches"]) {
                 const double x = one[1].asDouble(), y = one[2].asDouble();
                 if (x >= 0 && x <= 480 && y >= 0 && y <= 800) continue;
                 if (outside++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
             }
         EXPECT_EQ(outside, 0) << "swipes began outside the window, the first at " << first;
     }},

    // 18: the player presses the keys that show a picture that ran, and twice a key whose picture
    // did not run.
    {"Picture", 18, 18, 200, "PPGameScene", {296400, 76, 73, {{"/Match_", 73}, {"good", 24}, {"E_MISS", 1}}},
     {{"BGM_Match", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"BUSH", Op::Gt, 10, "the trees shook at every run"},
      {"Match_", Op::Gt, 20, "many right answers"}, {"Match_FEVER_01", Op::Gt, 0, "the combo reached a fever"},
      {"good", Op::Gt, 5, "every third right answer cheers"}, {"E_MISS", Op::Ge, 1, "a wrong key was a miss"},
      {"E_WORD_WORDOUT", Op::Gt, 20, ""}},
     {{"key", "pp_answer", "the player aims at the keys it sees"}}, Op::Gt, 0, nullptr},

    // 19: the player taps the card of the number the widget shows, takes the line-up card, slides
    // across the snake's runs and misses once during a combo; the count goes past 48 with its
    // bonus.
    {"Number", 19, 19, 200, "NBScene", {1761400, 234, 220, {{"Pang-", 225}, {"V_BONUS", 4}, {"E_MISS", 1}}},
     {{"E_BLOCK_02", Op::Gt, 0, ""}, {"E_MISS", Op::Eq, 1, ""}, {"V_BONUS", Op::Gt, 0, ""}, {"Pang-fever", Op::Gt, 0, ""},
      {"BGM_Match", Op::Ge, 1, ""}},
     {{"key", "align", "the line-up card was taken"}}, Op::Eq, 0,
     [](const GameRound& g) { EXPECT_FALSE(g.run.events("touch", "phase", "moved").empty()) << "the slides ran"; }},

    // 20: the player drags links between same-coloured neighbours it sees, touches one lone stone
    // (a miss once the unit has grown), touches the rainbows and, after an align stone has laid
    // its rings, traces a loop around the ring's centre.
    {"Stones", 20, 20, 200, "LPGameScene", {665270, 243, 209, {{"E_LINK_01", 209}, {"Pang-", 209}, {"E_Match_Bomb_03", 4}}},
     {{"BGM_Match", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"E_GO", Op::Gt, 0, ""}, {"E_LINK_01", Op::Gt, 20, "many links of two or more"},
      {"Pang-0", Op::Gt, 20, ""}, {"Pang-fever", Op::Gt, 0, "the combo reached a fever"}, {"E_Match_Bomb_03", Op::Gt, 0, "a rainbow went off"}},
     {{"key", "lp_red_link", "the player aims at the links it sees"}}, Op::Gt, 0, nullptr},

    // 21: the player taps a half while a target is inside its reticle, and puts two fingers down
    // when one is inside both.
    {"Clay", 21, 21, 200, "TGPScene", {140250, 106, 96, {{"E_FLYDISC", 78}, {"E_DISCHIT", 76}, {"E_UFOHIT", 27}}},
     {{"E_READY", Op::Ge, 1, ""}, {"E_FLYDISC", Op::Gt, 20, "volley after volley flew"}, {"E_DISCHIT", Op::Gt, 10, "many clays were hit"},
      {"E_UFOHIT", Op::Gt, 0, "a UFO was shot at"}},
     {}, Op::Gt, 0,
     [](const GameRound& g) {
         int twoFingers = 0;
         for (const Json::Value& e : g.run.events("touch"))
             if (e["phase"] == "began" && e["touches"][0][0] == 1) ++twoFingers;
         EXPECT_GT(twoFingers, 0) << "two fingers fired both reticles at least once";
     }},

    // 22: the player looks at the front garbage and touches the bin of its colour (each half of a
    // double), and any bin for a bonus item.
    {"Divide", 22, 22, 200, "DVScene", {1294800, 217, 217, {{"Pang-0", 41}, {"Pang-fever", 166}}},
     {{"BGM_Match", Op::Gt, 0, ""}, {"E_READY", Op::Eq, 1, ""}, {"Pang-0", Op::Gt, 20, "many garbage sorted"},
      {"Pang-fever", Op::Gt, 0, "the gauge filled"}, {"E_MISS", Op::Eq, 0, "the player touches only the right bins"}},
     {{"name", "dv_bin_red", ""}, {"name", "dv_bin_blue", ""}}, Op::Gt, 0, nullptr},

    // 23: the player taps the group the hint marks and the item bubbles it sees, so nearly every
    // tap pops something; combo points and size bonuses come in hundreds.
    {"BubblePit", 23, 23, 200, "PDGameScene", {152700, 33, 31, {{"Pang-", 32}, {"E_Hint", 29}}},
     {{"BGM_Rush", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"E_GO", Op::Gt, 0, ""},
      {"E_Hint", Op::Gt, 5, "the hint marks a group after each pop"}, {"Pang-", Op::Gt, 10, "many popped groups"}},
     {{"key", "hint", "the player aims at the group it is shown"}}, Op::Gt, 100, nullptr},

    // 24: the player draws each pair along the route the board stores (and once ends a drag on a
    // wrong end) until time is up. Balance row 24 starts links at 100 and steps by 50, times 1, 2,
    // 3 or 5: multiples of 50. Links sound their notes in turn, the one wrong end its miss.
    {"Flow", 24, 24, 220, "cFlowScene", {1229150, 152, 150, {{"Pang-", 142}, {"E_MISS", 1}, {"E_WORD_WORDIN", 48}}},
     {{"Pang-01", Op::Gt, 0, ""}, {"Pang-08", Op::Gt, 0, "the eight notes went round"}, {"E_MISS", Op::Ge, 1, ""},
      {"E_DRAGLINE", Op::Gt, 0, ""}, {"E_WORD_WORDIN", Op::Gt, 1, "more than one board came in"}, {"E_READY.", Op::Eq, 1, ""},
      {"E_GO.", Op::Eq, 1, ""}, {"BGM_Rush", Op::Ge, 1, ""}},
     {{nullptr, nullptr, ""}}, Op::Eq, 50, nullptr},

    // 25: the player taps a log of the jumping cat's colour on the next line (the game names those
    // logs), so cats cross to the far bank; it touches only logs inside the window and waits for
    // the others to slide in, so the minute need not bring eight cats across.
    {"Cross", 25, 25, 200, "CRScene", {2630, 38, 38, {{"Pang-0", 33}}},
     {{"BGM_Match", Op::Gt, 0, ""}, {"E_READY", Op::Eq, 1, ""}, {"Pang-0", Op::Gt, 20, "many steps taken"}},
     {{"name", "cr_target", ""}}, Op::Ge, 0,
     [](const GameRound& g) {
         for (const Json::Value& a : g.run.events("aim", "name", "cr_target"))
             EXPECT_TRUE(a["x"].asDouble() >= 0 && a["x"].asDouble() <= 480) << "a log past the edge at " << a["x"];
     }},

    // 26: the player touches the cats of the colour to get rid of (the board names them
    // "tfo_flip"), and the paint item when one shows. A new board settles for a moment before it
    // takes a touch; the player waits for it, so nearly every tap turns a cat.
    {"Toggle", 26, 26, 200, "TFOScene", {1628800, 274, 274, {{"E_CHANGE_CLICK_07", 137}, {"E_CHANGE_CLICK_08", 137}, {"E_FRIEND_02_03", 20}, {"E_GOLD_05", 20}}},
     {{"E_READY", Op::Eq, 1, ""}, {"E_MISS", Op::Eq, 0, "the player never touches ice"}},
     {{"name", "tfo_flip", ""}}, Op::Gt, 0,
     [](const GameRound& g) {
         EXPECT_GT(g.sounds("E_CHANGE_CLICK_07") + g.sounds("E_CHANGE_CLICK_08"), 40) << "many cats toggled";
         EXPECT_GT(g.sounds("E_FRIEND_02_03") + g.sounds("E_GOLD_05"), 0) << "the gauge rose";
         expectTallyShare(g, 95, "taps turned a cat");
     }},

    // 27: the player swings as the oldest ball nears the ring (early at first for base hits, too
    // early once for a foul that breaks the combo, then on the ring for chains of home runs);
    // every throw is swung at, and the home runs chain into fever and the streak cheers.
    {"Batting", 27, 27, 200, "BAH2Scene", {72000, 45, 41, {{"/E_BASEBALL.ogg", 42}, {"/E_HIT.ogg", 12}, {"/E_HOMERUN.ogg", 3}, {"/E_F_HOMERUN.ogg", 20}, {"/E_FOUL.ogg", 1}}},
     {{"/E_BASEBALL.ogg", Op::Ge, 30, ""}, {"/E_HIT.ogg", Op::Ge, 1, ""}, {"/E_FOUL.ogg", Op::Eq, 1, ""}, {"/E_MISS.ogg", Op::Eq, 1, ""},
      {"/E_F_HOMERUN.ogg", Op::Gt, 0, "fever never came"}, {"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""},
      {"BGM_HP2", Op::Ge, 1, ""}},
     {}, Op::Eq, 0,
     [](const GameRound& g) {
         EXPECT_GE(g.sounds("/E_HOMERUN.ogg") + g.sounds("/E_F_HOMERUN.ogg"), 20);
         EXPECT_GT(g.sounds("/good.ogg") + g.sounds("/V_BEST_RECORD_03.ogg"), 0) << "no three home runs in a row";
     }},

    // 28: the player jumps one ladder or two to keep off traps and catches the high ladder while
    // its mark shows, but once jumps at it out of reach and falls.
    {"Ladder", 28, 28, 200, "LDScene", {192460, 251, 239, {{"Pang-0", 40}, {"E_BONUS_STAR", 63}, {"E_FALLDOWN", 1}}},
     {{"E_READY", Op::Eq, 1, ""}, {"Pang-0", Op::Gt, 10, "many coloured bubbles landed on"},
      {"E_BONUS_STAR", Op::Gt, 0, "bonus bubbles landed on"}, {"E_FALLDOWN", Op::Ge, 1, "at least one fall"}},
     {{"name", "ld_go_1step", ""}, {"name", "ld_go_2step", ""}}, Op::Gt, 0, nullptr},

    // 29: the second breakout; the catcher dragged to where the ball coming down is sent back at
    // the bubbles, blocks breaking.
    {"Breakout", 29, 29, 220, "KP2HelloWorldScene", {59000, 44, 41, {{"E_BOUND_NEST", 46}, {"/Pang-", 44}}},
     {{"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""}, {"B_GAME_NORMAL", Op::Ge, 1, ""}, {"E_BOUND_NEST", Op::Gt, 3, ""},
      {"E_BOUND_WALL", Op::Gt, 3, ""}, {"/Pang-", Op::Gt, 3, ""}},
     {{"key", "kp_move", ""}}, Op::Eq, 0, expectBallKeptOnTheBlocks},

    // 30: the player drags the two cards the board names for the next swap ("cop_from" onto
    // "cop_to": finger down, moves, up), and touches the paint item when one shows.
    {"CardSlide", 30, 30, 200, "COPScene", {30700, 201, 193, {{"E_BLOCK_CHANGE_05", 95}, {"E_BLOCK_CHANGE_06", 94}, {"E_FRIEND_02_03", 7}, {"E_GOLD_05", 7}}},
     {{"E_READY", Op::Eq, 1, ""}}, {{"name", "cop_from", ""}}, Op::Gt, 0,
     [](const GameRound& g) {
         EXPECT_GT(g.sounds("E_BLOCK_CHANGE_05") + g.sounds("E_BLOCK_CHANGE_06"), 20) << "many cards swapped";
         EXPECT_GT(g.sounds("E_FRIEND_02_03") + g.sounds("E_GOLD_05"), 0) << "the gauge rose";
         EXPECT_FALSE(g.run.events("touch", "phase", "moved").empty()) << "the swaps are drags";
     }},

    // 31: the player drags from the shooter toward shown bubbles of the loaded bubble's colour;
    // the chain rushes in; runs burst and gaps close into a chain reaction. The player shoots
    // only at bubbles still in the chain: one that burst since the host last looked is no target
    // (it was, and drew shots at nothing: 72,550 with 77 of 86 shots on the chain). More shots
    // reach the chain now, but this seed's come to fewer bursts (25 against 28) and a lower
    // score; most other seeds score higher than before.
    {"Chain2", 31, 31, 200, "ZM2GameScene", {44000, 100, 95, {{"E_CANNON", 99}, {"Match_08", 25}, {"BUBBLEDASH", 13}}},
     {{"E_CANNON", Op::Gt, 0, ""}, {"SPEEDLINE", Op::Gt, 0, ""}, {"Match_08", Op::Gt, 0, ""},
      {"BUBBLEDASH", Op::Gt, 0, "no two parts of one colour joined"}, {"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""},
      {"BGM_Match", Op::Ge, 1, ""}},
     {{"key", "zm2_target", "aimed drags fired bubbles"}}, Op::Eq, 0,
     [](const GameRound& g) {
         for (const char* missing : {"[missing] file game_ccb", "[missing] frame", "[missing] timeline"})
             EXPECT_EQ(g.run.logText.find(missing), std::string::npos) << missing;
     }},

    // 32: the player throws at the lane whose basket a straight throw would meet (the game names
    // those baskets while a ball is ready), so balls drop through baskets.
    {"Basket", 32, 32, 200, "BKScene", {73460, 38, 37, {{"E_BASKET_SHOT", 38}, {"E_BASKET_CLEAN", 9}, {"E_BASKET_GOOD", 38}}},
     {{"E_READY", Op::Eq, 1, ""}, {"E_BASKET_SHOT", Op::Gt, 20, "many throws"}}, {}, Op::Ge, 0,
     [](const GameRound& g) { EXPECT_GT(g.sounds("E_BASKET_CLEAN") + g.sounds("E_BASKET_GOOD"), 10) << "many goals"; }},

    // 33: the player drags along the board's named line-making swap (or presses the bomb it names)
    // until the round ends, the time offer declined; only its own round is played.
    {"Match3", 33, 33, 250, "cM32Scene", {900800, 79, 70, {{"/Match_", 98}, {"E_Match_Bomb", 16}, {"E_Move_01", 67}}}, {}, {}, Op::Ge, 0,
     [](const GameRound& g) {
         EXPECT_FALSE(g.run.events("touch").empty());
         expectLoggedScore(g, "cM32Layer");
         // The round's tally: the player's drags, most of them swaps that scored.
         const std::vector<Json::Value> tally = g.run.events("tally");
         ASSERT_EQ(tally.size(), 1u);
         EXPECT_EQ(tally[0]["game"].asInt(), 33);
         EXPECT_GT(tally[0]["shots"].asInt(), 10);
         EXPECT_GE(2 * tally[0]["hits"].asInt(), tally[0]["shots"].asInt());
         // The friends' pictures of the scenario come from this server, on its port, and load.
         const std::vector<Json::Value> pictures = g.run.events("picture");
         ASSERT_FALSE(pictures.empty());
         for (const Json::Value& p : pictures) EXPECT_TRUE(p["loaded"].asBool()) << p.toStyledString();
     }},

    // 34: the player taps live moles (passing over red ones but one, whose tap breaks the combo
    // once) and fills the big hole.
    {"Mole", 34, 34, 200, "cMOPScene", {1629360, 376, 340, {{"E_MOUSE1", 340}, {"E_MOUSE5", 21}, {"E_BLOCK_CHANGE_04", 6}, {"E_MISS", 1}}},
     {{"E_MISS", Op::Eq, 1, ""}, {"/E_READY.ogg", Op::Eq, 1, ""}, {"/E_GO.ogg", Op::Eq, 1, ""}, {"E_MOUSE1", Op::Gt, 0, ""},
      {"E_BLOCK_CHANGE_04", Op::Gt, 0, "the big hole never came up"}, {"BGM_Match", Op::Ge, 1, ""}},
     {{"key", "mole_nor", ""}, {"key", "mouse_big", ""}}, Op::Eq, 0,
     [](const GameRound& g) { EXPECT_EQ(g.run.events("aim", "key", "mole_red").size(), 1u) << "exactly one red mole"; }},

    // 35: the player drags the block the board names as the next move of a shortest way out, and
    // the red block out once its way is clear, so puzzles are solved and the next ones slide in.
    {"Escape", 35, 35, 200, "ESScene", {104900, 102, 99, {{"E_WHITEHOLE", 22}, {"E_Drop", 77}}},
     {{"BGM_Rush", Op::Gt, 0, ""}, {"E_READY", Op::Eq, 1, ""},
      {"E_WHITEHOLE", Op::Gt, 1, "more than one puzzle solved: the next slid in and was solved too"},
      {"E_Drop", Op::Gt, 2, "blocks dragged and dropped"}},
     {{"name", "es_exit", ""}}, Op::Ge, 0, nullptr},

    // 36: the player works the pump of the side where balls lie in its reach, so nearly every tap
    // pushes a ball; goal values and star bonuses come in hundreds.
    {"WaterTank", 36, 36, 200, "WAPScene", {1759300, 248, 225, {{"E_BLACKHOLE_", 183}}},
     {{"BGM_Rush", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"E_GO", Op::Gt, 0, ""}, {"E_BUBBLE_L", Op::Gt, 5, "the left pump worked"},
      {"E_BUBBLE_R", Op::Gt, 5, "the right pump worked"}, {"E_BLACKHOLE_", Op::Gt, 5, "many goals"}},
     {}, Op::Gt, 100, [](const GameRound& g) { expectTallyShare(g, 85, "taps pushed a ball"); }},

    // 37: the player drags the character under where the ball will come down, so headings score
    // and the thirteenth carries the ball out into a wave; one drag a ball, in a wave too.
    {"Heading", 37, 37, 200, "HDScene", {53750, 57, 54, {{"E_HEADING_10", 56}, {"E_GOLD_05", 2}, {"E_FRIEND_02_03", 1}}},
     {{"E_HEADING_10", Op::Gt, 20, "many headings"}, {"E_FLYDISC", Op::Ge, 2, "a new throw-in after the wave"}}, {}, Op::Ge, 0,
     [](const GameRound& g) {
         EXPECT_GE(g.sounds("E_GOLD_05") + g.sounds("E_FRIEND_02_03"), 1) << "a special heading, so a wave came";
         expectTallyShare(g, 90, "drags were followed by a score");
     }},

    // 38: the player drags from its cat to a standing dog and releases, throw after throw, until
    // the round ends.
    {"Dodge", 38, 38, 200, "FGScene", {13150, 43, 36, {{"DODGEBALL_SHOT_01", 42}, {"DODGEBALL_FSHOT_01", 0}, {"DODGEBALL_02", 47}, {"E_BLOCK_CHANGE_02", 14}}},
     {{"E_READY", Op::Ge, 1, ""}, {"DODGEBALL_02", Op::Gt, 5, "dogs were hit"}, {"E_BLOCK_CHANGE_02", Op::Gt, 0, "turns were cleared"}},
     {}, Op::Gt, 0,
     [](const GameRound& g) {
         EXPECT_GT(g.sounds("DODGEBALL_SHOT_01") + g.sounds("DODGEBALL_FSHOT_01"), 10) << "throw after throw";
     }},

    // 39: the player drags the character under the stars it sees and steers for the superpower
    // item when one shows.
    {"Fly", 39, 39, 200, "FLYGameScene", {49800, 104, 84, {{"E_GETSTAR1_01", 52}, {"E_GETSTAR2_01", 41}, {"E_SUPERPOWER_01", 1}}},
     {{"BGM_Rush", Op::Gt, 0, ""}, {"E_READY", Op::Gt, 0, ""}, {"E_GETSTAR1_01", Op::Gt, 10, "many stars counted into the combo"},
      {"E_SUPERPOWER_01", Op::Gt, 0, "the final superpower of the last seconds"},
      {"E_GETSTAR2_01", Op::Gt, 0, "superpower bonuses collected"}},
     {{"key", "fly_star", "the player steers to the stars"}}, Op::Gt, 0, nullptr},

    // 40: the player taps tiles of one picture after the other; each pair plays its sound, each
    // board its cues (a cleared board brings the next one with its own). Balance row 40 steps by
    // 100 from 100, times 1, 2, 3 or 5: every round score is a multiple of 100. Seed 40 joins 105
    // pairs, three of them bombs, and never breaks the combo: each pair scores its step (100 more
    // each, up to 3000) times the fever level's multiplier (4, 6 and 8 pairs raise the level,
    // hyper lasts 5 s of play), 868,000 in all; each bomb takes further pairs at the bomb pair's
    // step and multiplier (6 x 2800, then 3 x 3000 x 2 twice), 52,800.
    {"Szechwan", 40, 40, 200, "cSzechwanScene", {920800, 217, 210, {{"Pang-0", 105}, {"BOMBLINE_02", 3}}},
     {{"Pang-0", Op::Gt, 0, ""}, {"E_READY.", Op::Ge, 1, ""}, {"BGM_Match", Op::Ge, 1, ""}}, {{nullptr, nullptr, ""}}, Op::Eq, 100,
     [](const GameRound& g) { EXPECT_EQ(g.sounds("E_GO."), g.sounds("E_READY.")); }},
};

// A row prints as its game's name (in a failure and in the test list).
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name << " (type " << c.type << ")"; }

class RoundE2E : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundE2E, TheScriptedPlayerPlaysARoundFromTheLobbyAndComesBack) {
    const RoundCase& c = GetParam();
    const GameRound g = eng::test::playRound(c.type, c.seed, c.seconds);
    const HostRun& r = g.run;
    ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
    EXPECT_TRUE(g.cameTo(c.pinned));

    // The lobby's game switch made the round's scene, and the round came back to the lobby.
    ASSERT_TRUE(eng::test::enteredThenLobby(r, c.scene));
    EXPECT_EQ(r.sceneClasses().back(), "cMainmenuScene");

    // One round started for the game and one ended, with its type.
    EXPECT_EQ(g.starts, c.starts);
    if (c.starts > 0) {
        EXPECT_EQ(g.start["params"]["game"].asString(), std::to_string(c.type));
    }
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"].asString(), std::to_string(c.type));
    EXPECT_EQ(g.over["result"], c.overResult);
    if (c.scoreStep) {
        EXPECT_EQ(g.score() % c.scoreStep, 0ul) << "every score is a multiple of " << c.scoreStep;
    }

    for (const SoundCheck& s : c.sounds) {
        const int n = g.sounds(s.name);
        switch (s.op) {
        case Op::Eq: EXPECT_EQ(n, s.n) << s.name << " " << s.why; break;
        case Op::Gt: EXPECT_GT(n, s.n) << s.name << " " << s.why; break;
        case Op::Ge: EXPECT_GE(n, s.n) << s.name << " " << s.why; break;
        }
    }
    for (const AimCheck& a : c.aims) {
        if (!a.by) {
            EXPECT_FALSE(r.events("aim").empty()) << "the player aimed";
        } else {
            EXPECT_FALSE(r.events("aim", a.by, a.value).empty()) << "no aim with " << a.by << " " << a.value << "; " << a.why;
        }
    }
    if (c.resultPopup == Op::Eq) {
        EXPECT_EQ(g.popups("cGameResultLayer"), 1);
    } else if (c.resultPopup == Op::Gt) {
        EXPECT_GT(g.popups("cGameResultLayer"), 0);
    }
    if (c.more) c.more(g);
}

INSTANTIATE_TEST_SUITE_P(Games, RoundE2E, ::testing::ValuesIn(kRounds),
                         [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

} // namespace
