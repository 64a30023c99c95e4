// The configuration: language table, "config.bin" reading with its result codes, the download
// base, the build stamp and the engine's lookup order.
#include "UtilsTestSupport.h"

#include "Classes/core/cFileUtil.h"

#include <gtest/gtest.h>

namespace {

// Drives cConfig with fixed platform answers and JSON texts, without a network. A test picks the
// stage and game address with answer(), the language with language(), then calls load() and
// compares its result code and the addresses it leaves. The order counts: stage and language
// decide which zone entry and which page block load() reads, so both are set before it. Each test
// has its own cfg, but the build stamp, the store path and the engine's file lookup are shared by
// the whole process.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { answer(false, "http://127.0.0.1:9000/game/"); }
    void answer(bool alpha, const std::string& url) {
        // The lambdas hold copies of the arguments, because cfg calls them after this function has
        // returned. An empty address is reported as a failure, which load() answers with 3.
        cfg.setPlatformAnswers({[alpha] { return alpha; }, [url](std::string& out) {
                                    out = url;
                                    return !url.empty();
                                }});
    }
    void language(const char* code) {
        // The code is set first, since initLanguageType() works out locale, folders and file names
        // from it.
        cfg.setLaugauge(code);
        cfg.initLanguageType();
    }
    cConfig cfg;
};

// \"real\" appears twice to show that the first entry wins. The alpha block has a notice page
// alone and the Japanese one no help page, which lets tests tell an empty address from one
// borrowed from another block.
const char* kFull = R"({
  "config": [{"name": "alpha", "patchUrl": "http://a/"}, {"name": "real", "patchUrl": "http://r/"},
             {"name": "real", "patchUrl": "http://second/"}],
  "isRecommender": true,
  "url_line_en": {"url_lobby_notice": "en-notice", "url_FAQ": "en-faq", "url_HELP_1to1": "en-help",
                  "url_Commerce": "en-com", "url_CashRule": "en-cash"},
  "url_line_en_alpha": {"url_lobby_notice": "en-alpha-notice"},
  "url_line_jp": {"url_lobby_notice": "jp-notice", "url_FAQ": "jp-faq"},
  "unknown": 5
})";

TEST_F(ConfigTest, LanguageTable) {
    struct Case { const char* code; int locale; const char* folder; const char* strings; const char* sound;
                  const char* archive; const char* list; int currency; };
    // The last two rows are the fallback: an unknown code gives the English set, and \"JA\" counts
    // as unknown because case matters. Currency is 2 for Japanese and 1 for the others.
    const Case cases[] = {
        {"ko", 0, "_localizing_kor/", "string_kr/", "sound_kr/", "gamedata_kr.bin", "down_localizing_kor.json", 1},
        {"ja", 1, "_localizing_jpn/", "string_jp/", "sound_jp/", "gamedata_jp.bin", "down_localizing_jpn.json", 2},
        {"tr", 2, "_localizing_tur/", "string_tr/", "sound_tr/", "gamedata_tr.bin", "down_localizing_tur.json", 1},
        {"en", 3, "_localizing_eng/", "string_en/", "sound_en/", "gamedata_en.bin", "down_localizing_eng.json", 1},
        {"cn", 4, "_localizing_chn/", "string_cn/", "sound_cn/", "gamedata_cn.bin", "down_localizing_chn.json", 1},
        {"fr", 3, "_localizing_eng/", "string_en/", "sound_en/", "gamedata_en.bin", "down_localizing_eng.json", 1},
        {"JA", 3, "_localizing_eng/", "string_en/", "sound_en/", "gamedata_en.bin", "down_localizing_eng.json", 1},
    };
    for (const Case& c : cases) {
        language(c.code);
        EXPECT_EQ(cfg.getTargetLocale(), c.locale) << c.code;
        EXPECT_EQ(cfg.getLocalizeFolder(), c.folder) << c.code;
        EXPECT_EQ(cfg.getLocalizeString(), c.strings) << c.code;
        EXPECT_EQ(cfg.getLocalizeSound(), c.sound) << c.code;
        EXPECT_EQ(cfg.getGamedatafile(), c.archive) << c.code;
        EXPECT_EQ(cfg.getLocalizeDownlistFileName(), c.list) << c.code;
        EXPECT_EQ(cfg.getCurrency(), c.currency) << c.code;
    }
    language("ja");
    EXPECT_EQ(cfg.getLocalizeTitle(), "title_jpn/");
    // An untouched object shows the defaults, which are Korean and not the English fallback.
    cConfig fresh;
    EXPECT_EQ(fresh.getLaugauge(), "ko");
    EXPECT_EQ(fresh.getTargetLocale(), 0);
    EXPECT_TRUE(fresh.isRecommender());
    EXPECT_FALSE(fresh.isResourceDownloadCompleted());
    EXPECT_FLOAT_EQ(fresh.getTimePlusRatio(), 1.0f);
}

TEST_F(ConfigTest, LoadSuccessSetsAddressesAndPages) {
    language("en");
    EXPECT_EQ(cfg.load(kFull, 1, 68), 0);
    EXPECT_EQ(cfg.getPatchUrl(), "http://r/");   // the first "real" entry
    // The version goes between the name and the closing slash, so \".../game/\" becomes
    // \".../game-1.0.8/\".
    EXPECT_EQ(cfg.getGameUrl(), "http://127.0.0.1:9000/game-1.0.8/");
    EXPECT_EQ(cfg.getNotifyUrl(), "en-notice");
    EXPECT_EQ(cfg.getUrlFaq(), "en-faq");
    EXPECT_EQ(cfg.getUrlHelpOnetoOne(), "en-help");
    EXPECT_EQ(cfg.getUrlCommerce(), "en-com");
    EXPECT_EQ(cfg.getUrlCashRule(), "en-cash");
    EXPECT_TRUE(cfg.isRecommender());

    language("ja");
    EXPECT_EQ(cfg.load(kFull, 1, 68), 0);
    EXPECT_EQ(cfg.getNotifyUrl(), "jp-notice");
    EXPECT_EQ(cfg.getUrlHelpOnetoOne(), "");   // absent in the block: empty
    // These languages have no page block in the text and take the English one.
    for (const char* code : {"ko", "tr", "cn"}) {
        language(code);
        EXPECT_EQ(cfg.load(kFull, 1, 68), 0);
        EXPECT_EQ(cfg.getNotifyUrl(), "en-notice") << code;
    }

    // The address lacks its final slash here, and the game address must still come out the same as
    // with one.
    answer(true, "http://127.0.0.1:9000/game");   // alpha stage, no final "/"
    language("en");
    EXPECT_EQ(cfg.load(kFull, 1, 68), 0);
    EXPECT_EQ(cfg.getPatchUrl(), "http://a/");
    EXPECT_EQ(cfg.getGameUrl(), "http://127.0.0.1:9000/game-1.0.8/");
    EXPECT_EQ(cfg.getNotifyUrl(), "en-alpha-notice");
    // The FAQ page is missing from the alpha block and stays empty; it is not taken from the live
    // block.
    EXPECT_EQ(cfg.getUrlFaq(), "");
}

TEST_F(ConfigTest, LoadFailuresAndTheirResults) {
    language("en");
    // Holds the address from before any load, to show later which failures leave the pages alone.
    const std::string before = cfg.getNotifyUrl();
    EXPECT_EQ(cfg.load("", 1, 68), 1);
    EXPECT_EQ(cfg.load("{not json", 1, 68), 1);
    EXPECT_EQ(cfg.load("[1, 2]", 1, 68), 1);
    // Result 1 means that the text could not be read as an object; the earlier addresses stay in
    // force.
    EXPECT_EQ(cfg.getGameUrl(), "http://127.0.0.1:8080/game/");   // unchanged
    EXPECT_EQ(cfg.getNotifyUrl(), before);

    // Only an alpha zone on a live client: 2, both addresses empty, the page block kept.
    EXPECT_EQ(cfg.load(R"({"config": [{"name": "alpha", "patchUrl": "http://a/"}]})", 1, 68), 2);
    EXPECT_EQ(cfg.getGameUrl(), "");
    EXPECT_EQ(cfg.getPatchUrl(), "");
    EXPECT_EQ(cfg.getNotifyUrl(), before);
    EXPECT_FALSE(cfg.isRecommender());
    // Wrong types everywhere never throw.
    EXPECT_EQ(cfg.load(R"({"config": {"name": "real"}, "isRecommender": "yes", "url_line_en": 3})", 1, 68), 2);
    EXPECT_EQ(cfg.getNotifyUrl(), "");
    // The number and the entry whose name is no text are passed over. The \"real\" entry is found,
    // so the result is 0 even though its patch address is unusable and reads empty.
    EXPECT_EQ(cfg.load(R"({"config": [7, {"name": 1}, {"name": "real", "patchUrl": 5}]})", 1, 68), 0);
    EXPECT_EQ(cfg.getPatchUrl(), "");

    answer(false, "");
    EXPECT_EQ(cfg.load(kFull, 1, 68), 3);
    EXPECT_EQ(cfg.getGameUrl(), "");
    // The patch address is taken before the game address fails, so result 3 still leaves it set.
    EXPECT_EQ(cfg.getPatchUrl(), "http://r/");
}

TEST_F(ConfigTest, DownloadBaseIsFixedAtFirstUse) {
    language("en");
    ASSERT_EQ(cfg.load(kFull, 1, 68), 0);
    // The first call joins patch address and version and keeps the result.
    EXPECT_EQ(cfg.getDownloadUrl(), "http://r/1.0.8/");
    ASSERT_EQ(cfg.load(R"({"config": [{"name": "real", "patchUrl": "http://other/"}]})", 1, 68), 0);
    EXPECT_EQ(cfg.getPatchUrl(), "http://other/");
    // A later load changes the patch address but not this base, so one run of the program stays
    // with one download place.
    EXPECT_EQ(cfg.getDownloadUrl(), "http://r/1.0.8/");
}

TEST_F(ConfigTest, NamesStampsAndZones) {
    // The old text shows that the output is overwritten, not added to.
    std::string out = "old";
    EXPECT_EQ(cConfig::getFilenameFromGamedata("string.csv", out), "gamedata/string.csv");
    EXPECT_EQ(out, "gamedata/string.csv");
    // The inputs have the form of __DATE__ and __TIME__. They become year, month, day and then
    // hour and minute; the seconds are dropped.
    EXPECT_EQ(cConfig::buildStamp("Apr 11 2014", "11:28:00"), "ver.1.68.1.140411.1128");
    // __DATE__ pads a one-digit day with a space, which must turn into a zero to keep the stamp's
    // length fixed.
    EXPECT_EQ(cConfig::buildStamp("Jan  2 2015", "09:05:59"), "ver.1.68.1.150102.0905");
    EXPECT_EQ(cConfig::buildStamp("short", "1"), "");
    cConfig::makeBuildVersion();
    // The real build time differs from build to build, so the start and the length are compared,
    // not the digits.
    EXPECT_EQ(g_strBuildVersion.rfind("ver.1.68.1.", 0), 0u);
    EXPECT_EQ(g_strBuildVersion.size(), std::string("ver.1.68.1.140411.1128").size());

    cfg.getLineTarget(out);
    EXPECT_EQ(out, "real");
    cfg.setConfigUrls("http://live/config.bin", "http://alpha/config.bin");
    EXPECT_EQ(cfg.getConfigUrl(), "http://live/config.bin");
    // The same object now answers for alpha, so neither the target name nor the configuration
    // address may be remembered from the calls above.
    answer(true, "x/");
    cfg.getLineTarget(out);
    EXPECT_EQ(out, "alpha");
    EXPECT_EQ(cfg.getConfigUrl(), "http://alpha/config.bin");
    EXPECT_TRUE(cfg.getIsInventoryService());
    EXPECT_FALSE(cfg.IsDevServer());
    EXPECT_EQ(cfg.getMessageSubType("any"), 0);
    EXPECT_EQ(cfg.getAppName_Quelbo(), "");
}

TEST_F(ConfigTest, LookupOrderPutsDownloadedFilesFirst) {
    // The same names are written in several places with different contents, so the text read back
    // tells which place was searched first.
    utiltest::ScratchDir store, packaged;
    store.write("_localizing_eng/title_eng/a.txt", "localized");
    store.write("b.txt", "root");
    packaged.write("title_eng/a.txt", "packaged");
    packaged.write("b.txt", "packaged");
    packaged.write("c.txt", "packaged");
    eng::FileUtils* fu = eng::FileUtils::getInstance();
    fu->setSearchPaths({packaged.path()});
    cFileUtil::SetStorePath(store.path());
    // \"fr\" falls back to English, which puts _localizing_eng/ of the store in the lookup.
    language("fr");
    // The store's language folder comes first, then the store's root, then the packaged files,
    // each name below being found one step later.
    EXPECT_EQ(fu->getStringFromFile("title_eng/a.txt"), "localized");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "root");
    EXPECT_EQ(fu->getStringFromFile("c.txt"), "packaged");
    // Store path and file lookup are global. They are put back so that later tests do not search
    // this test's folders.
    cFileUtil::SetStorePath("");
    eng::FileUtils::destroyInstance();
}

} // namespace
