// The tour's reading of the library's lines about what the resources lack.
#include "tests/support/MissingLines.h"

#include <gtest/gtest.h>

TEST(MissingLines, EveryKindIsFoundOnceInOrderAndSoundFilesAreNoFault) {
    // Each rule has a bait here: the a.png line comes twice, the timeline line ends in \r\n, one
    // tag stands inside its line, and the last names no known kind.
    const std::string output =
        "launch\n"
        "[missing] frame a.png (in lb_ccb/x.ccbi)\n"
        "[missing] file sound/E_POPUP.ogg\n"
        "[missing] file sound_line/V_CI_ja.ogg\n"
        "[missing] timeline gotcha_bonus_2 (in node \"pc\")\r\n"
        "[missing] frame a.png (in lb_ccb/x.ccbi)\n"
        "[missing] loader cBubbleCat (in game_ccb/bubblecat_1.ccbi, built as Sprite)\n"
        "[missing] file bg/x.jpg\n"
        "a [missing] file not at the start\n"
        "[missing] something else\n";
    // Four of the ten lines survive, in order of first appearance and with the carriage return
    // stripped; both the sound/ and sound_line/ files are dropped.
    EXPECT_EQ(eng::test::missingLines(output),
              (std::vector<std::string>{"[missing] frame a.png (in lb_ccb/x.ccbi)",
                                        "[missing] timeline gotcha_bonus_2 (in node \"pc\")",
                                        "[missing] loader cBubbleCat (in game_ccb/bubblecat_1.ccbi, built as Sprite)",
                                        "[missing] file bg/x.jpg"}));
    EXPECT_TRUE(eng::test::missingLines("").empty());
}
