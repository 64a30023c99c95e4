// The picture quiz round: the running pictures and their repeats, the keys, right and wrong
// answers with the cheer and the double bonus, the three forms of the miss, the speed levels and
// the trees' looks, the start bonus, time-up and bought time.
#include "tests/picture/PictureFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/picture/PPCover.h"
#include "Classes/games/picture/PPKey.h"
#include "Classes/games/picture/PPKeyboard.h"
#include "Classes/games/picture/PPObject.h"

#include "engine/label/LabelProtocol.h"
#include "engine/sprites/Sprite.h"

#include <cmath>
#include <string>

namespace {
using namespace pptest;

// Drives the picture quiz from outside: a test enters the round, presses keys found through the
// quiz's own answer flags, steps the frame clock and reads back score, sounds, fever, speed and
// tree looks. The answerRight helper leaves the following quiz on show, so calls to it can be
// chained. Items and replacement tables must be in place before enter(), which sets the round up
// from them. Sound checks look at what was played since the last clearSounds(), and tree looks are
// read as the name of the running sequence.
std::string treeLook(PPGameLayer* game, int tree) {
    const sCCBINode& node = game->getCover()->getTree(tree);
    return node.animationManager ? node.animationManager->getRunningSequenceName() : "";
}

// Later tests count from these start values. The unit begins at 100 and grows by 100 with a right
// answer, and the repeat timer of 5.5 s is the 1.5 s hint delay plus a 4 s run at speed level 0.
TEST_F(PPTest, TheRoundEntersWithTheFilesTuningAndShowsAOnePictureQuiz) {
    PPGameLayer* game = enter();
    ASSERT_TRUE(game->isPlaying());
    EXPECT_EQ(game->getScoreUnit(), 100u);
    EXPECT_EQ(game->getBonusUnit(), 500) << "the balance row's first bonus value";
    EXPECT_FLOAT_EQ(game->getPictureSpeed()[2], 2.5f);
    EXPECT_FLOAT_EQ(game->getHintDelay(), 1.5f);
    EXPECT_TRUE(eng::Director::getInstance()->isMultiTouch());
    ASSERT_TRUE(game->isQuizShown());
    EXPECT_EQ(game->getAnswerCount(), 1) << "no fever, no item: one picture";
    ASSERT_EQ(game->getObjects().size(), 1u);
    EXPECT_NEAR(game->getRepeatTimer(), 5.5f, 0.05f) << "the hint delay and the run at level 0";
    ASSERT_NE(game->getKeyboard(), nullptr);
    // The keys are named for a scripted player only when the host asks, never by the round.
    EXPECT_EQ(eng::test::namedNodes(game, {"pp_answer", "pp_wrong", "pp_key", "pp_running"}), 0);
    ASSERT_TRUE(eng::test::askHostAim());
    EXPECT_EQ(game->getObjects()[0]->getName(), "pp_running");
    for (int k = 0; k < 3; ++k) {
        PPKey* key = game->getKeyboard()->getKey(k);
        ASSERT_TRUE(key && key->getImage());
        EXPECT_EQ(key->getImage()->getName(), game->getQuiz().keys[k].answer ? "pp_answer" : "pp_wrong");
    }
}

TEST_F(PPTest, PicturesRunTheRouteAtTheLevelsSpeedAndRunBackAfterTheHint) {
    PPGameLayer* game = enter();
    PPObject* picture = game->getObjects().at(0);
    const float start = picture->getDistance();
    seconds(1.0f);
    EXPECT_NEAR(picture->getDistance() - start, 150, 4) << "600 pixels in 4 s";
    EXPECT_NEAR(picture->getPosition().y, 400, 1e-3);
    // 4.5 s have now passed: the 4 s run is over but the 1.5 s hint delay is not, so the picture
    // waits at 600 with its direction unchanged.
    seconds(3.5f);
    EXPECT_FLOAT_EQ(picture->getDistance(), 600) << "it rests at the route's end";
    EXPECT_NEAR(picture->getPosition().x, 600, 1e-3);
    EXPECT_FALSE(game->isReverse());
    const float spin = picture->getRotateSpeed();
    clearSounds();
    seconds(1.05f);   // 5.5 s after the start
    EXPECT_TRUE(game->isReverse());
    EXPECT_EQ(count(effects(), "BUSH"), 1);
    EXPECT_EQ(treeLook(game, 1), "bg01_nor_move") << "the right tree shakes for a run back";
    EXPECT_EQ(picture->getRotateSpeed(), -spin) << "it turns the other way";
    seconds(1.0f);
    EXPECT_LT(picture->getPosition().x, 600) << "and runs back from the end";

    // Distance keeps growing on the way back, and the reverse flag turns it into a position nearer
    // the start. Level 3 covers 300 pixels a second, so six frames, 0.1 s, add 30 pixels to a run
    // already under way.
    game->setSpeedLevel(3);
    const float before = picture->getDistance();
    step(6);
    EXPECT_NEAR(picture->getDistance() - before, 300 * 0.1f, 1) << "the speed is read every frame";
}

TEST_F(PPTest, ASpinningPictureTurnsAQuarterIn025Seconds) {
    PPGameLayer* game = enter();
    PPObject* object = PPObject::create();
    game->addChild(object, 1);
    // 360 is the spin in degrees a second: 15 updates of 1/60 s make 0.25 s, hence 90 degrees. The
    // object is updated by hand while the scene stands still, so no frame of the round adds to the
    // angle.
    object->setAppear(game->quizMgr().getPicture(1), 360, 0);
    for (int i = 0; i < 15; ++i) object->update(1.0f / 60);
    ASSERT_NE(object->getImage(), nullptr);
    EXPECT_NEAR(object->getImage()->getRotation(), 90, 1e-2);
    object->flipRotate();
    for (int i = 0; i < 15; ++i) object->update(1.0f / 60);
    EXPECT_NEAR(object->getImage()->getRotation(), 0, 1e-2);
}

TEST_F(PPTest, AKeyIsTheFirstRectangleThatHoldsTheTouchStrictly) {
    // Neighbouring values bracket the edges: y 56 misses and 57 hits, 221 hits and 222 misses, x
    // 461 hits and 462 misses. The result -1 means no key, which also covers the gap at 313.5
    // between the second and third keys.
    struct Case {
        float x, y;
        int key;
    } cases[] = {{166, 100, 0}, {19, 100, -1}, {100, 56, -1}, {100, 57, 0}, {166.5f, 221, 0},
                 {168, 100, 1}, {313.5f, 100, -1}, {400, 100, 2}, {461, 221, 2}, {462, 100, -1}, {240, 222, -1}};
    for (const Case& c : cases) EXPECT_EQ(PPGameLayer::keyAt(eng::Point(c.x, c.y)), c.key) << c.x << "," << c.y;
}

TEST_F(PPTest, ARightAnswerScoresCheersEveryThirdAndASecondPressDoesNothing) {
    PPGameLayer* game = enter();
    clearSounds();
    const int right = keyWith(true);
    press(right);
    EXPECT_EQ(game->getScore(), 100u);
    EXPECT_FALSE(game->isQuizShown());
    EXPECT_EQ(effects(), (std::vector<std::string>{"E_WORD_WORDOUT", "Match_01"}));
    ASSERT_NE(game->getScoreFont(right), nullptr);
    EXPECT_TRUE(game->getScoreFont(right)->isVisible());
    EXPECT_TRUE(game->getRightAnswer().node->isVisible());
    // The cheer counter runs down from 3: one right answer leaves 2, and the third plays the cheer
    // and loads 3 again.
    EXPECT_EQ(game->getCheerCount(), 2);
    press(right);
    EXPECT_EQ(game->getScore(), 100u) << "no quiz shown: the key is dead";
    nextQuiz();
    EXPECT_NEAR(game->getRepeatTimer(), 5.5f, 0.05f);
    answerRight();
    clearSounds();
    answerRight();
    EXPECT_EQ(count(effects(), "good"), 1) << "the third right answer cheers";
    EXPECT_EQ(game->getCheerCount(), 3);
}

TEST_F(PPTest, ATwoPictureQuizFromItsFirstAnswerToTheNextQuiz) {
    g_Account.addItemEffectList(PPGameLayer::kItemEffect);
    PPGameLayer* game = enter();
    ASSERT_TRUE(game->hasGameItem());
    ASSERT_EQ(game->getAnswerCount(), 2) << "the item's first quiz runs two pictures";
    ASSERT_EQ(game->getObjects().size(), 2u);
    EXPECT_FLOAT_EQ(game->getObjects()[1]->getDistance() - game->getObjects()[0]->getDistance(), -100);
    const int first = keyWith(true);
    const int second = keyWith(true, first + 1);
    ASSERT_GE(second, 0);
    // The index is taken before the press because running objects are matched to the answered key
    // by picture index, not by their place in the list.
    const int firstIndex = game->getQuiz().keys[first].picture->index;
    clearSounds();
    press(first);
    EXPECT_EQ(game->getScore(), 100u);
    EXPECT_TRUE(game->isQuizShown()) << "one picture still runs";
    for (PPObject* o : game->getObjects()) EXPECT_EQ(o->isVisible(), o->getIndex() != firstIndex);
    press(first);
    EXPECT_EQ(game->getScore(), 100u) << "a key pressed twice in a quiz does nothing";
    EXPECT_EQ(effects(), std::vector<std::string>{"Match_01"});
    clearSounds();
    press(second);
    // 100 came from the first answer, 200 follow because that answer raised the unit, and 500 are
    // the bonus for finding both: 800 in all.
    EXPECT_EQ(game->getScore(), 100u + 200 + 500) << "the grown unit plus the bonus unit";
    EXPECT_EQ(effects(), (std::vector<std::string>{"V_BONUS", "E_WORD_WORDOUT", "Match_01"}));
    EXPECT_TRUE(game->getDoubleBonus().node->isVisible());
    auto* label = dynamic_cast<eng::LabelProtocol*>(game->getDoubleBonusLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "500");
    EXPECT_TRUE(game->getObjects().empty());
    // The two waits bracket the delay between quizzes: nothing is shown after 0.45 s, and the next
    // quiz stands by 0.55 s.
    seconds(0.45f);
    EXPECT_FALSE(game->isQuizShown());
    seconds(0.1f);
    ASSERT_TRUE(game->isQuizShown()) << "the next quiz after the quiz delay";
    EXPECT_EQ(game->getAnswerCount(), 1) << "with the item and no fever, chance 0 keeps the next ones single";
}

TEST_F(PPTest, TheThreeFormsOfTheMiss) {
    g_Account.addItemEffectList(3);   // one shield
    PPGameLayer* game = enter();
    ASSERT_EQ(game->getShieldCount(), 1);
    // Before any progress: the miss sound alone, no shield taken.
    clearSounds();
    // With no right answer behind it, a miss has no progress to take away, so the shield is kept
    // for later.
    press(keyWith(false));
    EXPECT_FALSE(game->isQuizShown()) << "a wrong answer ends the quiz";
    EXPECT_EQ(game->getShieldCount(), 1);
    EXPECT_EQ(count(effects(), "E_MISS"), 1);
    nextQuiz();
    // Three right answers: fever and the first speed level; then the shield takes a miss.
    for (int i = 0; i < 3; ++i) answerRight();
    EXPECT_EQ(game->getFeverState(), 0);
    EXPECT_EQ(game->getSpeedLevel(), 1);
    // Tree 0 has already moved on to the shake for the next quiz's run, which answerRight waited
    // for. The level-up look can still be read on tree 1, as the level test below does.
    EXPECT_EQ(treeLook(game, 0), "bg01_fever_move") << "the run's shake in the fever look";
    clearSounds();
    // The shield is spent in place of the progress: the quiz still ends, but the miss sound stays
    // off and speed, fever and the unit of 400 (100 plus three right answers) survive.
    press(keyWith(false));
    EXPECT_EQ(game->getShieldCount(), 0);
    EXPECT_EQ(count(effects(), "E_MISS"), 0);
    EXPECT_EQ(game->getSpeedLevel(), 1);
    EXPECT_EQ(game->getFeverState(), 0);
    EXPECT_EQ(game->getScoreUnit(), 400u);
    nextQuiz();
    // No shield left: speed, fever and unit start over.
    clearSounds();
    press(keyWith(false));
    EXPECT_EQ(game->getSpeedLevel(), 0);
    EXPECT_EQ(game->getFeverState(), -1);
    EXPECT_EQ(game->getComboCount(), 0);
    EXPECT_EQ(game->getScoreUnit(), 100u);
    EXPECT_EQ(count(effects(), "E_MISS"), 1);
    EXPECT_EQ(treeLook(game, 0), "bg01_back_fever");
}

TEST_F(PPTest, EachLevelChangeRaisesTheSpeedAndAFeverRunningOutKeepsIt) {
    PPGameLayer* game = enter();
    // Three right answers make one step: 3, 6 and 9 of them give fever states 0, 1 and 2 with
    // speed levels 1, 2 and 3. State -1 means no fever.
    for (int i = 0; i < 3; ++i) answerRight();
    EXPECT_EQ(game->getFeverState(), 0);
    EXPECT_EQ(treeLook(game, 1), "bg01_fever_up");
    for (int i = 0; i < 3; ++i) answerRight();
    EXPECT_EQ(game->getFeverState(), 1);
    EXPECT_EQ(game->getSpeedLevel(), 2);
    EXPECT_EQ(treeLook(game, 1), "bg01_sfever_up");
    for (int i = 0; i < 3; ++i) answerRight();
    EXPECT_EQ(game->getFeverState(), 2);
    EXPECT_EQ(game->getSpeedLevel(), 3);
    EXPECT_EQ(treeLook(game, 1), "bg01_sfever_up") << "hyper fever keeps the super look";
    EXPECT_EQ(game->getAnswerCount(), 2) << "double chance 100 in hyper fever";
    // No key is pressed, so the fever runs out by itself. The cap of 400 frames, about 6.7 s,
    // makes a fever that stays on fail instead of hanging. The loop stops on the frame of the
    // change, before a later shake can replace the looks read below.
    for (int i = 0; i < 400 && game->getFeverState() != -1; ++i) step();
    EXPECT_EQ(game->getFeverState(), -1);
    EXPECT_EQ(game->getSpeedLevel(), 3) << "only a miss takes the speed back";
    EXPECT_EQ(treeLook(game, 0), "bg01_back_sfever");
    EXPECT_EQ(treeLook(game, 1), "bg01_back_sfever");
}

TEST_F(PPTest, TheStartBonusSetsTheUnitAndMarksTheFirstPopUp) {
    g_Account.addItemEffectList(4);   // start zunk 3
    PPGameLayer* game = enter();
    EXPECT_EQ(game->getScoreUnit(), 300u);
    EXPECT_TRUE(game->isBonusPending());
    clearSounds();
    answerRight();
    EXPECT_EQ(game->getScore(), 300u);
    EXPECT_FALSE(game->isBonusPending());
    EXPECT_EQ(played("E_ITEM_POINT"), 1);
    answerRight();
    // The sounds were not cleared in between, so a count still at 1 means that the second answer
    // added none.
    EXPECT_EQ(played("E_ITEM_POINT"), 1) << "only the first answer shows the bonus";
}

TEST_F(PPTest, TimeUpClearsTheQuizAndEndsTheRoundWithItsScore) {
    PPGameLayer* game = enter();
    answerRight();
    ASSERT_TRUE(game->isQuizShown());
    seconds(61);
    EXPECT_TRUE(game->isRoundOver());
    EXPECT_FALSE(game->isQuizShown());
    EXPECT_TRUE(game->getObjects().empty());
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 18);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 100u);
    ASSERT_TRUE(eng::test::askHostAim());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(game->getKeyboard()->getKey(k)->getImage()->getName(), "pp_key");
}

TEST_F(PPTest, BoughtTimeResumesInTheExtendedLevelWithTheBannersAndANewQuiz) {
    PPGameLayer* game = enter();
    answerRight();
    // One right answer is too few for a speed step, so level 2 is set by hand to give the purchase
    // something it must preserve.
    game->setSpeedLevel(2);
    seconds(61);
    ASSERT_TRUE(game->isRoundOver());
    // The purchase puts the round straight into the top fever state, but the quiz waits behind the
    // banners, hence the check for none and then up to 200 frames of stepping.
    game->onTimePurchased();
    EXPECT_EQ(game->getFeverState(), 2);
    EXPECT_FALSE(game->isQuizShown());
    for (int i = 0; i < 200 && !game->isQuizShown(); ++i) step();
    EXPECT_TRUE(game->isPlaying());
    EXPECT_TRUE(game->isQuizShown());
    EXPECT_EQ(game->getSpeedLevel(), 2) << "the speed stays";
    EXPECT_EQ(game->getScoreUnit(), 200u);
}

TEST_F(PPTest, TheTreesLooks) {
    PPGameLayer* game = enter();
    PPCover* cover = game->getCover();
    // The levels passed here run one above getFeverState(): 2 gives the look that state 1 has in a
    // round, and 3 stands for hyper fever, which is state 2.
    cover->setAnimation(2);
    cover->setAnimation(3);
    EXPECT_EQ(treeLook(game, 0), "bg01_sfever_up") << "entering hyper fever runs nothing";
    cover->resetSize(2);
    EXPECT_EQ(treeLook(game, 1), "bg01_back_sfever");
    cover->resetSize(1);
    EXPECT_EQ(treeLook(game, 1), "bg01_back_sfever");
    cover->resetSize(-1);
    EXPECT_EQ(treeLook(game, 0), "bg01_nor_move");
    cover->shakeTree(1, 3);
    EXPECT_EQ(treeLook(game, 1), "bg01_sfever_move");
    EXPECT_EQ(treeLook(game, 0), "bg01_nor_move") << "a shake moves one tree";
}

TEST_F(PPTest, AKeyKeepsItsPictureForAFrameTheCacheLacks) {
    PPGameLayer* game = enter();
    PPKey* key = game->getKeyboard()->getKey(0);
    eng::SpriteFrame* before = key->getImage()->getSpriteFrame();
    ASSERT_NE(before, nullptr);
    key->setImage("no_such_picture.png");
    EXPECT_EQ(key->getImage()->getSpriteFrame(), before);
}

TEST_F(PPTest, ATableWithNothingToAskRunsTheRoundToTimeUpWithoutAQuiz) {
    // The table has to be in the archive before enter() loads it. Its group asks for shape 0 while
    // the picture list is empty, so no class has the three pictures that a quiz needs.
    eng::test::openArchive({{"gamedata/picturezunk.json", R"({"picture": [], "group": [{"fever": 0, "shape": [0]}],
        "picture_speed": [4, 3, 2.5, 2], "quiz_delay": 0.5})"}});
    PPGameLayer* game = enter();
    ASSERT_TRUE(game->isPlaying());
    EXPECT_FALSE(game->isQuizShown());
    press(0);
    seconds(61);
    EXPECT_TRUE(game->isRoundOver());
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 0u);
}

} // namespace

// The entry frame looks no sound up: the sounds follow two frames after it, behind the item
// offer; a sound asked for before that looks them up first and plays.
TEST_F(PPTest, TheSoundsAreLookedUpBehindTheItemOfferOrAtTheFirstSound) {
    // Each pass builds a fresh scene, because a round whose sounds are already looked up could not
    // show the other way of getting there.
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "a sound before the lookup" : "the lookup's own frame");
        eng::safeRelease(m_scene);
        m_scene = PPGameScene::create();
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        step();
        EXPECT_FALSE(game()->isSoundMade()) << "the entry frame looked the sounds up";
        if (early) {
            clearSounds();
            game()->playSFX(PPGameLayer::kSndMiss, 1);
            EXPECT_TRUE(game()->isSoundMade());
            EXPECT_EQ(count(effects(), "E_MISS"), 1);
        } else {
            step(3);
            EXPECT_TRUE(game()->isSoundMade());
        }
    }
}

// The keys' touch and clear effects are not made in the entry frame: they follow two a frame
// behind the ready screen, each on its key's holder after the key, all by play; a press before
// that makes the rest at once.
TEST_F(PPTest, TheKeysEffectsAreMadeBehindTheReadyScreenOrAtTheFirstPress) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "a press before the fill's end" : "the fill's own frames");
        eng::safeRelease(m_scene);
        m_scene = PPGameScene::create();
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        step();
        PPKeyboard* keys = game()->getKeyboard();
        ASSERT_NE(keys, nullptr);
        // Up to two are allowed, one frame's share of the fill, since the first pair may fall into
        // this very step.
        const int atEntry = keys->effectsMade();
        EXPECT_LE(atEntry, 2) << "the entry frame made the keys' effects";
        if (early) {
            // Touching key 1 needs one effect, yet the count must jump to the full number: the
            // press finishes the fill for the keys that were not touched as well.
            keys->setTouch(1, true);
            EXPECT_EQ(keys->effectsMade(), PPKeyboard::kEffects);
            EXPECT_TRUE(keys->getTouchEffect(1).node && keys->getTouchEffect(1).node->isVisible());
            continue;
        }
        step();
        EXPECT_GT(keys->effectsMade(), atEntry);
        for (int i = 0; i < 400 && !game()->isPlaying(); ++i) step();
        ASSERT_TRUE(game()->isPlaying());
        for (int k = 0; k < PPKeyboard::kKeys; ++k) {
            SCOPED_TRACE(k);
            // The order matters: the key comes first, so its touch and clear effects lie over it.
            // A count of exactly three also rules out an effect made twice by the fill.
            const std::vector<eng::Node*>& onHolder = keys->getHolder(k)->getChildren();
            ASSERT_EQ(onHolder.size(), 3u);
            EXPECT_EQ(onHolder[0], keys->getKey(k));
            EXPECT_EQ(onHolder[1], keys->getTouchEffect(k).node);
            EXPECT_EQ(onHolder[2], keys->getClearEffect(k).node);
            EXPECT_FALSE(onHolder[1]->isVisible());
        }
    }
}
