#include "Classes/games/match3/cM3Layer.h"

#include "Classes/games/match3/cM3Block.h"
#include "Classes/games/match3/cM3BlockPool.h"
#include "Classes/games/match3/cM3Create.h"
#include "Classes/games/match3/cM3Scene.h"

cM3Layer* g_M3Layer = nullptr;

namespace {
const char* const kBlockFiles[] = {
    "game_ccb/puzzle_cat_blue.ccbi",  "game_ccb/puzzle_cat_green.ccbi", "game_ccb/puzzle_cat_purple.ccbi",
    "game_ccb/puzzle_cat_red.ccbi",   "game_ccb/puzzle_cat_white.ccbi", "game_ccb/puzzle_cat_yellow.ccbi",
    "game_ccb/puzzle_cat_bomb.ccbi",  "game_ccb/puzzle_cat_xbomb.ccbi", "game_ccb/puzzle_cat_rainbow.ccbi",
};
constexpr int kTypes = static_cast<int>(sizeof kBlockFiles / sizeof kBlockFiles[0]);
const int kPoolCounts[kTypes] = {15, 15, 15, 15, 15, 15, 5, 5, 5};
const eM3_COMMAND kCommands[] = {
    eM3_CMD_NONE, eM3_CMD_SQUARE, eM3_CMD_LINE, eM3_CMD_CROSS, eM3_CMD_RAINBOW, eM3_CMD_BONUS_LOOK, eM3_CMD_IDLE,
};
} // namespace

const sM3Rules kM3Rules11 = {
    cM3Layer::kGameType,
    cM3Layer::kGameType,
    kTypes,
    kBlockFiles,
    kPoolCounts,
    kCommands,
    static_cast<int>(sizeof kCommands / sizeof kCommands[0]),
    6,         // idle
    // The cats, effects, ready and go images: a round reached straight from the lobby has no
    // earlier game that added them.
    "game_tps/gm_ui.plist",
    "game_ccb/puzzle_bg.ccbi",
    "game_ccb/puzzle_cat_hint.ccbi",
    "game_ccb/puzzle_eff_base.ccbi",
    "game_ccb/puzzle_eff_rainbow.ccbi",
    "game_ccb/puzzle_eff_match.ccbi",
    "game_ccb/puzzle_eff_lineVbomb.ccbi",   // the row blast
    "game_ccb/puzzle_eff_lineHbomb.ccbi",   // the column blast
    0,       // blocks at z 0
    true,    // early set-up
    true,    // locks first
    0.02f,   // fall delay
    0.01f,   // move-down step
    true,    // new delay while falling
    true,    // fever rainbows only
    1.5f,    // last bonus first wait
    0.1f,    // and the next
    false,   // no lock on the swapped pair
    true,    // the lead's row bomb for two threes in any direction
    true,    // a failed swap is a miss
    true,    // bonus unit from the balance row
    false,   // no combo timer
    260, 638,
    true,    // shields and the miss sign
    0,       // a hint adds nothing
    false,   // only cross bombs and rainbows are hint bombs
    true,    // bought time goes on through ready()
    [] { return static_cast<cM32Layer*>(g_M3Layer); },
    // Only a cM3Layer runs under these rules.
    [](cM32Layer* layer) { g_M3Layer = static_cast<cM3Layer*>(layer); },
    [] { return static_cast<cM32Block*>(cM3Block::create()); },
    [] { return static_cast<cM32BlockPool*>(new cM3BlockPool()); },
    [] { return static_cast<cM32UILayer*>(cM3UILayer::create()); },
    [] { return static_cast<cM32Layer*>(cM3Layer::create()); },
};

cM3Layer* cM3Layer::create() { return m3Create<cM3Layer>(); }

cM3Layer::cM3Layer() : cM32Layer(kM3Rules11) {}

bool cM3Layer::init() {
    mNoteMaker.load();
    return cM32Layer::init();
}
