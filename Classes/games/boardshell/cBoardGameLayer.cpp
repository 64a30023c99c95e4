/*
 * Carries a board game's round from its reset to its end and keeps the score and fever state that
 * the derived game's scoring steps share. loadScript must come first, as the reset, the levels and
 * the unit all read its tuning. From there control runs through callbacks: resetShell schedules
 * the offers, readySchedule leads to ready, the two banners lead to go and start, and start
 * schedules Update. gameOver stops everything, and onGameExtended joins the chain again at ready.
 * HUD calls are skipped when no HUD exists, so the state advances without one.
 */
#include "Classes/games/boardshell/cBoardGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/cGameDataFile.h"
#include "Classes/data/cAccount.h"

#include "engine/actions/Actions.h"
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace jr = eng::jsonread;

namespace {
eng::Point windowCentre() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Point(w.width / 2, w.height / 2);
}

// At most four entries of an integer array key; entries of another type leave theirs.
void readFour(const Json::Value& root, const char* key, int out[4]) {
    const Json::Value* list = jr::array(root, key);
    if (!list) return;
    // A short list fills only its first places: [5, 8] over zeros gives 5, 8, 0, 0.
    for (Json::ArrayIndex i = 0; i < 4 && i < list->size(); ++i) jr::toI(jr::at(*list, i), out[i]);
}
} // namespace

// --- the fever arithmetic ---

int boardfever::levelFromCount(int count, const int steps[4]) {
    // Summed as long long, so large steps cannot overflow int. With steps 10, 20, 30 a count of 9
    // gives -1, 10 gives 0, 30 gives 1 and 60 gives 2; the fourth step is not read.
    const long long a = steps[0], b = steps[1], d = steps[2];
    if (count < a) return -1;
    if (count < a + b) return 0;
    if (count < a + b + d) return 1;
    return 2;
}

// Measures the acts done since the given level began against the acts it needs. With steps 10, 20,
// 30, level 0 at count 15 gives (15 - 10) / 20 = 0.25. The level is taken as passed, so it must
// fit the count to stay within 0 to 1; level 2 has nothing above it and shows full.
float boardfever::percentFromLevel(int level, int count, const int steps[4]) {
    float done, step;
    switch (level) {
    case -1: done = static_cast<float>(count), step = static_cast<float>(steps[0]); break;
    case 0: done = static_cast<float>(count - steps[0]), step = static_cast<float>(steps[1]); break;
    case 1: done = static_cast<float>(count - steps[0] - steps[1]), step = static_cast<float>(steps[2]); break;
    default: return 1.0f;
    }
    // A step of 0 is a broken row: the gauge shows empty rather than a division by zero.
    return step == 0 ? 0.0f : done / step;
}

unsigned boardfever::nextUnit(unsigned unit, int step) {
    // A start bonus can set the unit above the cap, say to 5000; it is kept, not cut down to 3000.
    if (unit > kUnitCap - 1) return unit;
    const long long grown = static_cast<long long>(unit) + step;
    if (grown < 0) return 0;
    // From 2990 a step of 9 gives 2999 and a step of 10 or more gives 3000.
    return grown <= kUnitCap - 1 ? static_cast<unsigned>(grown) : kUnitCap;
}

// --- the layer ---

cBoardGameLayer::~cBoardGameLayer() {
    // The HUD must not keep a timer pointer to a destroyed layer; a timer that another layer has
    // set since is left alone.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

void cBoardGameLayer::loadScript() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(m_game.dataFile, "rb", &size));
    Json::Value root;
    if (!bytes) {
        eng::log("%s: %s is missing; the balance row alone tunes the round", getClassName(), m_game.dataFile);
    } else if (!eng::parseJson(reinterpret_cast<const char*>(bytes.get()), size, root) || !root.isObject()) {
        eng::log("%s: %s cannot be read; the balance row alone tunes the round", getClassName(), m_game.dataFile);
        // Drops whatever the failed read left, so the readers below start from an empty document.
        root = Json::Value();
    }
    readRow(root);
    loadGameKeys(root);
}

void cBoardGameLayer::readRow(const Json::Value& root) {
    // The row replaces the shared keys as a whole: with a row, none of these five is looked up in
    // the file, even where the row holds 0.
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(m_game.gameType);
    if (row) {
        for (int i = 0; i < 4; ++i) {
            m_feverMag[i] = row->fever_mag[i];
            m_feverTime[i] = row->fever_time[i];
            m_feverCombo[i] = row->fever_combo[i];
        }
        m_scoreUnitStep = row->score_unit;
        m_scoreStart = row->score_start;
    } else {
        readFour(root, "fever_mag", m_feverMag);
        readFour(root, "fever_time", m_feverTime);
        readFour(root, "fever_combo", m_feverCombo);
        jr::getI(root, "score_unit", m_scoreUnitStep);
        jr::getI(root, "score_start", m_scoreStart);
    }
    loadGameBalance(root, row);
}

void cBoardGameLayer::createSound() {
    // This flag is what keeps ensureSound from loading the sounds again at every effect.
    m_soundMade = true;
    cSound::preloadEffect(m_game.sounds, m_game.effectCount);
    cSound::preloadBackgroundMusic(m_game.sounds[m_game.effectCount]);
    cSound::setVolume(m_game.musicVolume, m_game.effectVolume);
}

void cBoardGameLayer::destroySound() { cSound::unloadEffect(); }

void cBoardGameLayer::ensureSound() {
    if (!m_soundMade) createSound();
}

void cBoardGameLayer::playSFX(int index, int value) {
    // An effect index left at its default of -1 ends here, so a game without that sound needs no
    // check of its own.
    if (index < 0 || index >= m_game.effectCount) return;
    ensureSound();
    cSound::playEffect(index, false, value);
}

void cBoardGameLayer::playBGM() {
    ensureSound();
    cSound::playBackgroundMusic(true);
}

// --- fever ---

int cBoardGameLayer::getFeverStateFromCount() const { return boardfever::levelFromCount(m_comboCount, m_feverCombo); }

float cBoardGameLayer::getFeverPercentFromCount() const {
    return boardfever::percentFromLevel(m_feverState, m_comboCount, m_feverCombo);
}

// Level -1 reads entry 0 and level 2 entry 3, hence the shift by one; the clamp keeps the index
// inside the table.
int cBoardGameLayer::getMagFromFever() const { return m_feverMag[std::min(std::max(m_feverState + 1, 0), 3)]; }

int cBoardGameLayer::getFeverTimeFromCount() const { return m_feverTime[std::min(std::max(m_feverState + 1, 0), 3)]; }

void cBoardGameLayer::resetCombo() {
    // Compared as long long because a negative start, converted to unsigned, would look like a
    // huge unit. With start 100 and unit 100 the miss ends here, before a shield is spent.
    if (static_cast<long long>(m_scoreStart) >= static_cast<long long>(m_scoreUnit)) return;   // nothing to lose yet
    // A shield keeps the unit, the count and the fever level, and the miss effect is not played.
    if (m_shieldCount > 0) {
        --m_shieldCount;
        if (g_GameUILayer) g_GameUILayer->showShield(windowCentre());
        return;
    }
    resetFever();
    m_scoreUnit = static_cast<unsigned>(std::max(m_scoreStart, 0));
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(windowCentre());
        g_GameUILayer->setComboBreak();
    }
    playSFX(m_game.missEffect, 1);
}

void cBoardGameLayer::resetFever() {
    // m_feverTimeLeft stays as it is; the next level change in stepFeverLevel sets it anew.
    m_feverState = -1;
    m_comboCount = 0;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverZero();
        g_GameUILayer->setFeverMode(3, true);
    }
}

void cBoardGameLayer::countDownFever(float dt) {
    // There is no test for a running fever: once the time is used up, another call clears the
    // count gathered toward the next level, so call it only while isFever holds.
    m_feverTimeLeft -= dt;
    if (m_feverTimeLeft <= 0) resetFever();
}

// --- the scoring act ---

void cBoardGameLayer::showActCombo() {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(m_game.comboPoint);
}

void cBoardGameLayer::useStartBonus() {
    if (m_startBonus <= 0) return;
    m_scoreUnit = static_cast<unsigned>(m_startBonus);
    if (g_GameUILayer) {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        g_GameUILayer->setZunkPointPos(eng::Point(win.width / 2, win.height / 2 + 100), true);
        g_GameUILayer->showBonusEffect(eng::Point(0, 0));
    }
    // Clearing it makes the bonus work once; later acts grow from the unit set above.
    m_startBonus = 0;
}

void cBoardGameLayer::addActPoints(int64_t points) {
    if (points > 0) {
        // Added in 64 bits: with a 32-bit score, 4294967290 plus 10 stops at 4294967295 instead of
        // wrapping to 4.
        const uint64_t total = static_cast<uint64_t>(m_score) + static_cast<uint64_t>(points);
        m_score = static_cast<unsigned>(std::min<uint64_t>(total, std::numeric_limits<unsigned>::max()));
    }
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
}

void cBoardGameLayer::growScoreUnit() { m_scoreUnit = boardfever::nextUnit(m_scoreUnit, m_scoreUnitStep); }

int cBoardGameLayer::stepFeverLevel() {
    const int n = getFeverStateFromCount();
    // Acts within a level change nothing here, so they do not refill its time. The game must have
    // counted the act in m_comboCount before this call.
    if (n == m_feverState) return n;
    cGameUILayer* hud = g_GameUILayer;
    // Fills the gauge of the level being left, so it must come before m_feverState changes. Levels
    // -1, 0 and 1 have gauges 0, 1 and 2; level 2 shares gauge 2.
    if (hud) hud->setFeverPercent(100, boardfever::gaugeOfLevel(m_feverState));
    m_feverState = n;
    if (hud) {
        hud->setFeverMode(n, true);
        hud->setFeverModeText(n, windowCentre());
    }
    m_feverTimeLeft = static_cast<float>(m_feverTime[n + 1]);
    // Called last, so the game's hook finds the new level and its full time already in place.
    onFeverLevelChanged(n);
    return n;
}

void cBoardGameLayer::showFeverGauge(int level) {
    // The fill comes from the stored level while the argument only picks the gauge, so pass the
    // level that stepFeverLevel returned.
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(getFeverPercentFromCount() * 100, boardfever::gaugeOfLevel(level));
}

// --- the round flow ---

void cBoardGameLayer::createBanners() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    const char* frames[2] = {"ready.png", "go.png"};
    eng::Sprite** banners[2] = {&m_readySprite, &m_goSprite};
    for (int i = 0; i < 2; ++i) {
        eng::Sprite* banner = eng::Sprite::createWithSpriteFrameName(frames[i]);
        if (!banner) {
            eng::log("%s: no sprite frame %s", getClassName(), frames[i]);
            // The empty sprite can still run the banner's actions, and the callback among them
            // carries the round on to play.
            banner = eng::Sprite::create();
        }
        banner->setPosition(windowCentre());
        banner->setOpacity(0);
        banner->setVisible(false);
        addChild(banner, m_game.bannerZ);
        *banners[i] = banner;
    }
}

void cBoardGameLayer::resetShell() {
    m_scoreUnit = static_cast<unsigned>(std::max(m_scoreStart, 0));
    initGameTimer(kRoundSeconds, static_cast<float>(g_Account.getExtendTime()));
    resetFever();
    // Keeps Update from running during the banners; start schedules it again.
    unschedule(schedule_selector(cBoardGameLayer::runUpdate));
    scheduleOnce(schedule_selector(cBoardGameLayer::readyForGame), 0);
}

void cBoardGameLayer::takeRoundItems() {
    m_shieldCount = g_Account.getShieldCount();
    // Three start items give a unit of 300 for the first act.
    m_startBonus = g_Account.getStartZunk() * 100;
}

void cBoardGameLayer::readySchedule(float) {
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, false)) {
        // ready is left to the closing of the tutorial; returning here keeps it from also running
        // now.
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cBoardGameLayer::ready));
        return;
    }
    ready();
}

void cBoardGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    playBGM();
    readyBanner();
}

void cBoardGameLayer::readyBanner() {
    // go follows after the whole banner, 0.5 s in and 1 s out.
    runBanner(m_readySprite, 0.5f, 1.0f, static_cast<eng::SEL_CallFunc>(&cBoardGameLayer::go), false);
    playSFX(m_game.readyEffect, 1);
}

void cBoardGameLayer::go() {
    // With the call placed before the fade-out, play starts after 0.1 s while the banner fades for
    // another second.
    runBanner(m_goSprite, 0.1f, 1.0f, static_cast<eng::SEL_CallFunc>(&cBoardGameLayer::start), true);
    playSFX(m_game.goEffect, 1);
}

void cBoardGameLayer::runBanner(eng::Sprite* banner, float in, float out, eng::SEL_CallFunc then, bool thenFirst) {
    // Without a banner the next step runs at once; otherwise the round would wait for a callback
    // that never comes.
    if (!banner) {
        (this->*then)();
        return;
    }
    // A second run (after bought time) starts from the banner's hidden look again.
    banner->stopAllActions();
    banner->setOpacity(0);
    banner->setVisible(true);
    eng::CallFunc* call = eng::CallFunc::create(this, then);
    eng::FiniteTimeAction* fadeIn = eng::FadeIn::create(in);
    eng::FiniteTimeAction* fadeOut = eng::FadeOut::create(out);
    banner->runAction(thenFirst ? eng::Sequence::create(fadeIn, call, fadeOut, nullptr)
                                : eng::Sequence::create(fadeIn, fadeOut, call, nullptr));
}

void cBoardGameLayer::start() {
    setTouchEnabled(true);
    m_isPlaying = true;
    // A round resumed with bought time passes here again, so the mark left by gameOver has to go.
    m_roundOver = false;
    schedule(schedule_selector(cBoardGameLayer::runUpdate));
}

void cBoardGameLayer::gameOver() {
    m_roundOver = true;
    m_isPlaying = false;
    setTouchEnabled(false);
    // Stops Update along with the layer's other schedules; after bought time only a new pass
    // through start brings it back.
    unscheduleAllSelectors();
    if (g_GameUILayer) g_GameUILayer->gameOver(m_game.gameType, m_score);
}

void cBoardGameLayer::onGameExtended() {
    // Comes before ready so that the level, gauge and time are set when the banners run. The score
    // and its unit carry over.
    takeExtendedLevel();
    ready();
}

void cBoardGameLayer::takeExtendedLevel() {
    m_isPlaying = false;
    m_comboCount = kExtendedCombo;
    // With steps 10, 20, 30 the 99 acts pass the sum of 60 and give level 2; larger steps can give
    // a lower level, or none.
    m_feverState = getFeverStateFromCount();
    if (g_GameUILayer) {
        // Level n fills gauge n, the same one stepFeverLevel fills on the way from level n - 1 to
        // n.
        if (m_feverState >= 0) g_GameUILayer->setFeverPercent(100, std::min(m_feverState, 2));
        g_GameUILayer->setFeverMode(m_feverState, false);
    }
    m_feverTimeLeft = static_cast<float>(m_feverTime[m_feverState + 1]);
}

// --- touches ---

void cBoardGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_game.touchPriority, true);
}

bool cBoardGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // Refused before the tutorial or the board sees it, so a paused game changes nothing on a tap.
    if (eng::Director::getInstance()->isPaused()) return false;
    // A touch the tutorial takes is claimed but not passed to processTouch, so turning a page
    // makes no move on the board.
    if (g_GameUILayer && g_GameUILayer->tutorialTakesTouch(this, [this] { ready(); })) return true;
    processTouch(touch);
    return true;
}
