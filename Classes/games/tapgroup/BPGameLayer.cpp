/*
 * Runs a round of the match board on top of the shared board layer. Entering builds the cell nodes
 * and spreads costly loads over later frames, then resetStage reads the script and clears the
 * round's state. The ready step lays the board, start opens play, and Update drives the clock,
 * detonations, board and input each frame. When time runs out, specials left on the board are set
 * off one by one before the game ends. Blocks are borrowed from the pool and must go back to it
 * before the pool is emptied.
 */
#include "Classes/games/tapgroup/BPGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/tapgroup/BPBlock.h"
#include "Classes/games/tapgroup/BPEffect.h"
#include "Classes/games/tapgroup/BPPlayer.h"
#include "Classes/games/tapgroup/BPScore.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

namespace jr = eng::jsonread;

namespace {
// Indexed by effect number. The extra last entry is the music, which lies past the effectCount
// given to the base layer.
const char* const kSounds[BPGameLayer::kSoundCount + 1] = {
    "Pang-01", "Pang-02", "Pang-03",    "Pang-04", "Pang-fever", "Pang-fever_02", "Pang-fever_03", "E_BUY",
    "E_Match_Bomb_03", "E_BUY", "E_BLOCK_02", "V_BONUS", "E_MISS", "E_READY", "E_GO", "E_GAMEOVER",
    "BGM_Match"};

constexpr float kBlinkEvery = 0.5f;
constexpr int kAlignPatternCells = 42;

cBoardGameLayer::sBoardGame matchGame() {
    cBoardGameLayer::sBoardGame game;
    game.gameType = BPGameLayer::kGameType;
    game.dataFile = "gamedata/blockzunk.json";
    game.sounds = kSounds;
    game.effectCount = BPGameLayer::kSoundCount;
    game.bannerZ = 5;
    game.readyEffect = BPGameLayer::kSndReady;
    game.goEffect = BPGameLayer::kSndGo;
    game.missEffect = BPGameLayer::kSndMiss;
    return game;
}

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

BPGameLayer* BPGameLayer::create() {
    auto* layer = new BPGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BPGameLayer::BPGameLayer() : cBoardGameLayer(matchGame()) {}

BPGameLayer::~BPGameLayer() {
    // After a normal exit the cell arrays are already null and this finds nothing; otherwise the
    // cells end at once.
    destroyBase(false);
    m_background.ReleaseManager();
    m_bonusBanner.ReleaseManager();
    m_touchEffect.ReleaseManager();
}

bool BPGameLayer::init() { return eng::Layer::init(); }

// --- scene entry and exit ---

void BPGameLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_built) return;
    m_built = true;
    setTouchEnabled(true);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    // Every sound's lookup along the search paths is left to two frames after the entry (past
    // the item offer's frame); a sound asked for before that makes sure of them first.
    scheduleOnce(schedule_selector(BPGameLayer::createSoundLater), 2.0f / 60);
    // The cells must exist before the fill below, which loads their scenes.
    createBase();
    // The board is laid at the ready screen; the rest of the pool fills behind it.
    m_pool.destroyCache(false);
    // A fill step returns true while more is left, and false ends it.
    cPoolFill::start(this, [this] { return m_pool.fillStep(); }, kPoolFillPerFrame);
    // The cells' bursts and score pop-ups (a scene and two fonts a cell) show only in play.
    cPoolFill::start(this, [this, cell = 0]() mutable {
        // Walks column by column: cell 0 is row 0 of column 0, and cell kRows is row 0 of column
        // 1. The counter lives in the lambda, which is why it is mutable.
        const int x = cell / kRows, y = cell % kRows;
        if (m_effects[x][y]) m_effects[x][y]->load();
        if (m_scores[x][y]) m_scores[x][y]->load();
        return ++cell < kCells;
    }, kCellFillPerFrame);
    clearBoard();
    createBanners();
    m_background.node = g_CCBIDataManager.loadbyCache("game_ccb/puzzle_bg.ccbi", this, &m_background.animationManager);
    if (m_background.node) addChild(m_background.node, 0);
    // The bonus banner, the touch effect and the cheering cat are hidden until play: they are
    // made one a frame behind the ready screen (each alone at its depth, so drawn as before).
    cPoolFill::start(this, [this, part = 0]() mutable {
        makeHiddenPart(part);
        return ++part < kHiddenParts;
    }, 1);
    // The hidden parts may not exist yet at this point, so resetStage and the round code test
    // m_player before using it.
    resetStage();
}

void BPGameLayer::makeHiddenPart(int part) {
    if (part == 0) {
        m_bonusBanner.node = g_CCBIDataManager.loadbyCache("game_ccb/match_bonus.ccbi", this, &m_bonusBanner.animationManager);
        if (m_bonusBanner.node) addChild(m_bonusBanner.node, 5);
        m_bonusBanner.SetVisible(false);
    } else if (part == 1) {
        m_touchEffect.node = g_CCBIDataManager.loadbyCache("game_ccb/match_touch_eff.ccbi", this, &m_touchEffect.animationManager);
        if (m_touchEffect.node) addChild(m_touchEffect.node, 3);
        m_touchEffect.SetVisible(false);
    } else if (part == 2) {
        m_player = BPPlayer::create();
        if (m_player) {
            m_player->setPosition(eng::Point(winSize().width / 2, 56));
            m_player->setAnchorPoint(eng::Point(0.5f, 0));
            m_player->setScale(0.7f);
            m_player->setAnimation(BPPlayer::kAniDefault);
            m_player->setVisible(false);
            addChild(m_player, 6);
        }
    }
}

void BPGameLayer::createSoundLater(float) { ensureSound(); }

void BPGameLayer::onExit() {
    eng::Layer::onExit();
    m_background.ReleaseManager();
    m_bonusBanner.ReleaseManager();
    m_touchEffect.ReleaseManager();
    // The layer has left the scene before its parts go. The cells and pool blocks are taken out of
    // play now but ended over later frames, which spreads the cost of the exit.
    destroySound();
    destroyBase(true);
    destroyCache();
}

// --- data ---

bool BPGameLayer::isUsableScript(const unsigned char* bytes, size_t size) {
    Json::Value root;
    if (!bytes || !eng::parseJson(reinterpret_cast<const char*>(bytes), size, root) || !root.isObject()) return false;
    // The falling time is used as a duration, so a script with a negative one is refused.
    return jr::F(root, "falling_time") >= 0;
}

void BPGameLayer::loadGameKeys(const Json::Value& root) {
    if (const Json::Value* list = jr::array(root, "align_list"))
        for (Json::ArrayIndex i = 0; i < list->size(); ++i) addAlignData(jr::at(*list, i));
    m_premadeNum = jr::I(root, "premade_num");
    m_fallingTime = std::max(jr::F(root, "falling_time"), 0.0f);
    m_convertMin = jr::I(root, "convert_min");
    m_bonusAppearDelay = jr::F(root, "bonus_appear_delay");
    m_bonusDelay = jr::F(root, "bonus_delay");
    m_bombSize = jr::I(root, "bomb_size");
}

// A balance row wins over the script. Without one the unit comes from "bonus_unit" and the rainbow
// bonus is the built-in default.
void BPGameLayer::loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) {
    if (row) {
        m_bonusUnit = row->getBonusValue(0);
        m_rainbowBonus = row->getBonusValue(1);
        return;
    }
    m_bonusUnit = jr::I(root, "bonus_unit");
    m_rainbowBonus = kDefaultRainbowBonus;
}

void BPGameLayer::addAlignData(const Json::Value& entry) {
    sAlignData pattern;
    if (const Json::Value* cells = jr::array(entry, "align")) {
        // The cap keeps the indices below within the pattern when the script lists too many cells.
        const Json::ArrayIndex n = std::min<Json::ArrayIndex>(cells->size(), kAlignPatternCells);
        for (Json::ArrayIndex a = 0; a < n; ++a) {
            uint32_t type = 0;
            // A cell that is not an unsigned type stays blue, as an absent one does.
            if (!jr::toU(jr::at(*cells, a), type)) continue;
            // The script lists the top row first, while row 0 is the last one listed: entry 0 goes
            // to column 0, row kRows - 1, and entry kColumns + 2 to column 2, row kRows - 2. The
            // cap at 99 keeps a huge unsigned value from turning negative as an int.
            pattern.type[a % kColumns][kRows - 1 - a / kColumns] = static_cast<int>(std::min<uint32_t>(type, 99));
        }
    }
    m_alignPatterns.push_back(pattern);
}

// --- the round ---

void BPGameLayer::resetStage() {
    // addAlignData only appends, so without this each reset would add the patterns again.
    m_alignPatterns.clear();
    loadScript();
    m_isPlaying = false;
    m_roundOver = false;
    // The list holds plain pointers to board blocks, so it is emptied before they go back to the
    // pool.
    m_specialList.clear();
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, false);
    m_needAssist = m_bonusPhase = m_specialPending = false;
    m_specialToggle = 0;
    m_lastTouchCell = eng::Point(0, 0);
    if (m_player) m_player->setVisible(false);
    m_bonusBanner.SetVisible(false);
    pushBlocksToMgr();
    if (g_GameUILayer) g_GameUILayer->resetStage();
    // The unit, the clock, the fever, the frame and the round-start offers.
    resetShell();
}

void BPGameLayer::onStartReady() {
    m_alignItem = g_Account.getItemEffect(kAlignItemEffect) != 0;
    // The old board goes before createBoard takes blocks for the new one.
    clearBoard();
    createBoard(m_premadeNum);
    takeRoundItems();
    scheduleOnce(schedule_selector(BPGameLayer::readySchedule), 1.0f);
}

void BPGameLayer::start() {
    // Comes before the base start, so the fills begun in onEnter are dealt with before play needs
    // their blocks, bursts and banners.
    cPoolFill::finish(this);
    cBoardGameLayer::start();
    m_background.SetAni("Default Timeline", false);
}

// Each frame first moves the clock, or the bonus in its place, then the detonations, then the
// board. The clock stands still during the end bonus. A round that ends in the first step leaves
// the board alone for that frame.
void BPGameLayer::Update(float dt) {
    if (m_bonusPhase) {
        frameBlockBonus(dt);
        if (m_roundOver) return;
        frameDetonate();
        frameBoard();
    } else {
        updateTime(dt);
        if (m_roundOver) return;
        frameDetonate();
        frameBoard();
        // updateTime may have started the end bonus in this very frame, so the phase is tested
        // again before frameBlock runs.
        if (!m_bonusPhase) frameBlock();
    }
}

void BPGameLayer::updateTime(float dt) {
    cBoardGameLayer::updateTime(dt);
    // Tested after the base has moved the clock: with no time left the fever stops counting, as it
    // does in state -1.
    if (getGameTime() > 0 && m_feverState != -1) countDownFever(dt);
}

void BPGameLayer::onLastCount(float dt) {
    cBoardGameLayer::onLastCount(dt);
    m_lastCountBlink -= dt;
    if (m_lastCountBlink > 0) return;
    // Set anew rather than added to, so a long frame gives one blink and not several to catch up.
    m_lastCountBlink = kBlinkEvery;
    m_background.SetAni("Default Timeline_end", false);
}

void BPGameLayer::onTimeUp(float) {
    // The clock keeps calling while no time is left; the end runs once.
    if (m_bonusPhase || m_roundOver) return;
    m_isPlaying = false;
    // The specials still on the board decide how the round ends: with none it is over at once,
    // otherwise the bonus phase sets them off first.
    getSpecialList();
    if (m_specialList.empty()) gameOver();
    else setBlockBonus();
}

void BPGameLayer::onShowTimePopup() {
    if (m_player) m_player->setVisible(false);
}

void BPGameLayer::onGameExtended() {
    // The board stays as it was; the shell resumes at the level of 99 acts with the banners.
    m_roundOver = false;
    // The flag above has to be down first, since Update drops out of a frame early while it is
    // set.
    cBoardGameLayer::onGameExtended();
}

// --- scoring ---

void BPGameLayer::calcScore(int count, bool rainbow) {
    showActCombo();
    useStartBonus();
    const int x = static_cast<int>(m_lastTouchCell.x), y = static_cast<int>(m_lastTouchCell.y);
    int c = 0;
    // c is the combo before this act, so the first act of a chain sees 0. The end bonus neither
    // reads nor raises the combo.
    if (!m_bonusPhase) {
        c = m_comboCount;
        m_comboCount = c + 1;
    }
    // Three blocks give no bonus; seven with a bonus unit of 100 give 400. Fewer than three give a
    // negative value, which is why the pop-up's figure is limited on both sides.
    const int64_t bonus = static_cast<int64_t>(count - 3) * m_bonusUnit;
    // Read before stepFeverLevel below, so an act that raises the fever is still scored at the old
    // multiplier.
    const int mag = getMagFromFever();
    if (BPScore* popup = getScorePopup(x, y))
        popup->ShowScore(static_cast<int>(std::min<unsigned>(m_scoreUnit, 0x7fffffff)), mag, false, 0,
                         static_cast<int>(std::max<int64_t>(std::min<int64_t>(bonus, 0x7fffffff), -0x7fffffff)));
    // With a unit of 200, a multiplier of 2 and a bonus of 400 this is 800. The sum is 64-bit,
    // while the pop-up gets values cut to the int range. The rainbow bonus is added to the score
    // but not to the pop-up.
    int64_t points = static_cast<int64_t>(m_scoreUnit) * mag + bonus;
    if (rainbow) points += m_rainbowBonus;
    addActPoints(points);
    // Grows only after the points are added, so the larger unit counts from the next act.
    growScoreUnit();
    const int n = stepFeverLevel();
    showFeverGauge(n);
    // Combos 1 to 4 play effects 0 to 3, one step higher each time. From 5 on the fever level
    // picks the sound, starting at effect 4 for level 0.
    int effect;
    if (c <= 0) effect = kSndPang01;
    else if (c <= 4) effect = c - 1;
    else effect = n + 4;
    playSFX(effect, 1);
}

void BPGameLayer::onFeverLevelChanged(int level) {
    // resetStage starts the toggle at 0, so the first level change of a round makes it 1, the
    // second 0 again.
    m_specialToggle = m_specialToggle == 0 ? 1 : 0;
    m_specialPending = true;
    if (level == 1) g_Setting.setHideTutorialWhenNextPlay(kGameType);
}

// --- the end bonus ---

void BPGameLayer::getSpecialList() {
    // Two passes over the board put all rainbows before the first align block, each kind ordered
    // by column and then row. The bonus sets them off in this order.
    m_specialList.clear();
    for (int pass = 0; pass < 2; ++pass)
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) {
                BPBlock* b = m_board[x][y];
                if (b && (pass == 0 ? b->IsRainbow() : b->IsAlign())) m_specialList.push_back(b);
            }
}

void BPGameLayer::setBlockBonus() {
    m_bonusPhase = true;
    // The first special waits for the appear delay, and the following ones for m_bonusDelay.
    m_bonusTimer = m_bonusAppearDelay;
    if (m_player) m_player->setVisible(true);
    m_bonusBanner.SetVisible(true);
    m_bonusBanner.SetAni("Default Timeline", false);
    playSFX(kSndBonus, 1);
    resetFever();
    clearSearch(false);
}

void BPGameLayer::frameBlockBonus(float dt) {
    m_bonusTimer -= dt;
    // One special goes each time the timer falls below zero. The empty list is seen only at the
    // next firing, so two specials take three firings and the third ends the game.
    if (m_bonusTimer >= 0) return;
    m_bonusTimer = m_bonusDelay;
    if (m_specialList.empty()) {
        m_bonusPhase = false;
        gameOver();
        return;
    }
    BPBlock* special = m_specialList.front();
    // Taken off the list before the board test, so a special that is gone costs one delay and
    // cannot hold up the rest.
    m_specialList.erase(m_specialList.begin());
    const int x = special->column(), y = special->row();
    if (getBlock(x, y) != special) return;   // no longer on the board: nothing to set off
    BlockList list;
    if (special->IsRainbow()) {
        // The rainbow enters the list by hand, already marked taken, before getMostList works on
        // the same list. The other branch leaves the centre to getSquareList.
        m_visit[x][y] = kTaken;
        list.push_back(special);
        getMostList(list);
    } else {
        getSquareList(list, x, y, kBonusSquare);
    }
    setDetonateFromList(list);
    // calcScore shows its pop-up at this cell, so the special's place stands in for a touch.
    m_lastTouchCell = eng::Point(static_cast<float>(x), static_cast<float>(y));
    clearSearch(true);
    playSFX(kSndBomb, 1);
    if (m_player) m_player->setAnimation(BPPlayer::kAniGood);
}

void BPGameLayer::getSquareList(BlockList& list, int x, int y, int size) {
    if (!onBoard(x, y)) return;
    // The centre is taken without asking canCheck, so the special itself is in the list whatever
    // that check says about it.
    m_visit[x][y] = kTaken;
    if (m_board[x][y]) list.push_back(m_board[x][y]);
    // Whole division: a size of 3 reaches 1 cell each way for a 3 by 3 square, and a size of 4
    // reaches 2 for 5 by 5.
    const int reach = size / 2;
    for (int cx = x - reach; cx <= x + reach; ++cx)
        for (int cy = y - reach; cy <= y + reach; ++cy) {
            // This check must refuse cells off the board, because the lines below index the arrays
            // directly.
            if (!canCheck(cx, cy)) continue;
            m_visit[cx][cy] = kTaken;
            list.push_back(m_board[cx][cy]);
        }
}

// --- the cell nodes and the pool ---

void BPGameLayer::createBase() {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            // A cell that already has its effect is skipped, so a repeated call neither replaces
            // nodes nor adds references.
            if (m_effects[x][y]) continue;
            BPEffect* effect = BPEffect::create();
            BPScore* score = BPScore::create();
            if (effect) {
                effect->setVisible(false);
                effect->setPosition(cellCentre(x, y));
                // The array holds its own reference besides the parent's, so the node is still
                // there when destroyBase has taken it off the layer.
                effect->retain();
                addChild(effect, 2);
            }
            if (score) {
                score->setPosition(cellCentre(x, y));
                score->retain();
                addChild(score, 4);
            }
            m_effects[x][y] = effect;
            m_scores[x][y] = score;
        }
}

void BPGameLayer::destroyBase(bool later) {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            if (BPEffect* effect = m_effects[x][y]) {
                effect->removeFromParentAndCleanup(true);
                // An effect drops its scene and then the array's reference; a score needs only the
                // release.
                cPoolRelease::end(effect, &BPEffect::letGo, later);
            }
            if (BPScore* score = m_scores[x][y]) {
                score->removeFromParentAndCleanup(true);
                cPoolRelease::end(score, &cPoolRelease::releaseOnly, later);
            }
            // Nulled at once even when the end is put off, so no later call reaches a node on its
            // way out and the destructor's call does not end it twice.
            m_effects[x][y] = nullptr;
            m_scores[x][y] = nullptr;
        }
}

void BPGameLayer::createCache() { m_pool.createCache(); }

void BPGameLayer::destroyCache() {
    // Blocks on the board go back first, since the pool ends only those in its lists.
    pushBlocksToMgr();
    m_pool.destroyCache(true);
}
