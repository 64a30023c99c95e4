// The typing round through the real scene: the word schedule (lengths, bonus and ordered
// words, the own item), taps judged by position (right, last, wrong with and without a combo,
// shielded, the bonus key, the start bonus), the dog's gating and cells, the keyboard's
// layouts and the rainbow, the fever's end in hyper fever, and a list without words.
#include "tests/typing/TypingFixture.h"

#include "Classes/Keypad/KPGameLayer.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/Typing/TPCharacterLayer.h"

#include "engine/label/LabelTTF.h"

using namespace typingtest;

// Plays typing rounds through the real scene and reads the game's state straight after each touch.
// Except for the schedule table at the start, the tests take a round from startPlay() or run the
// scene themselves, then alternate waitForKeys() with tapKey(), or let typeWord() do both. The
// wait matters because finishing a word closes the dog's gate for a moment. Taps take effect at
// once, so scores, combos and key states are compared without stepping frames, and values a tap
// changes are saved before it.
TEST(TypingScheduleTest, BonusAndOrderedWordsByServedCount) {
    // served:            1      2      3     4      5      6     7      8     9      10     11    12     13
    const bool bonus[] = {false, false, false, false, false, true, false, false, false, false, true, false, false};
    // Both kinds come five words apart here: bonus at 6 and 11, ordered at 3, 8 and 13. Word 1 is
    // no bonus word although it stands five before 6.
    const bool ordered[] = {false, false, true, false, false, false, false, true, false, false, false, false, true};
    for (int served = 1; served <= 13; ++served) {
        // The served count starts at 1 and the arrays at 0, hence the minus one.
        EXPECT_EQ(TPGameMain::isBonusWord(served), bonus[served - 1]) << served;
        EXPECT_EQ(TPGameMain::isOrderedWord(served), ordered[served - 1]) << served;
    }
}

TEST_F(TypingTest, WordsGrowWithTheRunAndAMissThatBreaksItStartsAgainAtThree) {
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    std::vector<size_t> lengths;
    // Nine words reach past both length changes. The sixth is a bonus word, which typeWord()
    // finishes with a single tap on its lead character; its loop watches the served count, so it
    // stops there too.
    for (int w = 0; w < 9; ++w) {
        ASSERT_TRUE(waitForKeys()) << w;
        // The length must be read before typeWord(), because finishing a word already serves the
        // next one.
        lengths.push_back(game->getWord()->getLength());
        ASSERT_TRUE(typeWord()) << w;
    }
    // Words 1 to 3 have three letters, 4 to 7 have four, and five-letter words start at 8.
    EXPECT_EQ(lengths, (std::vector<size_t>{3, 3, 3, 4, 4, 4, 4, 5, 5}));
    ASSERT_TRUE(waitForKeys());
    ASSERT_GT(game->getCombo(), 0);
    // The miss replaces the word at once, so the first length collected below is the
    // replacement's.
    ASSERT_TRUE(tapKey(wrongKey()));
    EXPECT_EQ(game->getCombo(), 0);
    lengths.clear();
    for (int w = 0; w < 4; ++w) {
        ASSERT_TRUE(waitForKeys()) << w;
        lengths.push_back(game->getWord()->getLength());
        ASSERT_TRUE(typeWord()) << w;
    }
    EXPECT_EQ(lengths, (std::vector<size_t>{3, 3, 3, 4})) << "the replacement and the next two, then four";
}

TEST_F(TypingTest, RightTapsScoreByTheComboAndAWrongOneReplacesTheWord) {
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    // The multiplier of fever level 0 comes from the balance table, so the expected scores follow
    // the data file instead of a fixed number.
    const int mag0 = game->getBalance().fever_mag[0];

    // A wrong tap at combo 0: a new three-letter word, but no break shown and the run kept.
    ASSERT_TRUE(waitForKeys());
    const int combosShown = g_GameUILayer->getCombo();
    ASSERT_TRUE(tapKey(wrongKey()));
    // The opening word and its replacement make 2. A miss that breaks a combo gives 1 instead, as
    // the end of this test shows.
    EXPECT_EQ(game->getWordsSinceBreak(), 2) << "words since break is not reset at combo 0";
    EXPECT_EQ(game->getWord()->getLength(), 3u);
    EXPECT_EQ(g_GameUILayer->getCombo(), combosShown);
    EXPECT_EQ(game->getScore(), 0u);

    // Right taps: 100, then 200, with the first fever multiplier.
    ASSERT_TRUE(waitForKeys());
    const std::string first = expected();
    // The pointer is kept so that the same key can be seen as pressed now and as completed once
    // the word is done, when a lookup by character might find another word's key.
    TPKeyLayer* firstKey = keyboard()->getKeyLayer(first);
    ASSERT_TRUE(tapKey(first));
    EXPECT_EQ(game->getScore(), static_cast<unsigned>(mag0 * 100));
    EXPECT_EQ(firstKey->getStatus(), TPKeyLayer::kPressed);
    // The result is not asserted, since the key is expected to refuse the touch; the unchanged
    // combo is the proof.
    tapKey(first);
    EXPECT_EQ(game->getCombo(), 1) << "a pressed key takes no touch";
    ASSERT_TRUE(tapKey(expected()));
    // 100 for the first tap plus 200 for the second, both at the first multiplier.
    EXPECT_EQ(game->getScore(), static_cast<unsigned>(mag0 * 300));
    EXPECT_EQ(game->getCombo(), 2);

    // The last character finishes the word: the keys complete, the dog stops asking.
    const int served = game->getWordsServed();
    ASSERT_TRUE(tapKey(expected()));
    EXPECT_EQ(firstKey->getStatus(), TPKeyLayer::kCompleted);
    EXPECT_FALSE(dog()->isQuestion());
    // The count rises with the last tap itself, while the dog still pauses before showing the new
    // word.
    EXPECT_EQ(game->getWordsServed(), served + 1);

    // A wrong tap with a combo breaks it.
    ASSERT_TRUE(waitForKeys());
    ASSERT_TRUE(tapKey(wrongKey()));
    EXPECT_EQ(game->getCombo(), 0);
    // The replacement counts as the first word of the new run, so word lengths start over at
    // three.
    EXPECT_EQ(game->getWordsSinceBreak(), 1);
    EXPECT_EQ(game->getFeverLevel(), 0);
}

TEST_F(TypingTest, AShieldTurnsAWrongTapIntoTheExpectedCharacterOnce) {
    // The effect has to be on the account before startPlay(), because the round reports its shield
    // as soon as play begins.
    g_Account.addItemEffectList(3);   // one shield
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getShieldLeft(), 1);
    ASSERT_TRUE(waitForKeys());
    // Looked up before the tap: the shield moves the position on, and expected() would then name
    // the second character.
    TPKeyLayer* expectedKey = keyboard()->getKeyLayer(expected());
    ASSERT_TRUE(tapKey(wrongKey()));
    EXPECT_EQ(game->getShieldLeft(), 0);
    // The shielded miss counts as a right tap, so the combo goes from 0 to 1 and there is
    // something for the next miss to break.
    EXPECT_EQ(game->getCombo(), 1);
    EXPECT_EQ(expectedKey->getStatus(), TPKeyLayer::kPressed) << "the expected character's key is marked";
    EXPECT_EQ(player()->getCurCharIdx(), 1);
    // wrongKey() is asked again because the expected character is now the one at position 1.
    ASSERT_TRUE(tapKey(wrongKey()));
    EXPECT_EQ(game->getCombo(), 0) << "the next wrong tap breaks the combo";
}

TEST_F(TypingTest, TheStartBonusGoesIntoTheFirstRightTapAndTheOwnItemOrdersThreeWords) {
    g_Account.addItemEffectList(4);    // start bonus 3: two steps more
    g_Account.addItemEffectList(21);   // the typing game's own item
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    // The item's value 3 leaves two extra steps, which wait for the first right tap.
    EXPECT_EQ(game->getStartBonus(), 2);
    // The own item covers words 1 to 3. The served-count schedule would order the third anyway,
    // but not the first two.
    for (int w = 1; w <= 3; ++w) {
        SCOPED_TRACE(w);
        ASSERT_TRUE(waitForKeys());
        std::vector<std::string> shown;
        // Walking the slots from low to high and skipping hidden ones gives the keys from left to
        // right; a three-letter word stands in slots 0, 2 and 4.
        for (int s = 0; s < TPKeyboardLayer::kSlots; ++s)
            if (keyboard()->getKey(s)->isVisible()) shown.push_back(keyboard()->getKey(s)->getKey());
        EXPECT_EQ(shown, game->getWord()->getChars()) << "the keys stand in reading order";
        if (w == 1) {
            ASSERT_TRUE(tapKey(expected()));
            // One step for the tap and two from the start bonus make combo 3, which is worth 300
            // points.
            EXPECT_EQ(game->getCombo(), 3);
            EXPECT_EQ(game->getScore(), 300u);
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            EXPECT_EQ(keyboard()->getPointsPopup(0)->getPosition(), eng::Point(win.width / 2, win.height / 3));
        }
        // On the first word this continues after the character typed above: waitForKeys() skips
        // keys that are no longer ready, and expected() goes on from the current position.
        ASSERT_TRUE(typeWord()) << game->getCurWord() << " at " << player()->getCurCharIdx();
    }
    EXPECT_EQ(game->getOrderedWordsLeft(), 0);
}

TEST_F(TypingTest, TheBonusKeyOfTheSixthWordScoresEveryKeyWithoutRaisingTheCombo) {
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    // Finishing the fifth word serves the sixth, the first bonus word of the schedule.
    for (int w = 0; w < 5; ++w) ASSERT_TRUE(typeWord()) << w;
    ASSERT_TRUE(waitForKeys());
    ASSERT_EQ(game->getWordsServed(), 6);
    // The bonus key is the one carrying the word's first character, so the lead is both the
    // expected tap and the bonus tap.
    const std::string lead = game->getWord()->getChar(0);
    TPKeyLayer* bonusKey = keyboard()->getKeyLayer(lead);
    ASSERT_TRUE(bonusKey->isBonus());
    // The rainbow stands 100 above the bonus key's holder.
    ASSERT_TRUE(keyboard()->getRainbow()->isVisible());
    EXPECT_EQ(keyboard()->getRainbow()->getPosition(), bonusKey->getParent()->getPosition() + eng::Point(0, 100));

    // Combo, gauge, level, score and length are all saved before the tap, which finishes this word
    // and brings up the next.
    const int combo = game->getCombo();
    const float gauge = game->getFeverGauge();
    const int level = game->getFeverLevel();
    const unsigned before = game->getScore();
    const int length = static_cast<int>(game->getWord()->getLength());
    ASSERT_TRUE(tapKey(lead));
    // A key is worth 100 per combo step, capped at 3000 from combo 30. A combo of 17 gives 1700 a
    // key, so 6800 for a four-letter word before the fever multiplier.
    const int points = combo <= 30 ? combo * 100 : 3000;
    EXPECT_EQ(game->getScore() - before, static_cast<unsigned>(game->getMagPoint(level) * points * length));
    // The whole word is scored at the standing combo; neither combo nor gauge gains from its keys.
    EXPECT_EQ(game->getCombo(), combo);
    EXPECT_FLOAT_EQ(game->getFeverGauge(), gauge);
    EXPECT_FALSE(keyboard()->getRainbow()->isVisible());
    EXPECT_FALSE(dog()->isQuestion());
}

TEST_F(TypingTest, TheDogCentresTheWordAndGatesTapsOnlyAfterAFinish) {
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    TPDogLayer* d = dog();
    // The board is set directly, apart from the round's own word, so that the cell positions can
    // be checked for chosen lengths.
    d->setWord("house");
    // Cells stand 56 apart around 0, so five letters run from -112 to 112.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(d->getCell(i)->getPositionX(), -112.0f + 56 * i) << i;
    d->setWord("cat");
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(d->getCell(i)->getPositionX(), -56.0f + 56 * i) << i;
    EXPECT_EQ(d->getCell(3)->getChar(), "");
    // Cell 3 keeps the place \"house\" gave it, -112 + 3 * 56 = 56, the same spot as the last
    // letter of \"cat\". It must therefore be empty, or two letters would overlap.
    EXPECT_FLOAT_EQ(d->getCell(3)->getPositionX(), 56.0f) << "a later cell is emptied in place";
    EXPECT_FLOAT_EQ(d->getCell(4)->getPositionX(), 112.0f);
    d->setWord("abcdefg");
    EXPECT_EQ(d->getCell(4)->getChar(), "e");
    // Seven letters are centred by their full length, -(7 - 1) * 28 = -168, yet the board has five
    // cells, so \"f\" and \"g\" are not shown.
    EXPECT_FLOAT_EQ(d->getCell(0)->getPositionX(), -168.0f) << "shifted left of centre";
    d->updateWord(0);

    // A finished word: no asking for 0.2 s, then the new word.
    ASSERT_TRUE(typeWord());
    EXPECT_FALSE(d->isQuestion());
    // At sixty frames a second 0.2 s is twelve frames: nine are still inside the pause, and the
    // four more below pass its end.
    eng::test::stepFrames(9, kDt);
    EXPECT_FALSE(d->isQuestion());
    eng::test::stepFrames(4, kDt);
    EXPECT_TRUE(d->isQuestion());
    std::string shown;
    // Empty cells add nothing to the text, so a word shorter than the board still compares equal.
    for (int i = 0; i < 5; ++i) shown += d->getCell(i)->getChar();
    EXPECT_EQ(shown, word());

    // A miss keeps the dog asking.
    ASSERT_TRUE(waitForKeys());
    ASSERT_TRUE(tapKey(wrongKey()));
    // Checked without stepping a frame: the replacement after a miss comes without the pause that
    // follows a finished word.
    EXPECT_TRUE(d->isQuestion());
}

TEST_F(TypingTest, KeyboardLayoutsAndTheBonusFlagOfAHiddenSlot) {
    struct Case {
        int count;
        bool slots[5];
    };
    // Three keys leave out slots 1 and 3, four leave out the middle one, five use them all. Two
    // keys have no layout, so no slot is used.
    for (const Case& c : {Case{3, {true, false, true, false, true}}, Case{4, {true, true, false, true, true}},
                          Case{5, {true, true, true, true, true}}, Case{2, {false, false, false, false, false}}})
        for (int s = 0; s < 5; ++s) EXPECT_EQ(TPKeyboardLayer::usesSlot(c.count, s), c.slots[s]) << c.count << " " << s;

    ASSERT_NE(startPlay(), nullptr);
    TPKeyboardLayer* k = keyboard();
    // The characters land in slots 0, 2 and 4, which puts \"b\" in slot 2 with slot 1 hidden
    // beside it.
    k->setKeys({"a", "b", "c"}, "b");
    EXPECT_TRUE(k->getKey(1)->isBonus()) << "the hidden slot takes the next used slot's flag";
    EXPECT_TRUE(k->getKey(2)->isBonus());
    EXPECT_FALSE(k->getKey(3)->isVisible());
    // The lookup must give the visible key, although the hidden slot before it carries the bonus
    // flag too.
    EXPECT_EQ(k->getKeyLayer("b"), k->getKey(2));
    k->setKeys({"a", "b", "a", "c"}, "");
    // With four keys the two \"a\" stand in slots 0 and 3.
    EXPECT_EQ(k->getKeyLayer("a"), k->getKey(0)) << "the lower slot of two equal keys";
    k->setKeys({"a", "b"}, "");
    // The refused call leaves the four keys of the call before in place.
    EXPECT_EQ(k->getKeyCount(), 4) << "a count without a layout is refused";
    k->reset(5);
    for (int s = 0; s < 5; ++s) EXPECT_FALSE(k->getKey(s)->isBonus()) << "\"X\" is no key's text";
}

TEST_F(TypingTest, HyperFeverEndsAtItsFirstDecreaseStep) {
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    // Forty words are an upper bound that keeps the loop finite; the assertion after it checks
    // that level 3 was really reached.
    for (int w = 0; w < 40 && game->getFeverLevel() < 3; ++w) ASSERT_TRUE(typeWord()) << w;
    ASSERT_EQ(game->getFeverLevel(), 3);
    const float wait = game->getFeverDecreaseTime();
    // The wait is the level's fever time plus one second; the tolerance allows for time already
    // run off since the last tap.
    EXPECT_NEAR(wait, game->getBalance().fever_time[3] + 1.0f, 0.2f);
    // Two frames beyond the wait get past the rounding down to whole frames. No key is touched
    // meanwhile, so nothing refills the gauge.
    eng::test::stepFrames(static_cast<int>(wait * 60) + 2, kDt);
    // Level 3 falls straight to 0, not by way of level 2.
    EXPECT_EQ(game->getFeverLevel(), 0);
    EXPECT_FLOAT_EQ(game->getFeverGauge(), 0);
}

TEST_F(TypingTest, AListWithoutWordsGivesARoundWithoutKeysThatEndsWithZero) {
    // The one entry has no characters and is left out, so the list is empty. The table has to be
    // swapped before startPlay(), as the round reads the list.
    useWords("{\"pattern\": [{\"word\": []}]}");
    TPGameMain* game = startPlay();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getWord(), nullptr);
    EXPECT_EQ(game->getCurWord(), "");
    // No key ever gets ready without a word, so the clock alone must end the round. The stepping
    // has a frame limit, which is why the state is checked afterwards.
    runOut();
    EXPECT_EQ(game->getState(), TPGameMain::kTimeUp);
    EXPECT_EQ(game->getScore(), 0u);
}

// The entry builds what its frame shows: the first word's three keys and one blank cell on the
// dog's board. The hidden slots' keys, the other cells, the pop-ups and effects follow behind
// the ready screen, a few a frame (the pop-ups and effects in their old order among the
// keyboard's children), or at once when a word asks for them; the sounds are looked up two
// frames after the entry.
TEST_F(TypingTest, WhatTheEntryDoesNotShowIsMadeBehindTheReadyScreen) {
    // startPlay() is not used here because it steps on into play, when everything has already been
    // made.
    eng::Director::getInstance()->runWithScene(TPGameScene::create());
    eng::test::stepFrames(1, kDt);
    TPKeyboardLayer* k = keyboard();
    ASSERT_NE(k, nullptr);
    for (int s = 0; s < TPKeyboardLayer::kSlots; ++s)
        EXPECT_EQ(k->getKey(s) != nullptr, TPKeyboardLayer::usesSlot(3, s)) << "only the first word's keys, slot " << s;
    ASSERT_NE(dog(), nullptr);
    EXPECT_EQ(dog()->getCellsMade(), 1) << "the one blank cell the board shows";
    EXPECT_EQ(k->getEffectsMade(), 0) << "the entry frame made the effects";
    KPGameLayer* shell = g_tpGameMain->GetGameLayer();
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->AreSoundsMade()) << "the entry frame looked the sounds up";
    EXPECT_EQ(k->getRainbow(), nullptr);
    // A word before the fill's end makes the keys and cells it needs at once.
    k->setKeys({"a", "b", "c", "d"}, "");
    // Four characters need slots 1 and 3, and making those completes the set.
    EXPECT_TRUE(k->areKeysMade());
    for (int s = 0; s < TPKeyboardLayer::kSlots; ++s)
        EXPECT_EQ(k->getKey(s)->isVisible(), TPKeyboardLayer::usesSlot(4, s)) << s;
    EXPECT_EQ(k->getKeyLayer("b"), k->getKey(1));
    dog()->setWord("abcde");
    // The board had one cell; a five-letter word makes the remaining ones in the same call.
    EXPECT_EQ(dog()->getCellsMade(), TPDogLayer::kCells);
    for (int i = 0; i < TPDogLayer::kCells; ++i) {
        ASSERT_NE(dog()->getCell(i), nullptr) << i;
        EXPECT_EQ(dog()->getCell(i)->getChar(), std::string(1, static_cast<char>('a' + i)));
    }
    EXPECT_LT(dog()->getCell(0)->getPositionX(), dog()->getCell(4)->getPositionX());
    k->showBonusItem(eng::Point(10, 20));
    EXPECT_EQ(k->getEffectsMade(), TPKeyboardLayer::kEffectItems) << "a first use makes what is left";
    ASSERT_NE(k->getRainbow(), nullptr);
    EXPECT_TRUE(k->getRainbow()->isVisible());
    // Pop-up then clear effect per slot, the rainbow effects, the rainbow last.
    std::vector<eng::Node*> order;
    // The children form the outer loop, so the list keeps their order on the keyboard; children
    // that are neither pop-up nor clear effect are passed over.
    for (eng::Node* child : k->getChildren())
        for (int s = 0; s < TPKeyboardLayer::kSlots; ++s)
            if (child == k->getPointsPopup(s) || child == k->getClearEffect(s)) order.push_back(child);
    // The count must hold before the pairs below are read by index.
    ASSERT_EQ(order.size(), 2u * TPKeyboardLayer::kSlots);
    for (int s = 0; s < TPKeyboardLayer::kSlots; ++s) {
        EXPECT_EQ(order[2 * s], k->getPointsPopup(s)) << s;
        EXPECT_EQ(order[2 * s + 1], k->getClearEffect(s)) << s;
    }
    EXPECT_EQ(k->getChildren().back(), k->getRainbow());

    // The scene above was filled early by direct calls. startPlay() runs a new one, where the work
    // has to be finished behind the ready screen.
    eng::Director::getInstance()->replaceScene(TPGameScene::create());
    ASSERT_NE(startPlay(), nullptr);
    EXPECT_EQ(keyboard()->getEffectsMade(), TPKeyboardLayer::kEffectItems) << "made before play";
    EXPECT_TRUE(keyboard()->areKeysMade());
    EXPECT_EQ(dog()->getCellsMade(), TPDogLayer::kCells);
    for (int i = 1; i < TPDogLayer::kCells; ++i)
        EXPECT_EQ(dog()->getCell(i)->getParent(), dog()->getCell(0)->getParent()) << "on the board, " << i;
    EXPECT_TRUE(g_tpGameMain->GetGameLayer()->AreSoundsMade());
    EXPECT_GE(played("E_READY"), 1) << "the ready sound played from the table looked up behind the offer";
}
