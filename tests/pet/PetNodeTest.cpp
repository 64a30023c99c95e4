// The pet node and the widget fillers, on the shipped pet script and scene files: which file and
// part images a pet is drawn with, its timelines, and what each filler changes (and leaves alone).
#include "PetFixture.h"

#include "Classes/pet/cPet.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/sprites/Sprite.h"

using namespace pettest;

namespace {

std::string partFrame(cPet* pet, int tag) {
    auto* sprite = pet->getRoot() ? dynamic_cast<eng::Sprite*>(pet->getRoot()->findDescendantByTag(tag)) : nullptr;
    return sprite ? sprite->getDisplayFrameName() : std::string("<none>");
}

std::string running(cPet* pet) {
    const char* name = pet->getAnimationManager() ? pet->getAnimationManager()->getRunningSequenceName() : nullptr;
    return name ? name : "";
}

// Frames the lobby's sheets would bring: the grade stars and backgrounds and two small pictures.
void addLobbyFrames() {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (const char* name : {"lb_petstar01.png", "lb_petstar02.png", "lb_petstar03.png", "lb_petstar04.png",
                             "lb_gotcha08.png", "lb_gotcha20.png", "lb_gotcha21.png", "lb_gotcha29.png",
                             "mini_pet_005.png", "blank.png"})
        cache->addSpriteFrame(eng::SpriteFrame::create("lb.png", eng::Rect(0, 0, 10, 10)), name);
}

eng::Sprite* blankSprite() { return eng::Sprite::createWithSpriteFrameName("blank.png"); }

} // namespace

class PetNodeTest : public PetTest {
protected:
    void SetUp() override {
        PetTest::SetUp();
        ASSERT_TRUE(g_petdata.load(repoScript()));
        addLobbyFrames();
    }
};

TEST_F(PetNodeTest, APetIsDrawnWithItsSceneFileAndPartImages) {
    const struct {
        int pet;
        const char* file;
        const char* head;   // the head part shown
    } kCases[] = {
        {2, "pet_ccb/pet_default.ccbi", "pet002_head.png"},
        {11, "pet_ccb/pet_float.ccbi", "pet011_head.png"},
        {1, "pet_ccb/pet_default.ccbi", "pet001_head.png"},     // the default sheet pet: the file's own images
        {13, "pet_ccb/pet_default.ccbi", "pet001_head.png"},    // beyond the last bound: the file's own images
        {99, "pet_ccb/pet_default.ccbi", "pet001_head.png"},    // not in the catalogue: still drawn
    };
    for (const auto& c : kCases) {
        cPet* pet = cPet::load(c.pet, false);
        ASSERT_NE(pet->getRoot(), nullptr) << c.pet;
        EXPECT_STREQ(g_petdata.getPetccbi(c.pet), c.file);
        EXPECT_EQ(pet->getRoot()->getParent(), pet);
        EXPECT_EQ(partFrame(pet, cPet::kTagHead), c.head) << c.pet;
        EXPECT_EQ(running(pet), "") << c.pet;   // no timeline without playIdle
    }
    cPet* pet = cPet::load(7, true);
    EXPECT_EQ(partFrame(pet, cPet::kTagLeftHand), "pet007_lhand.png");
    EXPECT_EQ(partFrame(pet, cPet::kTagRightHand), "pet007_rhand.png");
    EXPECT_EQ(partFrame(pet, cPet::kTagBody), "pet007_body.png");
    EXPECT_EQ(running(pet), "idle_A");

    // Loading again replaces the scene: one root, the new pet's parts.
    pet->loadccbi(3, false);
    EXPECT_EQ(pet->getChildrenCount(), 1u);
    EXPECT_EQ(partFrame(pet, cPet::kTagHead), "pet003_head.png");
}

TEST_F(PetNodeTest, OnlyAnimationsZeroToThreePlay) {
    cPet* pet = cPet::load(2, false);
    const char* const kNames[4] = {"idle_A", "appear", "disappear", "idle_B"};
    for (int i = 0; i < 4; ++i) {
        pet->setAni(i);
        EXPECT_EQ(running(pet), kNames[i]);
    }
    for (int bad : {-1, 4, 99}) {
        pet->setAni(bad);
        EXPECT_EQ(running(pet), "idle_B") << bad;
    }
    // A pet without a scene file takes every call without effect.
    g_petdata.load(R"({"DefaultCCB": "pet_ccb/none.ccbi"})");
    cPet* empty = cPet::load(2, true);
    EXPECT_EQ(empty->getRoot(), nullptr);
    empty->setAni(0);
    empty->changeParts(2);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(PetNodeTest, TheOwnedPetFillerSetsEveryWidgetAndReplacesThePetNode) {
    own(11, 8, 120, 0, kNow);   // Panda, grade 3, level 6
    eng::LabelTTF* name = eng::LabelTTF::create("", "Helvetica", 12);
    eng::LabelTTF* name2 = eng::LabelTTF::create("", "Helvetica", 12);
    eng::LabelTTF* effect = eng::LabelTTF::create("", "Helvetica", 12);
    eng::LabelBMFont* level = eng::LabelBMFont::create("", "font/all.fnt");
    eng::Sprite* star = blankSprite();
    eng::Sprite* bg = blankSprite();
    eng::Node* holder = eng::Node::create();
    eng::Node* old = eng::Node::create();
    holder->addChild(old, 0, cPetData::kPetNodeTag);
    eng::Node* keep = eng::Node::create();
    holder->addChild(keep, 0, 5);

    const cPetData::sData* d = g_petdata.setUIData(11u, name, level, star, holder, effect, bg, true, name2);
    ASSERT_EQ(d, g_petdata.getData(8));
    EXPECT_EQ(name->getString(), "Panda");
    EXPECT_EQ(name2->getString(), "Panda");
    EXPECT_EQ(level->getString(), "6");
    EXPECT_EQ(star->getDisplayFrameName(), "lb_petstar03.png");
    EXPECT_EQ(bg->getDisplayFrameName(), "lb_gotcha21.png");
    EXPECT_EQ(effect->getString(), "Collects 530 coins every 3 hours\nCare points +5");
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    EXPECT_EQ(keep->getParent(), holder);
    auto* pet = dynamic_cast<cPet*>(holder->getChildByTag(cPetData::kPetNodeTag));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(running(pet), "idle_A");
    EXPECT_EQ(partFrame(pet, cPet::kTagHead), "pet008_head.png");

    // Null widgets are skipped.
    EXPECT_EQ(g_petdata.setUIData(11u, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr), d);

    // An unknown serial changes nothing.
    name->setString("before");
    EXPECT_EQ(g_petdata.setUIData(12u, name, level, star, holder, effect, bg, false, name2), nullptr);
    EXPECT_EQ(name->getString(), "before");
    EXPECT_EQ(holder->getChildByTag(cPetData::kPetNodeTag), pet);

    // An owned pet the catalogue lacks: the level and a new pet node, the rest as it was.
    own(13, 77, 30, 0, kNow);
    EXPECT_EQ(g_petdata.setUIData(13u, name, level, star, holder, effect, bg, false, name2), nullptr);
    EXPECT_EQ(level->getString(), "3");
    EXPECT_EQ(name->getString(), "before");
    EXPECT_EQ(star->getDisplayFrameName(), "lb_petstar03.png");
    EXPECT_EQ(effect->getString(), "");
    EXPECT_NE(holder->getChildByTag(cPetData::kPetNodeTag), pet);
    EXPECT_EQ(holder->getChildrenCount(), 2u);
}

TEST_F(PetNodeTest, TheCatalogueFillerUsesTheMaximumLevelAndMissingFramesLeaveTheSprite) {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("lb_gotcha29.png");
    eng::LabelTTF* name = eng::LabelTTF::create("", "Helvetica", 12);
    eng::LabelTTF* effect = eng::LabelTTF::create("", "Helvetica", 12);
    eng::Sprite* star = blankSprite();
    eng::Sprite* bg = blankSprite();
    eng::Node* holder = eng::Node::create();
    const cPetData::sData* d = g_petdata.setUIData(12, name, star, holder, effect, bg, false, nullptr);
    ASSERT_EQ(d, g_petdata.getData(12));
    EXPECT_EQ(name->getString(), "Unicorn");
    EXPECT_EQ(star->getDisplayFrameName(), "lb_petstar04.png");
    EXPECT_EQ(bg->getDisplayFrameName(), "blank.png");
    EXPECT_EQ(effect->getString(),
              "Collects 1200 coins every 4 hours\nFootstamps +2 per round\nRound time +7 s, 100% sparkle");
    auto* pet = dynamic_cast<cPet*>(holder->getChildByTag(cPetData::kPetNodeTag));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(running(pet), "");

    // Not in the catalogue: null, yet the pet node is replaced with the default drawing.
    EXPECT_EQ(g_petdata.setUIData(99, name, star, holder, effect, bg, false, nullptr), nullptr);
    EXPECT_NE(holder->getChildByTag(cPetData::kPetNodeTag), pet);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(name->getString(), "Unicorn");
}

TEST_F(PetNodeTest, HeadsAndSmallPictures) {
    eng::Node* holder = eng::Node::create();
    g_petdata.setPetHead(99, holder);   // not in the catalogue: untouched
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    g_petdata.setPetHead(4, holder);
    auto* pet = dynamic_cast<cPet*>(holder->getChildByTag(cPetData::kPetNodeTag));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(running(pet), "idle_B");
    g_petdata.setPetHead(5, holder);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    g_petdata.setPetHead(5, nullptr);
    cPetData::removePetFromPetNode(holder);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    cPetData::removePetFromPetNode(nullptr);

    eng::Sprite* mini = blankSprite();
    cPetData::setUIPetMinipc(5, mini);
    EXPECT_TRUE(mini->isVisible());
    EXPECT_EQ(mini->getDisplayFrameName(), "mini_pet_005.png");
    cPetData::setUIPetMinipc(0, mini);
    EXPECT_FALSE(mini->isVisible());
    mini->setVisible(true);
    cPetData::setUIPetMinipc(6, mini);   // no such frame
    EXPECT_FALSE(mini->isVisible());
    EXPECT_EQ(mini->getDisplayFrameName(), "mini_pet_005.png");
    cPetData::setUIPetMinipc(5, nullptr);
}

TEST(PetFrames, FrameNamesByGrade) {
    const struct {
        int grade;
        const char *star, *bg, *compose;
    } kCases[] = {{1, "lb_petstar01.png", "lb_gotcha08.png", "lb_gotcha03.png"},
                  {2, "lb_petstar02.png", "lb_gotcha20.png", "lb_gotcha27.png"},
                  {3, "lb_petstar03.png", "lb_gotcha21.png", "lb_gotcha28.png"},
                  {4, "lb_petstar04.png", "lb_gotcha29.png", "lb_gotcha30.png"},
                  {0, "lb_petstar01.png", "lb_gotcha08.png", "lb_gotcha03.png"},
                  {5, "lb_petstar01.png", "lb_gotcha08.png", "lb_gotcha03.png"}};
    for (const auto& c : kCases) {
        EXPECT_STREQ(cPetData::getGradeImage(c.grade), c.star) << c.grade;
        EXPECT_STREQ(cPetData::getGradeBgImage(c.grade), c.bg) << c.grade;
        EXPECT_STREQ(cPetData::getGradeBgImagePetCompose(c.grade), c.compose) << c.grade;
    }
    EXPECT_STREQ(cPetData::getMiniPetImage(7), "mini_pet_007.png");
    EXPECT_STREQ(cPetData::getMiniPetImage(123), "mini_pet_123.png");
}

TEST_F(PetNodeTest, OnScreenThePetHearsItsTimelinesAndLeavesWithoutHoldingItself) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(1);
    cPet* pet = cPet::load(2, false);
    pet->retain();   // the test's own reference, to see what the pet holds once it has left
    scene->addChild(pet);
    pet->setAni(1);   // "appear" chains to "idle_A" in the scene file
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(running(pet), "idle_A");
    // On screen: the test, the scene and the timelines' manager (the pet is its delegate).
    EXPECT_EQ(pet->getReferenceCount(), 3u);
    scene->removeChild(pet, true);
    // Off screen the manager lets go: only the test's reference is left.
    EXPECT_EQ(pet->getReferenceCount(), 1u);
    pet->release();
}
