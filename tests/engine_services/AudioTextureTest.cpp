// The recording audio engine and the texture cache with its image-header checks.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"

using namespace eng;

namespace {

// Checks two services through what they leave behind. The audio tests make calls and compare the
// engine's event record, and what an observer saw, with the expected list. The image tests build
// small PNG and JPEG byte strings by hand, pass them straight to readImageSize, then write some
// into a temporary folder and load them through the texture cache. Both services are shared
// instances, so each fixture destroys its own after every test.
class AudioTest : public ::testing::Test {
protected:
    // Drops the record, the volumes and the observer together. The volume test counts on this: it
    // expects a volume of 1 and exactly three events. The observers also capture locals of a test
    // body by reference, so none may live on into the next test.
    void TearDown() override { SimpleAudioEngine::destroyInstance(); }
};

// Turns an event into one line, adding a part only when it is set. A looping play with extra 1
// reads "playEffect sound/E_LOOP.ogg loop extra=1 id=" and its id. An extra or id of 0 is left
// out, and the volume is never shown, so the volume test reads that field directly.
std::string describe(const AudioEvent& e) {
    std::string s = audioEventKindName(e.kind);
    if (!e.path.empty()) s += " " + e.path;
    if (e.loop) s += " loop";
    if (e.extra) s += " extra=" + std::to_string(e.extra);
    if (e.id) s += " id=" + std::to_string(e.id);
    if (e.release) s += " release";
    return s;
}

TEST_F(AudioTest, RecordsEveryCallInOrderWithItsArguments) {
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    std::vector<std::string> observed;
    audio->setObserver([&](const AudioEvent& e) { observed.push_back(describe(e)); });

    audio->preloadBackgroundMusic("sound/bgm_lobby.ogg");
    audio->playBackgroundMusic("sound/bgm_lobby.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Pause, resume and stop take no path, yet the expected lines carry one: the engine fills in
    // the path of the current music.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->preloadEffect("sound/E_CLICK.ogg");
    EXPECT_TRUE(audio->isEffectPreloaded("sound/E_CLICK.ogg"));
    unsigned a = audio->playEffect("sound/E_CLICK.ogg", false, 2);
    unsigned b = audio->playEffect("sound/E_LOOP.ogg", true, 1);
    // Uses the default arguments, so its expected line has neither "loop" nor "extra".
    unsigned c = audio->playEffect("sound/E_CLICK.ogg");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_TRUE(audio->isEffectLooping(b));
    audio->stopEffect(b);
    EXPECT_FALSE(audio->isEffectLooping(b));
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->unloadEffect("sound/E_CLICK.ogg");
    EXPECT_FALSE(audio->isEffectPreloaded("sound/E_CLICK.ogg"));
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->end();

    // The ids are taken from the returned values, since only their order is required. The state
    // queries made in between have no line here: asking must not be recorded.
    const std::vector<std::string> expected = {
        "preloadBackgroundMusic sound/bgm_lobby.ogg",
        "playBackgroundMusic sound/bgm_lobby.ogg loop",
        "pauseBackgroundMusic sound/bgm_lobby.ogg",
        "resumeBackgroundMusic sound/bgm_lobby.ogg",
        "preloadEffect sound/E_CLICK.ogg",
        "playEffect sound/E_CLICK.ogg extra=2 id=" + std::to_string(a),
        "playEffect sound/E_LOOP.ogg loop extra=1 id=" + std::to_string(b),
        "playEffect sound/E_CLICK.ogg id=" + std::to_string(c),
        "stopEffect id=" + std::to_string(b),
        "pauseAllEffects",
        "resumeAllEffects",
        "unloadEffect sound/E_CLICK.ogg",
        "stopBackgroundMusic sound/bgm_lobby.ogg release",
        "end",
    };
    std::vector<std::string> logged;
    for (const AudioEvent& e : audio->getEvents()) logged.push_back(describe(e));
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(observed, expected);
    EXPECT_EQ(audio->getEvents(AudioEvent::Kind::PlayEffect).size(), 3u);
    audio->clearEvents();
    EXPECT_TRUE(audio->getEvents().empty());
}

TEST_F(AudioTest, ALongSessionKeepsABoundedRecordOfTheLatestCallsAndObservesEveryOne) {
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    size_t observed = 0;
    audio->setObserver([&](const AudioEvent&) { ++observed; });
    // The extra 17 keeps the total off a multiple of the limit. With a limit of 100 this would be
    // 517 calls, leaving between 100 and 200 events.
    const size_t calls = SimpleAudioEngine::kKeptEvents * 5 + 17;
    for (size_t i = 0; i < calls; ++i) audio->playEffect(("sound/e" + std::to_string(i) + ".ogg").c_str());

    EXPECT_EQ(observed, calls);
    const std::vector<AudioEvent>& events = audio->getEvents();
    // The range from one to two times the limit lets the engine drop old events in batches instead
    // of one at each call.
    EXPECT_GE(events.size(), SimpleAudioEngine::kKeptEvents);
    EXPECT_LE(events.size(), 2 * SimpleAudioEngine::kKeptEvents);
    // The kept calls are the latest ones, in order.
    EXPECT_EQ(events.back().path, "sound/e" + std::to_string(calls - 1) + ".ogg");
    // Holds because ids start at 1 in a fresh engine and each call here takes one.
    EXPECT_EQ(events.back().id, calls);
    // Ids that rise by exactly 1 prove that nothing was dropped from the middle, only from the
    // front.
    for (size_t i = 1; i < events.size(); ++i) ASSERT_EQ(events[i].id, events[i - 1].id + 1);
}

TEST_F(AudioTest, VolumesAreClampedButLoggedAsAsked) {
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setEffectsVolume(1.5f);
    audio->setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    audio->setBackgroundMusicVolume(-2.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // The three setter calls; reading a volume adds no event.
    ASSERT_EQ(audio->getEvents().size(), 3u);
    EXPECT_FLOAT_EQ(audio->getEvents()[0].volume, 1.5f);
    EXPECT_EQ(audio->getEvents()[0].kind, AudioEvent::Kind::SetEffectsVolume);
    // Ids keep increasing across end().
    unsigned before = audio->playEffect("a.ogg");
    audio->end();
    // A null path still takes a new id.
    EXPECT_GT(audio->playEffect(nullptr), before);
}

// --- images ---

void put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
}

// Builds only a signature, an IHDR chunk and an IEND chunk, 45 bytes without pixel data, which is
// enough to read a size. Literals holding zero bytes are passed with their length, since they
// would otherwise end at the first zero.
std::string png(uint32_t w, uint32_t h, bool goodCrc = true) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    std::string chunk = "IHDR";
    put32(chunk, w);
    put32(chunk, h);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    put32(s, 13);
    s += chunk;
    // The checksum covers the chunk's type and data, 4 + 13 bytes, but not the length written
    // before them.
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
    // Flipping one bit is enough to make the checksum wrong.
    put32(s, goodCrc ? crc : crc ^ 1);
    s += std::string("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
    return s;
}

// Puts an APP0 segment and fill bytes before the frame header, so a reader has to walk the markers
// to reach the size. The sof argument picks the kind of frame. Width and height are written as 16
// bits each, so neither may exceed 65535.
std::string jpeg(unsigned w, unsigned h, unsigned char sof = 0xC0) {
    std::string s("\xff\xd8", 2);
    s += std::string("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18); // APP0
    s += std::string("\xff\xff", 2); // fill byte before the next marker
    s += char(0xFF);
    s += char(sof);
    s += std::string("\x00\x11\x08", 3);
    // Height comes before width in a JPEG frame header: 100 by 50 is written as 00 32 00 64.
    s += char(h >> 8);
    s += char(h & 0xFF);
    s += char(w >> 8);
    s += char(w & 0xFF);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    s += std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x12\x34\xff\xd9", 14);
    return s;
}

TEST(ImageHeader, ReadsPngAndJpegSizesAndRejectsTheRest) {
    struct Case {
        const char* what;
        std::string bytes;
        int w, h; // 0: not an image
    };
    std::string progressiveAfterExif = jpeg(640, 480, 0xC2);
    // Inserted at offset 2, right behind the start marker. The length 0x0102 is 258: its own 2
    // bytes plus 256 of filler. Its high byte is not zero, so a reader that used only the low byte
    // would land inside the filler.
    progressiveAfterExif.insert(2, std::string("\xff\xe1\x01\x02", 4) + std::string(0x100, 'e'));
    // The cuts fall at chosen places. 20 bytes of PNG are signature 8, length 4, type 4 and width
    // 4, so the height is missing. 24 bytes of JPEG are 2 + 18 + 2 + 2, ending just behind the
    // frame marker.
    const Case cases[] = {
        {"png", png(96, 128), 96, 128},
        {"jpeg baseline", jpeg(100, 50), 100, 50},
        {"jpeg progressive after a big segment", progressiveAfterExif, 640, 480},
        {"png bad crc", png(96, 128, false), 0, 0},
        {"png zero width", png(0, 10), 0, 0},
        {"png cut", png(96, 128).substr(0, 20), 0, 0},
        {"jpeg lossless (SOF3)", jpeg(10, 10, 0xC3), 0, 0},
        {"jpeg cut before frame", jpeg(10, 10).substr(0, 24), 0, 0},
        {"html error page", "<html>404 Not Found</html>", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        // The -1 start values match no case, so a success that leaves the sizes unset is noticed.
        int w = -1, h = -1;
        bool ok = readImageSize(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &w, &h);
        EXPECT_EQ(ok, c.w != 0) << c.what;
        if (ok) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
    }
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("pic/a.png", png(64, 32));
        dir.write("pic/b.jpg", jpeg(20, 10));
        // Named like an image but holding text, so a check by extension alone would let it in.
        dir.write("pic/fake.png", "<html>oops</html>");
        FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
    void TearDown() override {
        TextureCache::purgeSharedTextureCache();
        FileUtils::destroyInstance();
    }
    // Created anew for each test and destroyed after TearDown, so the files exist as long as the
    // cache does.
    svc_test::TempDir dir;
};

TEST_F(TextureCacheTest, LoadsCachesByFullPathAndRefusesNonImages) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage("pic/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPath(), dir.path() + "pic/a.png");
    EXPECT_EQ(a->getPixelsWide(), 64);
    EXPECT_EQ(a->getContentSize(), Size(64, 32));
    EXPECT_EQ(cache->addImage(dir.path() + "pic/a.png"), a); // same file, same texture
    EXPECT_EQ(cache->textureForKey("pic/a.png"), a);
    EXPECT_EQ(cache->addImage("pic/fake.png"), nullptr);
    EXPECT_EQ(cache->addImage("pic/none.png"), nullptr);
    EXPECT_EQ(cache->addImage(""), nullptr);
    // One entry after six calls: the repeated load reused the texture, and the refused ones left
    // nothing behind.
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemovesUnusedTexturesAndDumpsTheRest) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* used = cache->addImage("pic/a.png");
    Texture2D* unused = cache->addImage("pic/b.jpg");
    ASSERT_NE(unused, nullptr);
    used->retain(); // a sprite shows it
    // The texture from b.jpg has no reference but the cache's and goes; the other has a second one
    // and stays.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->textureForKey(dir.path() + "pic/b.jpg"), nullptr);
    EXPECT_EQ(cache->textureForKey(dir.path() + "pic/a.png"), used);

    ScopedLogCapture capture;
    // The capture has to exist before this call, because the summary is also written to the log.
    std::string dump = cache->dumpCachedTextureInfo();
    // The count of 2 is the cache's reference plus the one taken above.
    EXPECT_NE(dump.find("pic/a.png\" rc=2 size=64x32"), std::string::npos) << dump;
    EXPECT_TRUE(capture.contains("1 textures"));

    // The short name works although the entry is listed under its full path.
    cache->removeTextureForKey("pic/a.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(used->getReferenceCount(), 1u); // the sprite's reference is untouched
    used->release();

    Texture2D* made = new Texture2D();
    ASSERT_TRUE(made->initWithSize("render", 8, 8));
    // The cache takes its own reference, so the release below leaves it as sole holder. The
    // pointer stays valid until removeAllTextures and is not used after that.
    cache->addTexture("render", made);
    made->release();
    EXPECT_EQ(cache->textureForKey("render"), made);
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

} // namespace
