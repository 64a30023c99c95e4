/*
 * Runs the round as a loop: makeQuiz draws a quiz and sends out its pictures, Update moves them
 * and turns them round after each run, and a touch ends up in pressKey, which scores or breaks the
 * combo. clearQuiz then takes the pictures away and schedules the next makeQuiz. The steps share
 * m_quiz, m_route, m_objects and m_repeatTimer, where a timer of 0 means that no turn is due.
 * Score unit, fever and clock belong to the base class, whose hooks are overridden here to add the
 * trees and the speed level.
 */
#include "Classes/games/picture/PPGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/picture/PPCover.h"
#include "Classes/games/picture/PPKey.h"
#include "Classes/games/picture/PPKeyboard.h"
#include "Classes/games/picture/PPObject.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/director/Director.h"
#include "engine/label/LabelProtocol.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cstdio>

namespace jr = eng::jsonread;

namespace {
// The order must follow the Sound enum, because effects are played by index; the music takes the
// extra entry after the last effect, at kSoundCount.
const char* const kSounds[PPGameLayer::kSoundCount + 1] = {
    "Match_01", "Match_FEVER_01", "BUSH", "E_WORD_WORDOUT", "good", "V_BONUS", "E_MISS", "E_READY", "E_GO",
    "E_GAMEOVER", "E_LAST_COUNT", "BGM_Match"};

// The keys' touch rectangles (left, bottom, right, top), tested strictly in key order: keys 0
// and 1 overlap between x 165 and 167, where key 0 wins.
const float kKeyRects[PPGameLayer::kKeys][4] = {{19, 56, 167, 222}, {165, 56, 313, 222}, {314, 56, 462, 222}};

// The sheet of the pictures the keys and the running pictures show.
const char* const kPictureSheet = "game_tps/grim.plist";

cBoardGameLayer::sBoardGame quizGame() {
    cBoardGameLayer::sBoardGame game;
    game.gameType = PPGameLayer::kGameType;
    game.dataFile = "gamedata/picturezunk.json";
    game.sounds = kSounds;
    game.effectCount = PPGameLayer::kSoundCount;
    game.readyEffect = PPGameLayer::kSndReady;
    game.goEffect = PPGameLayer::kSndGo;
    game.missEffect = PPGameLayer::kSndMiss;
    return game;
}

eng::Point windowCentre() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Point(w.width / 2, w.height / 2);
}

// Entries of a four-entry key that the file gives; the others keep their values. An entry that
// does not fit the array's type (a chance past the int range) is logged and kept as not given.
template <class T>
void readFour(const Json::Value& root, const char* key, T (&out)[4], bool (*take)(const Json::Value&, T&)) {
    // A missing list changes nothing, a list of two sets entries 0 and 1 only, and entries past
    // the fourth are ignored.
    const Json::Value* list = jr::array(root, key);
    if (!list) return;
    for (Json::ArrayIndex i = 0; i < 4 && i < list->size(); ++i)
        if (!take(jr::at(*list, i), out[i])) eng::log("PPGameLayer: picturezunk.json \"%s\"[%u] does not fit; kept", key, i);
}
} // namespace

PPGameLayer* PPGameLayer::create() {
    auto* layer = new PPGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PPGameLayer::PPGameLayer() : cBoardGameLayer(quizGame()) {}

PPGameLayer::~PPGameLayer() {
    m_bgNode.ReleaseManager();
    m_leavesNode.ReleaseManager();
    m_rightAnswerNode.ReleaseManager();
    m_doubleBonusNode.ReleaseManager();
}

bool PPGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

// --- scene entry and exit ---

void PPGameLayer::onEnter() {
    eng::Layer::onEnter();
    // Multi-touch lets both answers of a two-picture quiz be pressed together. It is set on the
    // shared director, so onExit switches it off again.
    eng::Director::getInstance()->setMultiTouch(true);
    if (m_built) return;
    m_built = true;
    setTouchEnabled(true);
    createBanners();
    // Every sound's lookup along the search paths is left to two frames after the entry, past
    // the item offer's frame; the shell's sound calls make sure of them first.
    scheduleOnce(schedule_selector(PPGameLayer::createSoundLater), 2.0f / 60);
    createBase();
    createCache();
    resetStage();
}

void PPGameLayer::onExit() {
    eng::Layer::onExit();
    eng::Director::getInstance()->setMultiTouch(false);
    setTouchEnabled(false);
    m_bgNode.ReleaseManager();
    m_leavesNode.ReleaseManager();
    m_rightAnswerNode.ReleaseManager();
    m_doubleBonusNode.ReleaseManager();
    destroySound();
}

void PPGameLayer::createSoundLater(float) { ensureSound(); }

void PPGameLayer::createBase() {
    // The picture frames are added before the keyboard and the running pictures that show them are
    // created.
    addOptSpriteFramesWithFile(kPictureSheet);
    const eng::Point centre = windowCentre();
    // The z orders make the depth: background 0, running pictures 1 (added in makeQuiz), trees 2,
    // keyboard 3, effects 4. A picture's order must stay below 2 for it to pass behind the trees.
    m_bgNode.node = g_CCBIDataManager.loadbyCache("game_ccb/grim_bg.ccbi", this, &m_bgNode.animationManager);
    if (m_bgNode.node) addChild(m_bgNode.node, 0);
    m_keyboard = PPKeyboard::create();
    if (m_keyboard) {
        m_keyboard->setPosition(eng::Point(0, 50));
        addChild(m_keyboard, 3);
    }
    m_cover = PPCover::create();
    if (m_cover) addChild(m_cover, 2);
    cScoreFont::fillPool(this, m_scoreFonts, 5);
    // One score popup stands above each key, at x 93, 239 and 385; calcScore picks it by the key's
    // index.
    for (int i = 0; i < kKeys; ++i)
        if (m_scoreFonts[i]) m_scoreFonts[i]->setPosition(eng::Point(93 + 146.0f * i, 240));
    struct Effect {
        sCCBINode* node;
        const char* file;
    } effects[3] = {{&m_leavesNode, "game_ccb/grim_leaves_eff.ccbi"},
                    {&m_rightAnswerNode, "game_ccb/grim_rightanswer.ccbi"},
                    {&m_doubleBonusNode, "game_ccb/grim_doublebonus.ccbi"}};
    // The effects are loaded once and stay hidden until an answer or a tree shake shows them.
    for (const Effect& e : effects) {
        e.node->node = g_CCBIDataManager.loadbyCache(e.file, this, &e.node->animationManager);
        if (!e.node->node) continue;
        addChild(e.node->node, 4);
        e.node->SetVisible(false);
    }
    if (m_rightAnswerNode.node) m_rightAnswerNode.node->setPosition(centre);
    // Stays null when the effect did not load; pressKey's dynamic_cast then gives null too, and
    // the text is skipped.
    m_doubleBonusLabel = m_doubleBonusNode.node ? m_doubleBonusNode.node->findDescendantByTag(100) : nullptr;
}

// --- data ---

bool PPGameLayer::isUsableScript(const unsigned char* bytes, size_t size) {
    // The check fills managers of its own, so no round's tables are touched. One fever index
    // without a quiz is enough to refuse the file.
    Json::Value root;
    if (!bytes || !eng::parseJson(reinterpret_cast<const char*>(bytes), size, root) || !root.isObject()) return false;
    PPRouteMgr routes;
    routes.loadScript(root);
    PPQuizMgr quizzes;
    quizzes.loadScript(root, &routes);
    for (int f = 0; f < PPQuizMgr::kFeverIndexes; ++f)
        if (!quizzes.canAsk(f)) return false;
    return true;
}

void PPGameLayer::loadGameKeys(const Json::Value& root) {
    // Routes come before pictures, because the quiz loader is handed the route manager.
    m_routeMgr.loadScript(root);
    m_quizMgr.loadScript(root, &m_routeMgr);
    readFour(root, "double_chance", m_doubleChance, jr::toI);
    readFour(root, "picture_speed", m_pictureSpeed, jr::toF);
    jr::getF(root, "hint_delay", m_hintDelay);
    jr::getF(root, "quiz_delay", m_quizDelay);
    jr::getF(root, "clear_delay", m_clearDelay);
}

void PPGameLayer::loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) {
    // A balance row takes precedence; the file's own "bonus_unit" is read only when there is no
    // row.
    if (row) m_bonusUnit = row->getBonusValue(0);
    else jr::getI(root, "bonus_unit", m_bonusUnit);
}

// --- the round ---

void PPGameLayer::resetStage() {
    // The quiz and the route point into the tables the reload refills.
    m_quiz.clear();
    m_route = nullptr;
    loadScript();
    m_isPlaying = false;
    m_roundOver = false;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, false);
    m_bonusPending = false;
    if (g_GameUILayer) g_GameUILayer->resetStage();
    m_isQuizShown = false;
    removeObjects();
    m_cheerCount = 3;
    m_repeatTimer = 0;
    m_speedLevel = 0;
    m_answerCount = 0;
    m_hitCount = 0;
    m_isFirstQuiz = true;
    // The unit, the clock, the fever, the frame and the round-start offers.
    resetShell();
}

void PPGameLayer::onStartReady() {
    // The item makes the first quiz a two-picture one and lets makeQuiz roll for two pictures
    // outside fever as well.
    m_hasGameItem = g_Account.getItemEffect(kItemEffect) != 0;
    takeRoundItems();
    if (m_startBonus > 0) {
        // A start bonus replaces the score unit, and the pending flag marks the first right
        // answer's popup as a bonus.
        m_scoreUnit = static_cast<unsigned>(m_startBonus);
        m_bonusPending = true;
    }
    scheduleOnce(schedule_selector(PPGameLayer::readySchedule), 1.0f);
}

void PPGameLayer::start() {
    cBoardGameLayer::start();
    if (m_keyboard) m_keyboard->ensureEffects();
    makeQuiz(0);
}

void PPGameLayer::Update(float dt) {
    updateTime(dt);
    // Asked after the clock has stepped, so a round that is over moves no pictures in this frame.
    if (m_roundOver) return;
    if (m_repeatTimer != 0) {
        // Clamping at 0 is what makes the exact comparison below work: the timer lands on 0 once,
        // turns the run and is armed again.
        m_repeatTimer = std::max(0.0f, m_repeatTimer - dt);
        if (m_repeatTimer == 0) {
            // Counting starts at 1 here but at 0 in makeQuiz: on a return run the pictures start
            // at -100 and -200, on the first run at 0 and -100. The same picture leads both ways.
            float k = 1;
            for (PPObject* object : m_objects) {
                object->flipRotate();
                object->setDistance(-kRunBehind * k);
                k += 1;
            }
            // The direction must flip before processShake, which chooses the tree and the place of
            // the leaves by it.
            m_isReverse = !m_isReverse;
            processShake();
            m_repeatTimer = runSeconds();
        }
    }
    frameObject(dt);
}

void PPGameLayer::updateTime(float dt) {
    cBoardGameLayer::updateTime(dt);
    // The fever runs down only while time is left; -1 is the state without fever.
    if (getGameTime() > 0 && m_feverState != -1) countDownFever(dt);
}

void PPGameLayer::onTimeUp(float) {
    // The clock keeps calling while no time is left; the end runs once.
    if (m_roundOver) return;
    // A quiz still open at the end goes without a miss, and its keys leave with no delay.
    if (m_isQuizShown) {
        removeObjects();
        if (m_keyboard) m_keyboard->setDisappear(false, 0);
    }
    m_isQuizShown = false;
    m_isPlaying = false;
    gameOver();
}

void PPGameLayer::onGameExtended() {
    // The level of 99 acts with the banners again; the HUD's start is not shown twice, and the
    // speed, unit, cheer count and item stay.
    m_roundOver = false;
    takeExtendedLevel();
    if (m_cover) m_cover->setAnimation(feverIndex());
    playBGM();
    readyBanner();
}

float PPGameLayer::runSeconds() const {
    // One run lasts the travel time of the speed level plus the hint delay, during which a picture
    // that has arrived waits at the end. A sum of 0 or less gives 0, and the pictures then never
    // turn back.
    return std::max(0.0f, m_hintDelay + m_pictureSpeed[std::min(std::max(m_speedLevel, 0), 3)]);
}

// --- the quiz ---

void PPGameLayer::makeQuiz(float) {
    m_quiz.clear();
    int n = 1;
    if (isFever() || m_hasGameItem) {
        const int r = RandomIntRange(1, 100);
        // A chance of 30 gives two pictures for rolls of 1 to 30; 0 never does and 100 always
        // does.
        n = r <= m_doubleChance[std::min(std::max(feverIndex(), 0), 3)] ? 2 : 1;
    }
    // Comes after the roll, so that the item overrides its result for the first quiz.
    if (m_isFirstQuiz) {
        m_isFirstQuiz = false;
        if (m_hasGameItem) n = 2;
    }
    const sPPRoute* route = nullptr;
    if (m_quizMgr.getQuiz(feverIndex(), m_quiz, n) && m_quiz.keys[0].picture) {
        // Key 0's picture supplies the route even when key 0 is not an answer, and every running
        // picture follows it. Shuffling the picture's routes and taking the front one varies the
        // path.
        sPPPicture* first = m_quizMgr.getPicture(m_quiz.keys[0].picture->index);
        if (first && !first->routes.empty()) {
            first->shuffleRoute();
            route = m_routeMgr.Get(first->routes.front());
        }
    }
    if (!route || route->segments.empty()) {
        // Nothing to ask at this fever index: the round goes on, and asks again later (a fever
        // that ends may bring back an index that has quizzes).
        m_quiz.clear();
        eng::log("PPGameLayer: no quiz can be drawn at fever index %d", feverIndex());
        // The floor of half a second keeps a quiz delay of 0 from repeating the failed draw every
        // frame.
        scheduleOnce(schedule_selector(PPGameLayer::makeQuiz), std::max(m_quizDelay, 0.5f));
        return;
    }
    m_answerCount = n;
    m_hitCount = 0;
    m_route = route;
    m_isReverse = false;
    float k = 0;
    for (int key = 0; key < kKeys; ++key) {
        // Only the answer keys get a running picture; the others are the wrong choices.
        if (!m_quiz.keys[key].answer) continue;
        PPObject* object = PPObject::create();
        if (!object) continue;
        addChild(object, 1);
        const sPPPicture* picture = m_quiz.keys[key].picture;
        object->setAppear(picture, picture->spin ? kSpin : 0, -kRunBehind * k);
        m_objects.push_back(object);
        k += 1;
    }
    m_isQuizShown = true;
    if (m_keyboard) m_keyboard->setAppear(m_quiz);
    m_repeatTimer = runSeconds();
    processShake();
}

void PPGameLayer::frameObject(float dt) {
    if (!m_route) return;
    // The speed follows the current level, so a level gained by the first of two answers quickens
    // the remaining picture at once, while m_repeatTimer keeps the length set when the run began.
    const float seconds = m_pictureSpeed[std::min(std::max(m_speedLevel, 0), 3)];
    // A run time that is not above 0 holds the pictures where they are.
    const float speed = seconds > 0 ? m_route->totalLength / seconds : 0.0f;
    for (PPObject* object : m_objects) {
        // The picture stops at the route's end. On a route 1000 long with a run time of 2 seconds
        // it moves 500 a second, so one starting at -100 sets out 0.2 seconds late.
        const float d = std::min(m_route->totalLength, object->getDistance() + speed * dt);
        object->setDistance(d);
        // At 0 or below the picture has not set out yet and keeps its old position.
        if (d > 0) object->setPosition(m_route->getPositionFromDistance(d, m_isReverse));
        object->update(dt);
    }
}

void PPGameLayer::processShake() {
    // A forward run shakes the left tree and a reverse run the right one; the leaves go to
    // distance 0 in the current direction, where the pictures come out.
    if (m_cover) m_cover->shakeTree(m_isReverse ? 1 : 0, feverIndex());
    if (m_route && m_leavesNode.node) m_leavesNode.node->setPosition(m_route->getPositionFromDistance(0, m_isReverse));
    m_leavesNode.SetVisible(true);
    m_leavesNode.SetAni("typing_btn_eff", false);
    playSFX(kSndBush, 1);
}

void PPGameLayer::processTouch(eng::Touch* touch) {
    // Between quizzes m_quiz still holds the old keys, so touches must be stopped here until the
    // next quiz shows.
    if (!m_isPlaying || !m_isQuizShown || !touch) return;
    const int key = keyAt(touch->getLocation());
    if (key >= 0) pressKey(key);
}

int PPGameLayer::keyAt(const eng::Point& at) {
    for (int key = 0; key < kKeys; ++key) {
        const float* r = kKeyRects[key];
        // The edges belong to no key: x 313.5 lies between keys 1 and 2 and gives -1.
        if (r[0] < at.x && at.x < r[2] && r[1] < at.y && at.y < r[3]) return key;
    }
    return -1;
}

void PPGameLayer::pressKey(int key) {
    if (key < 0 || key >= kKeys) return;
    sPPKeyData& data = m_quiz.keys[key];
    // A key counts once per quiz; without this a second tap on the same answer would complete a
    // two-picture quiz.
    if (data.pressed) return;
    data.pressed = true;
    const bool right = data.answer;
    if (m_keyboard) m_keyboard->setTouch(key, right);
    // One wrong key ends the quiz even if the first of two pictures was already found.
    if (!right) {
        resetCombo();
        clearQuiz(false);
        return;
    }
    // Every third right answer cheers: the count goes 3, 2, 1, 0 and back to 3. A miss does not
    // restart it.
    m_cheerCount = std::max(0, m_cheerCount - 1);
    if (m_cheerCount == 0) {
        playSFX(kSndCheer, 1);
        m_cheerCount = 3;
    }
    m_rightAnswerNode.SetVisible(true);
    m_rightAnswerNode.SetAni("o", false);
    bool bonus = false;
    m_hitCount = std::min(m_hitCount + 1, m_answerCount);
    if (m_hitCount == m_answerCount) {
        // Only a completed two-picture quiz pays the bonus unit, which the label shows.
        if (m_answerCount == 2) {
            if (auto* label = dynamic_cast<eng::LabelProtocol*>(m_doubleBonusLabel)) {
                char text[16];
                std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(m_bonusUnit));
                label->setString(text);
            }
            m_doubleBonusNode.SetVisible(true);
            m_doubleBonusNode.SetAni("Default Timeline", false);
            playSFX(kSndDouble, 1);
            bonus = true;
        }
        clearQuiz(true);
    }
    // Runs after clearQuiz, which leaves m_quiz alone, so the key's data can still be read.
    calcScore(key, bonus);
    // Fever is asked for after calcScore has stepped its level, so the sound fits the state this
    // answer led to.
    playSFX(isFever() ? kSndRightFever : kSndRight, 1);
    // Matters for the first of two answers; after the last one m_objects is already empty.
    if (data.picture) hideObject(data.picture->index);
}

void PPGameLayer::clearQuiz(bool right) {
    removeObjects();
    m_isQuizShown = false;
    if (m_keyboard) m_keyboard->setDisappear(right, m_clearDelay);
    scheduleOnce(schedule_selector(PPGameLayer::makeQuiz), m_quizDelay);
    // Stops the turn in Update until makeQuiz arms the timer again.
    m_repeatTimer = 0;
    playSFX(kSndQuizEnd, 1);
}

// The picture is hidden but stays in m_objects, so it keeps its place in the line: if the leader
// is hidden, the other still starts its return run at -200.
void PPGameLayer::hideObject(int pictureIndex) {
    for (PPObject* object : m_objects)
        if (object->getIndex() == pictureIndex) object->setVisible(false);
}

void PPGameLayer::removeObjects() {
    for (PPObject* object : m_objects) object->removeFromParentAndCleanup(true);
    // The list holds plain pointers to children, so it is emptied together with their removal.
    m_objects.clear();
}

// --- scoring ---

void PPGameLayer::calcScore(int key, bool bonus) {
    showActCombo();
    ++m_comboCount;
    // Unit and multiplier are taken before growScoreUnit and stepFeverLevel, so an answer is paid
    // at the values it was given under.
    const unsigned u = m_scoreUnit;
    const int m = getMagFromFever();
    if (cScoreFont* popup = getScoreFont(key)) {
        popup->setVisible(true);
        popup->Show(static_cast<int>(std::min<unsigned>(u, 0x7fffffff)), m, m_bonusPending, 0, false);
    }
    // Cleared only after the popup has received the flag, so one answer alone shows the start
    // bonus.
    if (m_bonusPending) {
        if (g_GameUILayer) g_GameUILayer->playBonusEffect();
        m_bonusPending = false;
    }
    // The bonus is added after the multiplier: a unit of 500 at 2 with a bonus of 1000 gives 2000.
    // The product is formed in 64 bits so that a large unit does not overflow.
    addActPoints(static_cast<int64_t>(u) * m + (bonus ? m_bonusUnit : 0));
    growScoreUnit();
    const int n = stepFeverLevel();
    showFeverGauge(n);
}

void PPGameLayer::onFeverLevelChanged(int level) {
    // Levels 0 to 2 become looks 1 to 3, the changes into each fever.
    if (m_cover) m_cover->setAnimation(level + 1);
    g_Setting.setHideTutorialWhenNextPlay(kGameType);
    m_speedLevel = std::min(m_speedLevel + 1, 3);
}

void PPGameLayer::resetCombo() {
    // With the unit still at its start there is nothing to lose, so only the miss sounds; shield,
    // fever and speed level stay. The casts keep a negative start from turning into a huge
    // unsigned number.
    if (static_cast<long long>(m_scoreStart) >= static_cast<long long>(m_scoreUnit)) {
        playSFX(kSndMiss, 1);
        return;
    }
    // A shield is used up in place of the unit, the fever and the speed level, and the miss sound
    // is left out.
    if (m_shieldCount > 0) {
        --m_shieldCount;
        if (g_GameUILayer) g_GameUILayer->showShield(windowCentre());
        return;
    }
    m_speedLevel = 0;
    resetFever();
    m_scoreUnit = static_cast<unsigned>(std::max(m_scoreStart, 0));
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(windowCentre());
        g_GameUILayer->setComboBreak();
    }
    playSFX(kSndMiss, 1);
}

void PPGameLayer::resetFever() {
    // The trees need the level that is ending, so they are told before the base class resets the
    // fever.
    if (m_cover) m_cover->resetSize(m_feverState);
    cBoardGameLayer::resetFever();
}
