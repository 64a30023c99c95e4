// Sprite frames, the frame cache with its sheets, sprites from frames and from image files,
// and 9-slice images.
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/actions/Animation.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/Log.h"
#include "host/native/engine/sprites/FramelessSprites.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/EngineTestSupport.h"

using namespace eng;
using widgets_test::WidgetsTest;

namespace {
class SpriteFramesTest : public WidgetsTest {};
class SpriteTest : public WidgetsTest {};
} // namespace

TEST_F(SpriteFramesTest, SheetFramesCarryRectOriginalSizeAndTextureBesideTheSheet) {
    writeMainSheet();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("lb_tps/lb_main_01.plist"));
    EXPECT_EQ(cache->getFrameCount(), 6u);
    EXPECT_TRUE(cache->isExist("lb_menu02.png"));

    SpriteFrame* f = cache->spriteFrameByName("lb_menu02.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getName(), "lb_menu02.png");
    EXPECT_EQ(f->getTextureName(), "lb_tps/lb_main_01.png");
    EXPECT_EQ(f->getRect(), Rect(90, 0, 80, 60));
    EXPECT_EQ(f->getOriginalSize(), Size(90, 70));
    EXPECT_EQ(f->getOffset(), Point(1, -1));
    EXPECT_FALSE(f->isRotated());
    EXPECT_TRUE(cache->spriteFrameByName("lb_select01.png")->isRotated());
    // Without ow/oh the original size is the rect's.
    EXPECT_EQ(cache->spriteFrameByName("lb_menu01.png")->getOriginalSize(), Size(90, 70));
    EXPECT_EQ(cache->nameOfSpriteFrame(f), "lb_menu02.png");
}

TEST_F(SpriteFramesTest, MissingFrameIsNullAndReportedUnlessAProbeAsksQuietly) {
    writeMainSheet();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    ScopedLogCapture log;
    // A lookup by name from code reports like the scene files' lookups do.
    EXPECT_EQ(cache->spriteFrameByName("ERROR"), nullptr);
    EXPECT_TRUE(log.contains("[missing] frame ERROR"));
    EXPECT_EQ(cache->getSpriteFrameByName("ERROR2"), nullptr);
    EXPECT_TRUE(log.contains("[missing] frame ERROR2"));

    // The asker is named when given, as the scene files' lookups name their file.
    EXPECT_EQ(cache->spriteFrameByName("ERROR3", "lb_ccb/x.ccbi"), nullptr);
    EXPECT_TRUE(log.contains("[missing] frame ERROR3 (in lb_ccb/x.ccbi)"));

    // A probe with its own fallback stays quiet, and finds what is there.
    const FrameProbe probe{"the test's probe", "a designed answer"};
    log.clear();
    EXPECT_EQ(cache->probeSpriteFrame("ERROR", probe), nullptr);
    EXPECT_EQ(cache->probeSpriteFrame("lb_menu02.png", probe), cache->spriteFrameByName("lb_menu02.png"));
    EXPECT_FALSE(log.contains("ERROR"));

    // With the report switched on a probe's miss is logged, naming the probe and its reason.
    log.clear();
    cache->setReportMissingFrames(true);
    EXPECT_EQ(cache->probeSpriteFrame("gift_9.png", probe), nullptr);
    EXPECT_TRUE(log.contains("[missing] frame gift_9.png (in the test's probe, a probe: a designed answer)"));
    cache->setReportMissingFrames(false);
}

TEST_F(SpriteFramesTest, BadSheetsFailCleanlyAndOptionalSheetsFailQuietly) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ScopedLogCapture log;
    EXPECT_FALSE(cache->addSpriteFramesWithFile("pc_tps/pc_gameitem.plist"));
    EXPECT_TRUE(log.contains("pc_tps/pc_gameitem.plist"));

    log.clear();
    EXPECT_FALSE(cache->addOptSpriteFramesWithFile("pc_tps/pc_gameitem.plist", true));
    EXPECT_TRUE(log.lines().empty());

    writeResource("broken.plist", "<?xml version=\"1.0\"?><plist></plist>");
    EXPECT_FALSE(cache->addSpriteFramesWithFile("broken.plist"));
    // A bad entry is skipped, its neighbours load; wrong JSON types never throw.
    writeResource("mixed.plist", R"({"frames": {"good.png": {"x":1,"y":2,"w":3,"h":4},
                                     "bad.png": {"x":"one","y":2,"w":3,"h":4},
                                     "neg.png": {"x":0,"y":0,"w":-3,"h":4},
                                     "odd.png": 7}})");
    EXPECT_TRUE(cache->addSpriteFramesWithFile("mixed.plist"));
    EXPECT_TRUE(cache->isExist("good.png"));
    EXPECT_FALSE(cache->isExist("bad.png"));
    EXPECT_FALSE(cache->isExist("neg.png"));
    EXPECT_FALSE(cache->isExist("odd.png"));
    // No texture named: the sheet's own name with ".png".
    EXPECT_EQ(cache->spriteFrameByName("good.png")->getTextureName(), "mixed.png");
    EXPECT_EQ(cache->getFrameCount(), 1u);
}

TEST_F(SpriteFramesTest, SheetsAreReadOnceAndCanBeRemovedAndPurged) {
    writeMainSheet();
    writeResource("other.plist", R"({"texture": "o.png", "frames": {"o1.png": {"x":0,"y":0,"w":5,"h":5}}})");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addOptSpriteFramesWithFile("lb_tps/lb_main_01.plist", true));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("other.plist"));
    // Changing the file does not matter once the sheet is in.
    writeResource("other.plist", "{}");
    EXPECT_TRUE(cache->addSpriteFramesWithFile("other.plist"));
    EXPECT_TRUE(cache->isExist("o1.png"));

    cache->removeSpriteFramesFromFile("lb_tps/lb_main_01.plist");
    EXPECT_FALSE(cache->isExist("lb_menu01.png"));
    EXPECT_TRUE(cache->isExist("o1.png"));
    // A frame a sprite still shows stays valid after its cache entry goes.
    Sprite* s = Sprite::createWithSpriteFrameName("o1.png");
    ASSERT_NE(s, nullptr);
    s->retain();
    SpriteFrameCache::purgeSharedSpriteFrameCache();
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isExist("o1.png"));
    EXPECT_EQ(s->displayFrame()->getRect(), Rect(0, 0, 5, 5));
    s->release();
    // The removed sheet can be added again.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isExist("lb_menu01.png"));
}

// Adding a sheet registers its names; a frame object is made when its name is first asked for,
// once, and is then what every lookup finds. Replacing, removing and sweeping names treat a frame
// not made yet as one nobody holds.
TEST_F(SpriteFramesTest, AFrameIsMadeAtItsFirstLookupAndNamesBehaveAsIfAllWereMade) {
    writeResource("a.plist", R"({"texture": "a.png", "frames": {
        "one.png": {"x": 0, "y": 0, "w": 5, "h": 6}, "two.png": {"x": 5, "y": 0, "w": 7, "h": 8},
        "shared.png": {"x": 1, "y": 1, "w": 2, "h": 2}}})");
    writeResource("b.plist", R"({"texture": "b.png", "frames": {"shared.png": {"x": 9, "y": 9, "w": 3, "h": 3}}})");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("a.plist"));
    EXPECT_EQ(cache->getFrameCount(), 3u);
    EXPECT_EQ(cache->getMadeFrameCount(), 0u) << "adding the sheet made frames no screen asked for";
    EXPECT_TRUE(cache->isExist("two.png"));
    EXPECT_EQ(cache->getMadeFrameCount(), 0u);

    SpriteFrame* one = cache->spriteFrameByName("one.png");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(cache->getMadeFrameCount(), 1u);
    EXPECT_EQ(cache->spriteFrameByName("one.png"), one) << "a second lookup made another frame";
    EXPECT_EQ(one->getName(), "one.png");
    EXPECT_EQ(one->getTextureName(), "a.png");
    EXPECT_EQ(cache->nameOfSpriteFrame(one), "one.png");
    test::stepFrames(1);   // the pool drains: the cache's reference keeps the frame
    EXPECT_EQ(one->getReferenceCount(), 1u);

    // A later sheet's name replaces the earlier one's, made or not.
    SpriteFrame* firstShared = cache->spriteFrameByName("shared.png");
    firstShared->retain();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("b.plist"));
    SpriteFrame* shared = cache->spriteFrameByName("shared.png");
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared, firstShared);
    EXPECT_EQ(shared->getRect(), Rect(9, 9, 3, 3));
    EXPECT_EQ(shared->getTextureName(), "b.png");
    EXPECT_EQ(firstShared->getRect(), Rect(1, 1, 2, 2)) << "a frame held elsewhere changed";
    firstShared->release();

    // A sheet's removal leaves the names another sheet lists; a sweep drops every frame nobody
    // else holds, made or not.
    cache->removeSpriteFramesFromFile("a.plist");
    EXPECT_FALSE(cache->isExist("one.png"));
    EXPECT_FALSE(cache->isExist("two.png"));
    EXPECT_TRUE(cache->isExist("shared.png"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("a.plist"));
    Sprite* shown = Sprite::createWithSpriteFrameName("two.png");
    ASSERT_NE(shown, nullptr);
    shown->retain();
    cache->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache->isExist("two.png")) << "a frame a sprite shows was swept";
    EXPECT_FALSE(cache->isExist("one.png"));
    EXPECT_FALSE(cache->isExist("shared.png"));
    EXPECT_TRUE(cache->isSheetLoaded("a.plist"));
    EXPECT_FALSE(cache->isSheetLoaded("b.plist")) << "a sheet whose frames all went can be read again";
    shown->release();

    // A texture given by the caller is the one the frames made later show.
    cache->removeSpriteFrames();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("a.plist", "other/atlas.png"));
    EXPECT_EQ(cache->getMadeFrameCount(), 0u);
    EXPECT_EQ(cache->spriteFrameByName("two.png")->getTextureName(), "other/atlas.png");
    EXPECT_EQ(cache->spriteFrameByName("two.png")->getOriginalSize(), Size(7, 8));
}

TEST_F(SpriteTest, SpriteFromFrameShowsItAndKeepsItsPictureOnAMissingName) {
    writeMainSheet();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("lb_menu02.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(90, 70));
    EXPECT_EQ(s->getTextureRect(), Rect(90, 0, 80, 60));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(s->getDisplayFrameName(), "lb_menu02.png");
    EXPECT_EQ(s->getTextureName(), "lb_tps/lb_main_01.png");

    s->setDisplayFrameName("lb_select02.png");
    EXPECT_EQ(s->getDisplayFrameName(), "lb_select02.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
    {
        ScopedLogCapture log;
        s->setDisplayFrameName("ERROR");
        EXPECT_TRUE(log.contains("ERROR"));
    }
    EXPECT_EQ(s->getDisplayFrameName(), "lb_select02.png");
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("lb_select02.png")));

    s->setFlipX(true);
    s->setBlendFunc(kBlendOne, kBlendOne);
    EXPECT_EQ(s->describe(), "frame=lb_select02.png flipX blend=1,1");

    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, SpriteFromImageFileAndDownloadedPictureTexture) {
    writeResource("bg/rhythmzunk_bg.jpg.png", pngBytes(480, 800));
    writeResource("not_an_image.png", "hello");
    EXPECT_EQ(Sprite::create("bg/missing.jpg"), nullptr);
    EXPECT_EQ(Sprite::create("not_an_image.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);

    Sprite* bg = Sprite::create("bg/rhythmzunk_bg.jpg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(480, 800));
    EXPECT_EQ(bg->getDisplayFrameName(), "");
    ASSERT_NE(bg->getTexture(), nullptr);
    EXPECT_NE(bg->describe().find("texture="), std::string::npos);

    // A profile picture: a frame sprite switched to a texture shown whole.
    writeMainSheet();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    writeResource("12345.png", pngBytes(64, 48));
    Sprite* profile = Sprite::createWithSpriteFrameName("none.png");
    Texture2D* tex = TextureCache::getInstance()->addImage(m_root + "12345.png");
    ASSERT_NE(tex, nullptr);
    profile->setTexture(tex);
    profile->setTextureRect(Rect(0, 0, float(tex->getPixelsWide()), float(tex->getPixelsHigh())));
    EXPECT_EQ(profile->getContentSize(), Size(64, 48));
    EXPECT_EQ(profile->getDisplayFrameName(), "");
    EXPECT_EQ(profile->getTexture(), tex);
    EXPECT_EQ(profile->getTextureName(), m_root + "12345.png");
}

TEST_F(SpriteTest, FrameAnimationAndFlipActionsDriveTheSprite) {
    writeMainSheet();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("lb_menu01.png");
    scene()->addChild(s);
    Animation* anim = Animation::createWithSpriteFrameNames({"lb_menu01.png", "lb_menu02.png", "lb_select02.png"}, 0.1f);
    s->runAction(Sequence::create(Animate::create(anim), FlipX::create(true), nullptr));
    test::stepSeconds(0.15f);
    EXPECT_EQ(s->getDisplayFrameName(), "lb_menu02.png");
    test::stepSeconds(0.3f);
    EXPECT_EQ(s->getDisplayFrameName(), "lb_select02.png");
    EXPECT_TRUE(s->isFlipX());
}

TEST_F(SpriteTest, Scale9SpriteTakesItsPreferredSizeAsContentSize) {
    writeMainSheet();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("lb_select01.png", Rect(10, 10, 20, 20));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
    EXPECT_EQ(s->getOriginalSize(), Size(40, 40));
    s->setPreferredSize(Size(300, 90));
    EXPECT_EQ(s->getContentSize(), Size(300, 90));
    EXPECT_EQ(s->getPreferredSize(), Size(300, 90));
    EXPECT_EQ(s->getCapInsets(), Rect(10, 10, 20, 20));
    EXPECT_EQ(s->getSpriteFrameName(), "lb_select01.png");
    s->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(s->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(s->describe(), "frame=lb_select01.png size=300x90");
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::create("missing.png"), nullptr);
}

// Art that draws nothing is what a player would look at and see empty: a shown, running, not
// transparent sprite or 9-slice image without a frame or an image. Hidden subtrees, clear
// sprites, pictures and nodes off the scene are not.
TEST_F(SpriteTest, FramelessSpritesAreTheShownOnesWithoutAPicture) {
    writeMainSheet();
    writeResource("bg/plain.png", pngBytes(8, 8));
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    const auto add = [](Node* parent, Node* child, const char* name) {
        child->setName(name);
        parent->addChild(child);
        return child;
    };
    Node* panel = add(scene(), Node::create(), "panel");
    add(panel, Sprite::createWithSpriteFrameName("lb_menu01.png"), "framed");
    add(panel, Sprite::create("bg/plain.png"), "image");
    add(panel, Sprite::create(), "empty");
    add(panel, Scale9Sprite::create(), "emptyNine");
    add(panel, Scale9Sprite::createWithSpriteFrameName("lb_select01.png"), "nine");
    add(panel, Sprite::create(), "clear")->setOpacity(0);
    Node* hidden = add(panel, Node::create(), "hidden");
    hidden->setVisible(false);
    add(hidden, Sprite::create(), "underHidden");
    // A default button's background is an empty 9-slice image; a nameless node goes by its class.
    add(panel, ControlButton::create(), "button");
    Node* holder = add(panel, Sprite::create(), "holder");
    holder->addChild(Sprite::create());
    // A menu item draws its image for its state, none without one.
    Menu* menu = Menu::create();
    add(panel, menu, "menu");
    add(menu, MenuItemImage::create(), "bare");
    add(menu, MenuItemSprite::create(Sprite::createWithSpriteFrameName("lb_menu01.png"), nullptr, nullptr), "item");

    EXPECT_EQ(framelessSprites(scene()),
              (std::vector<std::string>{"Scene/panel/empty", "Scene/panel/emptyNine", "Scene/panel/button/Scale9Sprite",
                                        "Scene/panel/holder", "Scene/panel/holder/Sprite", "Scene/panel/menu/bare"}));
    // Given a picture, a sprite leaves the list; shown, a hidden one joins it.
    static_cast<Sprite*>(panel->getChildByName("empty"))->setDisplayFrameName("lb_menu02.png");
    hidden->setVisible(true);
    EXPECT_EQ(framelessSprites(panel),
              (std::vector<std::string>{"panel/emptyNine", "panel/hidden/underHidden", "panel/button/Scale9Sprite",
                                        "panel/holder", "panel/holder/Sprite", "panel/menu/bare"}));
    // Off the running scene nothing is seen.
    Node* offScene = Node::create();
    offScene->addChild(Sprite::create());
    EXPECT_TRUE(framelessSprites(offScene).empty());
    EXPECT_TRUE(framelessSprites(nullptr).empty());
}
