/*
 * Gives each widget test a fresh engine over its own temporary folder, and offers the resources
 * and touches a test feeds into it. SetUp points FileUtils at that folder and empties the shared
 * caches before a scene runs, so nothing a test loads was left by an earlier one. Resource helpers
 * write below the same root, and touch helpers call the dispatcher directly, where a
 * RecordingLayer counts what reaches it. TearDown resets the engine and then deletes the folder.
 */
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/EngineTestSupport.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace widgets_test {

using namespace eng;

void WidgetsTest::SetUp() {
    test::resetEngine();
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char tmpl[] = "/tmp/widgets_test_XXXXXX";
    char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    m_root = std::string(dir) + "/";
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setSearchPaths({m_root});
    FileUtils::getInstance()->setWritablePath(m_root);
    SpriteFrameCache::purgeSharedSpriteFrameCache();
    TextureCache::purgeSharedTextureCache();
    m_scene = Scene::create();
    Director::getInstance()->runWithScene(m_scene);
    test::stepFrames(1);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), m_scene);
}

void WidgetsTest::TearDown() {
    test::resetEngine();
    SpriteFrameCache::purgeSharedSpriteFrameCache();
    TextureCache::purgeSharedTextureCache();
    FileUtils::destroyInstance();
    std::error_code ec;
    // The error_code overload reports a failed delete through ec instead of throwing out of
    // TearDown.
    std::filesystem::remove_all(m_root, ec);
}

void WidgetsTest::writeResource(const std::string& relative, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(m_root) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string WidgetsTest::pngBytes(int width, int height) {
    // One IHDR chunk: length 13, type, 13 data bytes, CRC, 25 bytes in all. Data bytes not set
    // below stay 0, which PNG reads as default compression and filter and no interlace.
    unsigned char chunk[4 + 4 + 13 + 4] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto be = [](unsigned char* p, uint32_t v) {
        p[0] = (unsigned char)(v >> 24); p[1] = (unsigned char)(v >> 16);
        p[2] = (unsigned char)(v >> 8); p[3] = (unsigned char)v;
    };
    be(chunk + 8, uint32_t(width));
    be(chunk + 12, uint32_t(height));
    chunk[16] = 8;   // bit depth
    chunk[17] = 6;   // RGBA
    // The CRC covers type and data but not the length, 17 bytes from offset 4, so it has to come
    // after the fields are filled in.
    be(chunk + 21, uint32_t(crc32(0L, chunk + 4, 4 + 13)));
    std::string out("\x89PNG\r\n\x1a\n", 8);
    out.append(reinterpret_cast<const char*>(chunk), sizeof chunk);
    return out;
}

void WidgetsTest::writeMainSheet() const {
    // Only the sheet description is written; a test that needs the texture itself must write
    // "lb_main_01.png" too.
    writeResource("lb_tps/lb_main_01.plist", R"({
        "texture": "lb_main_01.png",
        "frames": {
            "lb_menu01.png": {"x": 0, "y": 0, "w": 90, "h": 70},
            "lb_menu02.png": {"x": 90, "y": 0, "w": 80, "h": 60, "ow": 90, "oh": 70, "ox": 1, "oy": -1},
            "lb_select01.png": {"x": 0, "y": 70, "w": 40, "h": 40, "rotated": true},
            "lb_select02.png": {"x": 40, "y": 70, "w": 40, "h": 40},
            "lb_bar02.png": {"x": 0, "y": 120, "w": 200, "h": 20},
            "none.png": {"x": 0, "y": 140, "w": 10, "h": 10}
        }
    })");
}

void WidgetsTest::touchDown(const Point& p, int id) { Director::getInstance()->getTouchDispatcher()->touchBegan(id, p); }
void WidgetsTest::touchMove(const Point& p, int id) { Director::getInstance()->getTouchDispatcher()->touchMoved(id, p); }
void WidgetsTest::touchUp(const Point& p, int id) { Director::getInstance()->getTouchDispatcher()->touchEnded(id, p); }

RecordingLayer* RecordingLayer::create(int priority, bool swallows) {
    auto* l = new RecordingLayer();
    l->init();
    l->m_priority = priority;
    l->m_swallows = swallows;
    // Comes after the two fields because registerWithTouchDispatcher reads them when it adds the
    // layer.
    l->setTouchEnabled(true);
    l->autorelease();
    return l;
}

void RecordingLayer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, m_swallows);
}

bool RecordingLayer::ccTouchBegan(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    ++began;
    return true;
}

void RecordingLayer::ccTouchEnded(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    ++ended;
}

} // namespace widgets_test
