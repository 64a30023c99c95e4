// Every game's pattern, level and tuning reader over its packaged file with numbers near the
// int range written in: the extremes and -1 in each number's place, one at a time, and every
// number at once (so two counts of 2147483647 meet in a sum, and 2147483647 meets a 1). A reader
// that adds, multiplies or offsets a number before its bound check wraps here, which the
// sanitizer build reports; a wrapped size shows in any build as a huge allocation. JSON files
// also get reals far past the int range and past the float range in each place, so every real a
// game reads meets a value no cast may take. The draws after a load are the round's own reads of
// what was kept; the games that read their keys into their layer are read through the layer, from
// an archive that holds the file as the downloaded one would.
#include "Classes/Flipper/FPLaunchManager.h"
#include "Classes/Flipper/FPObstacleManager.h"
#include "Classes/Flipper/FPPlayer.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/Jumper/JPNote.h"
#include "Classes/Typing/TPGameWordDataManager.h"
#include "Classes/cardZunk/CPQueMaker.h"
#include "Classes/crossZunk/CRPatternMaker.h"
#include "Classes/cuttingZunk/CUTBubblePatternMaker.h"
#include "Classes/divideZunk/DVPatternMaker.h"
#include "Classes/games/basket/BKPatternMaker.h"
#include "Classes/games/batting/BAH2NoteMaker.h"
#include "Classes/games/bubblepit/PDConfig.h"
#include "Classes/games/cardslide/COPPatternLoadLayer.h"
#include "Classes/games/chain/ZMMap.h"
#include "Classes/games/chain/ZMPatternMgr.h"
#include "Classes/games/chain/ZMScript.h"
#include "Classes/games/chain2/ZM2GameLayer.h"
#include "Classes/games/connect/cSzechwanNodeMaker.h"
#include "Classes/games/dodgeball/FGPatternLoadLayer.h"
#include "Classes/games/escape/ESPatternMaker.h"
#include "Classes/games/flow/cFlowNoteMaker.h"
#include "Classes/games/heading/HDPatternMaker.h"
#include "Classes/games/memory/cSEQNoteMaker.h"
#include "Classes/games/picture/PPGameLayer.h"
#include "Classes/games/stones/LPGameLayer.h"
#include "Classes/games/tapgroup/BPGameLayer.h"
#include "Classes/games/touch/cmBubbleManager.h"
#include "Classes/games/touch/cmRandom_Pattern.h"
#include "Classes/games/watertank/WAPTankLayer.h"
#include "Classes/games/whackamole/cMOPLayer.h"
#include "Classes/ladderZunk/LDPatternMaker.h"
#include "Classes/targetZunk/TGPPatternLayer.h"
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"
#include "tests/support/GameArchive.h"

#include "engine/base/Json.h"
#include "engine/base/Ref.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// A layer made and read as a round makes it, from an archive that holds `text` as `file`.
template <class Layer>
Layer* layerOver(const char* file, const std::string& text) {
    eng::test::openArchive({{std::string("gamedata/") + file, text}});
    Layer* layer = Layer::create();
    if (layer) layer->retain();
    return layer;
}

void done(eng::Ref* layer) {
    if (layer) layer->release();
    eng::AutoreleasePool::getInstance()->clear();
}

struct Reader {
    const char* file;   // under data/gamedata/common/
    std::function<void(const std::string&)> read;
};

const Reader kReaders[] = {
    {"typing_pattern.json", [](const std::string& t) { TPGameWordDataManager().loadFromData(t.data(), t.size()); }},
    {"seqmemory.csv", [](const std::string& t) { cSEQNoteMaker().loadFromBytes(bytes(t), t.size()); }},
    {"card_pattern.json", [](const std::string& t) { CPQueMaker().loadFromText(t.data(), t.size()); }},
    {"cutting_pattern.json", [](const std::string& t) { CUTBubblePatternMaker().loadFromText(t.data(), t.size()); }},
    {"flowgamedata.csv", [](const std::string& t) { cFlowNoteMaker().loadFromData(bytes(t), t.size()); }},
    {"DivideZunk_Pattern.json",
     [](const std::string& t) {
         DVPatternMaker p;
         if (!p.loadFromBytes(bytes(t), t.size())) return;
         const std::vector<int>& select = p.GetRandomPatternList();
         for (int k = 0; k < DVPatternMaker::kLists; ++k) (void)p.GetPattern(k, select[k]);
     }},
    {"blockzunk.json", [](const std::string& t) { BPGameLayer::isUsableScript(bytes(t), t.size()); }},
    {"fly_note.csv", [](const std::string& t) { FLYGamePlatformMgr::IsPlayable(bytes(t), t.size()); }},
    {"flipper.json",
     [](const std::string& t) {
         fptuning::isPlayable(bytes(t), t.size());
         Json::Value root;
         if (!fptuning::parse(t.data(), t.size(), root)) return;
         fptuning::applyTopLevel(root);
         if (FPObstacleManager* obstacles = FPObstacleManager::create()) obstacles->load(root);
         if (FPLaunchManager* pads = FPLaunchManager::create()) {
             pads->load(root);
             for (int level = 0; level < 4; ++level) (void)pads->popPos(level);
         }
         if (FPPlayer* player = FPPlayer::create()) player->load(root);
         eng::AutoreleasePool::getInstance()->clear();
     }},
    {"jump_note.csv",
     [](const std::string& t) {
         JPNoteFile notes;
         JPNoteReader::parse(bytes(t), t.size(), notes);
         (void)notes.isPlayable();
     }},
    {"picturezunk.json",
     [](const std::string& t) {
         PPGameLayer::isUsableScript(bytes(t), t.size());
         PPGameLayer* quiz = layerOver<PPGameLayer>("picturezunk.json", t);
         if (!quiz) return;
         quiz->loadScript();
         sPPQuiz drawn;
         for (int f = 0; f < PPQuizMgr::kFeverIndexes; ++f) quiz->quizMgr().getQuiz(f, drawn, 2);
         done(quiz);
     }},
    {"linkzunk.json",
     [](const std::string& t) {
         LPGameLayer::isUsableScript(bytes(t), t.size());
         LPGameLayer* links = layerOver<LPGameLayer>("linkzunk.json", t);
         if (links) links->loadScript();
         done(links);
     }},
    {"blockzunk.json",
     [](const std::string& t) {
         BPGameLayer* match = layerOver<BPGameLayer>("blockzunk.json", t);
         if (match) match->loadScript();
         done(match);
     }},
    {"zumazunk2.json",
     [](const std::string& t) {
         ZM2GameLayer::isUsableScript(bytes(t), t.size());
         ZM2GameLayer* chain = layerOver<ZM2GameLayer>("zumazunk2.json", t);
         if (!chain) return;
         chain->loadScript();
         for (float d = -100; d < 3000; d += 250) (void)chain->map().getPositionFromDistance(d);
         for (int level = 0; level < 4; ++level) (void)chain->patterns().GetPattern(level);
         done(chain);
     }},
    {"zumazunk.json",
     [](const std::string& t) {
         eng::test::openArchive({{"gamedata/zumazunk.json", t}});
         Json::Value script;
         if (!zm::readScript(script)) return;
         std::vector<eng::Point> points;
         ZMMap::pointsFromScript(script, points);
         ZMPatternMgr().addFromScript(script);
     }},
    {"molezunk.json",
     [](const std::string& t) {
         cMOPLayer* mole = layerOver<cMOPLayer>("molezunk.json", t);
         if (mole) mole->loadScript();
         done(mole);
     }},
    {"pattern.json",
     [](const std::string& t) {
         cmBubbleManager* bubbles = layerOver<cmBubbleManager>("pattern.json", t);
         if (bubbles) bubbles->Init();
         done(bubbles);
     }},
    {"pattern_table.json",
     [](const std::string& t) {
         eng::test::openArchive({{"gamedata/pattern_table.json", t}});
         cmRandom_Pattern().InitData();
     }},
    {"bah2_pattern.json",
     [](const std::string& t) {
         const std::string groups = eng::test::readSource("data/gamedata/common/bah2_pattern_group.json");
         BAH2NoteMaker maker;
         maker.loadFromData(t.data(), t.size(), groups.data(), groups.size());
         for (int i = 0; i < 12; ++i) (void)maker.Get(i % 6 - 1);
     }},
    {"CrossZunk_Pattern.json",
     [](const std::string& t) {
         CRPatternMaker p;
         if (p.loadFromBytes(bytes(t), t.size()))
             for (int k = 0; k < CRPatternMaker::kLevels; ++k) (void)p.GetPattern(k);
     }},
    {"LadderZunk_Pattern.json",
     [](const std::string& t) {
         LDPatternMaker p;
         if (p.loadFromBytes(bytes(t), t.size()))
             for (int f = 0; f < LDPatternMaker::kFevers; ++f)
                 for (int l = 0; l < LDPatternMaker::kLevels; ++l) (void)p.GetRandomPattern(f, l);
     }},
    {"changeZunk.json",
     [](const std::string& t) {
         TFOPatternLoadLayer p;
         p.loadFromBytes(bytes(t), t.size());
         for (int l = 0; l < TFOPatternLoadLayer::kLevels; ++l) {
             const turn_pattern drawn = p.getPattern(l);
             EXPECT_LE(drawn.cells.size(), 25u);
         }
     }},
    {"copZunk.json",
     [](const std::string& t) {
         COPPatternLoadLayer p;
         p.loadFromBytes(bytes(t), t.size());
         for (int l = 0; l < COPPatternLoadLayer::kLists; ++l) EXPECT_LE(p.getPattern(l).cells.size(), 25u);
     }},
    {"BasketZunk_Pattern.json",
     [](const std::string& t) {
         BKPatternMaker p;
         if (p.loadFromBytes(bytes(t), t.size()))
             for (int k = 0; k < BKPatternMaker::kLevels; ++k) (void)p.GetPattern(k);
     }},
    {"HeadingZunk_Pattern.json", [](const std::string& t) { HDPatternMaker().loadFromBytes(bytes(t), t.size()); }},
    {"EscapeZunk_Pattern.json",
     [](const std::string& t) {
         ESPatternMaker p;
         if (p.loadFromBytes(bytes(t), t.size()))
             for (int l = 0; l < ESPatternMaker::kLevels; ++l) (void)p.GetPattern(l);
     }},
    {"clayshooting.json",
     [](const std::string& t) {
         TGPPatternLayer p;
         p.init();
         if (p.loadFromBytes(bytes(t), t.size()))
             for (int s = 0; s < TGPPatternLayer::kStates; ++s) (void)p.getPattern(s, s % 2 == 1);
     }},
    {"figuzunk_pattern.json",
     [](const std::string& t) {
         FGPatternLoadLayer p;
         p.init();
         if (p.loadFromBytes(bytes(t), t.size()))
             for (int l = 0; l < FGPatternLoadLayer::kLevels; ++l) {
                 (void)p.getPattern(l);
                 (void)p.getFireBallPattern(l);
                 (void)p.getMissIdx(l);
             }
     }},
    {"zunkdang.json",
     [](const std::string& t) {
         PDConfig config;
         config.loadFromBytes(t.data(), t.size());
         (void)PDConfig::isPlayable(bytes(t), t.size());
         for (int l = 0; l < PDConfig::kLevels; ++l) {
             (void)config.get(l);
             (void)config.getAddTime(l);
         }
     }},
    {"szechwan_pattern.json", [](const std::string& t) { cSzechwanNodeMaker::isUsable(bytes(t), t.size()); }},
    {"balance_table.json", [](const std::string& t) { sWAPTuning::isPlayable(bytes(t), t.size()); }},
};

// Where the numbers of a text stand: runs of digits (with a sign and a fraction) that are not
// part of a name such as "Line1_Pattern" or a quoted key.
std::vector<std::pair<size_t, size_t>> numbersIn(const std::string& t) {
    std::vector<std::pair<size_t, size_t>> spans;
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '"'; };
    for (size_t i = 0; i < t.size();) {
        const bool sign = t[i] == '-' && i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1]));
        if ((!sign && !std::isdigit(static_cast<unsigned char>(t[i]))) || (i > 0 && word(t[i - 1]))) {
            ++i;
            continue;
        }
        size_t j = i + (sign ? 1 : 0);
        while (j < t.size() && (std::isdigit(static_cast<unsigned char>(t[j])) || t[j] == '.')) ++j;
        if (j >= t.size() || !word(t[j])) spans.emplace_back(i, j - i);
        i = j;
    }
    return spans;
}

TEST(HostileNumbers, EveryReaderTakesTheIntExtremesInEveryPlaceWithoutWrapping) {
    eng::setLogToStderr(false);
    const char* const values[] = {"2147483647", "2147483648", "-2147483648", "-1"};
    // Past the int range and, the last, past the float range; each place gets the first alone.
    const char* const reals[] = {"1e30", "-1e30", "1e300"};
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.file);
        const std::string text = eng::test::readSource(std::string("data/gamedata/common/") + r.file);
        ASSERT_FALSE(text.empty());
        const std::vector<std::pair<size_t, size_t>> spans = numbersIn(text);
        ASSERT_FALSE(spans.empty());
        r.read(text);
        std::vector<const char*> hostile(std::begin(values), std::end(values));
        if (std::string(r.file).find(".json") != std::string::npos) hostile.insert(hostile.end(), std::begin(reals), std::end(reals));
        for (const char* v : hostile) {
            SCOPED_TRACE(v);
            std::string all = text;
            for (size_t k = spans.size(); k-- > 0;) all.replace(spans[k].first, spans[k].second, v);
            r.read(all);
            if (v == reals[1] || v == reals[2]) continue;
            for (const auto& span : spans) {
                std::string one = text;
                one.replace(span.first, span.second, v);
                r.read(one);
            }
        }
    }
}

// The picture quiz reads its chances as ints and its speeds as floats into the layer: an entry that
// fits neither is kept as not given (a chance past the range once became INT_MIN), and the item
// screen's check still lets the file play.
TEST(HostileNumbers, ThePictureQuizKeepsEveryChanceAndSpeedThatDoesNotFitAsNotGiven) {
    eng::setLogToStderr(false);
    Json::Value root;
    ASSERT_TRUE(eng::parseJson(eng::test::readSource("data/gamedata/common/picturezunk.json"), root));
    Json::Value chances(Json::arrayValue), speeds(Json::arrayValue);
    for (double c : {2147483648.0, 1e30, -2147483649.0, 40.0}) chances.append(c);
    for (double v : {3.5e38, -1e300, 1.25, 2.0}) speeds.append(v);
    root["double_chance"] = chances;
    root["picture_speed"] = speeds;
    const std::string text = Json::FastWriter().write(root);
    EXPECT_TRUE(PPGameLayer::isUsableScript(bytes(text), text.size()));
    PPGameLayer* quiz = layerOver<PPGameLayer>("picturezunk.json", text);
    ASSERT_NE(quiz, nullptr);
    quiz->loadScript();
    const int* chance = quiz->getDoubleChance();
    const float* speed = quiz->getPictureSpeed();
    EXPECT_EQ(std::vector<int>(chance, chance + 4), (std::vector<int>{0, 0, 0, 40}));
    EXPECT_EQ(std::vector<float>(speed, speed + 4), (std::vector<float>{0, 0, 1.25f, 2.0f}));
    done(quiz);
}

} // namespace
