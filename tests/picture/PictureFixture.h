#pragma once
// Shared set-up of the picture quiz's tests: the round shell's clean engine, balance row 18, a
// small data file (one shape class of three pictures on one straight route of 600 pixels) in the
// game-data archive, a game played before (no forced tutorial), a pinned seed, and the real
// scene entered as the lobby's game switch makes it. Keys are pressed through the touch
// dispatcher at the middle of their rectangles.
#include "tests/gameui/GameUIFixture.h"
#include "tests/support/GameArchive.h"

#include "Classes/games/picture/PPGameLayer.h"
#include "Classes/games/picture/PPGameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Random.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>
#include <vector>

namespace pptest {

inline std::string dataFile() {
    return R"({"picture": [
        {"picidx": 1, "filename": "grim_cat_red.png", "shape": 0, "color": 0, "pattern": [1], "rotate": true},
        {"picidx": 2, "filename": "grim_cat_blue.png", "shape": 0, "color": 1, "pattern": [1]},
        {"picidx": 3, "filename": "grim_cat_yellow.png", "shape": 0, "color": 2, "pattern": [1]}],
      "group": [{"fever": 0, "shape": [0]}, {"fever": 1, "shape": [0]}, {"fever": 2, "shape": [0]}, {"fever": 3, "shape": [0]}],
      "pattern": [{"idx": 1, "pos": [{"motion": [0, 400]}, {"motion": [600, 400]}]}],
      "double_chance": [0, 30, 50, 100], "picture_speed": [4, 3, 2.5, 2],
      "hint_delay": 1.5, "quiz_delay": 0.5, "clear_delay": 0.3})";
}

inline const char* kBalance = R"({"balance_data": [{"gametype": 18, "score_start": 100, "score_unit": 100,
    "fever_mag": [1, 2, 3, 4], "fever_time": [0, 5, 5, 5], "fever_combo": [3, 3, 3, 1], "bonus_value": [500]}]})";

class PPTest : public gameuitest::GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        cMainmenuLayer::setGameType(PPGameLayer::kGameType);
        knowsTheGame(PPGameLayer::kGameType);
        setBalance(kBalance);
        eng::test::openArchive({{"gamedata/picturezunk.json", dataFile()}});
        eng::Random::pinSeed(7);
    }
    void TearDown() override {
        eng::safeRelease(m_scene);
        eng::Random::unpinSeed();
        g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>("{}"), 2);
        GameUITest::TearDown();
    }

    // Enters the scene and steps until the round plays (after ready and go).
    PPGameLayer* enter() {
        eng::safeRelease(m_scene);
        m_scene = PPGameScene::create();
        m_scene->retain();
        eng::Director::getInstance()->runWithScene(m_scene);
        for (int i = 0; i < 400 && !game()->isPlaying(); ++i) step();
        return game();
    }
    PPGameLayer* game() const { return m_scene->getGameLayer(); }
    static void step(int frames = 1) { eng::test::stepFrames(frames, gameuitest::kDt); }
    static void seconds(float s) { eng::test::stepSeconds(s, gameuitest::kDt); }

    static void touchAt(const eng::Point& p) {
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(0, p);
        touches->touchEnded(0, p);
    }
    static eng::Point keyCentre(int key) {
        const float x[3] = {93, 239, 388};
        return eng::Point(x[key], 139);
    }
    static void press(int key) { touchAt(keyCentre(key)); }
    // The first key of the shown quiz whose answer flag is (or is not) set, or -1.
    int keyWith(bool answer, int from = 0) const {
        for (int k = from; k < 3; ++k)
            if (game()->getQuiz().keys[k].answer == answer && !game()->getQuiz().keys[k].pressed) return k;
        return -1;
    }
    // Right answers until the quiz ends, then steps until the next quiz shows.
    void answerRight() {
        for (int k = keyWith(true); k >= 0; k = keyWith(true)) press(k);
        nextQuiz();
    }
    void nextQuiz() {
        for (int i = 0; i < 200 && !game()->isQuizShown(); ++i) step();
    }
    // The game's effects played since the last clear, by name, in order.
    static std::vector<std::string> effects() {
        static const char* const kOwn[] = {"Match_01", "Match_FEVER_01", "BUSH", "E_WORD_WORDOUT", "good", "V_BONUS", "E_MISS"};
        std::vector<std::string> names;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect)) {
            const size_t slash = e.path.find_last_of('/');
            std::string name = e.path.substr(slash == std::string::npos ? 0 : slash + 1);
            const size_t dot = name.find_last_of('.');
            if (dot != std::string::npos) name = name.substr(0, dot);
            for (const char* own : kOwn)
                if (name == own) names.push_back(name);
        }
        return names;
    }
    static int count(const std::vector<std::string>& names, const char* name) {
        int n = 0;
        for (const std::string& s : names) n += s == name;
        return n;
    }
    static void clearSounds() { eng::SimpleAudioEngine::getInstance()->clearEvents(); }

    PPGameScene* m_scene = nullptr;
};

} // namespace pptest
