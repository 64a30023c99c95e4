/*
 * Runs a round of the stone-linking board on top of cBoardGameLayer. Entry builds the nodes, the
 * pool and the first board, and resetStage prepares a round. Update drives either the clock or the
 * finish bonus, then the blasts and the board. calcScore pays a clear and steps the fever. When
 * time runs out, onTimeUp has the specials still on the board fired one at a time before gameOver.
 * Stones return to a pool, so a stone pointer kept across frames must be checked against the board
 * before use.
 */
#include "Classes/games/stones/LPGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/stones/LPGuide.h"
#include "Classes/games/stones/LPNodes.h"
#include "Classes/games/stones/LPStone.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

namespace jr = eng::jsonread;

namespace {
// The order must match the layer's sound constants; the entry at kSoundCount, past the effects, is
// the music. calcScore also adds to kSndPang01, so the Pang names must stay in a row.
const char* const kSounds[LPGameLayer::kSoundCount + 1] = {
    "E_LINK_00", "E_LINK_01", "E_LINK_02", "E_LINK_03", "E_LINK_04", "E_LINK_05", "E_LINK_06", "E_LINK_07",
    "Pang-01", "Pang-02", "Pang-03", "Pang-04", "Pang-fever", "Pang-fever_02", "Pang-fever_03",
    "E_Match_Bomb_03", "E_BLOCK_02", "V_BONUS", "E_MISS", "E_READY", "E_GO", "E_GAMEOVER", "E_LAST_COUNT",
    "BGM_Match"};

constexpr int kAlignPatternCells = 42;

cBoardGameLayer::sBoardGame linkGame() {
    cBoardGameLayer::sBoardGame game;
    game.gameType = LPGameLayer::kGameType;
    game.dataFile = "gamedata/linkzunk.json";
    game.sounds = kSounds;
    game.effectCount = LPGameLayer::kSoundCount;
    game.readyEffect = LPGameLayer::kSndReady;
    game.goEffect = LPGameLayer::kSndGo;
    game.missEffect = LPGameLayer::kSndMiss;
    return game;
}

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

LPGameLayer* LPGameLayer::create() {
    auto* layer = new LPGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LPGameLayer::LPGameLayer() : cBoardGameLayer(linkGame()) {}

LPGameLayer::~LPGameLayer() {
    // Covers a layer deleted without onExit, such as one whose init failed; after onExit the cell
    // pointers are null and the loops find nothing to do.
    destroyBase(false);
    m_bgNode.ReleaseManager();
    m_bonusBanner.ReleaseManager();
}

bool LPGameLayer::init() { return eng::Layer::init(); }

void LPGameLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_built) return;
    m_built = true;
    setTouchEnabled(true);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    // The link lines, the foot ring and the board.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/dots.plist");
    createBanners();
    m_bgNode.node = g_CCBIDataManager.loadbyCache("game_ccb/dots_bg.ccbi", this, &m_bgNode.animationManager);
    if (m_bgNode.node) addChild(m_bgNode.node, 0);
    m_bonusBanner.node = g_CCBIDataManager.loadbyCache("game_ccb/match_bonus.ccbi", this, &m_bonusBanner.animationManager);
    if (m_bonusBanner.node) addChild(m_bonusBanner.node, 6);
    m_bonusBanner.SetVisible(false);
    m_player = LPPlayer::create();
    if (m_player) {
        m_player->setPosition(eng::Point(winSize().width / 2, 56));
        m_player->setAnchorPoint(eng::Point(0.5f, 0));
        m_player->setScale(0.7f);
        m_player->setAnimation(BPPlayer::kAniDefault);
        m_player->setVisible(false);
        addChild(m_player, 5);
    }
    createSound();
    createBase();
    createCache();
    clearBoard();
    resetStage();
}

void LPGameLayer::onExit() {
    eng::Layer::onExit();
    m_bgNode.ReleaseManager();
    m_bonusBanner.ReleaseManager();
    destroySound();
    destroyBase(true);
    destroyCache();
}

// --- data ---

bool LPGameLayer::isUsableScript(const unsigned char* bytes, size_t size) {
    Json::Value root;
    // One bad value refuses the whole script: a negative time, a pattern without a cell list or
    // with more than 42 cells, or a cell above kAlign.
    if (!bytes || !eng::parseJson(reinterpret_cast<const char*>(bytes), size, root) || !root.isObject()) return false;
    if (jr::F(root, "falling_time") < 0 || jr::F(root, "bonus_appear_delay") < 0 || jr::F(root, "bonus_delay") < 0)
        return false;
    if (const Json::Value* list = jr::array(root, "align_list"))
        for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
            const Json::Value* cells = jr::array(jr::at(*list, i), "align");
            if (!cells || cells->size() > kAlignPatternCells) return false;
            for (Json::ArrayIndex a = 0; a < cells->size(); ++a) {
                uint32_t type = 0;
                if (!jr::toU(jr::at(*cells, a), type) || type > LPStone::kAlign) return false;
            }
        }
    return true;
}

void LPGameLayer::loadGameKeys(const Json::Value& root) {
    m_alignList.clear();
    if (const Json::Value* list = jr::array(root, "align_list"))
        for (Json::ArrayIndex i = 0; i < list->size(); ++i) addAlignData(jr::at(*list, i));
    m_fallingTime = std::max(jr::F(root, "falling_time"), 0.0f);
    m_bonusAppearDelay = std::max(jr::F(root, "bonus_appear_delay"), 0.0f);
    m_bonusDelay = std::max(jr::F(root, "bonus_delay"), 0.0f);
}

void LPGameLayer::loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) {
    // With a row all five values come from it and the script's are ignored, even where the row
    // holds 0; the script serves only when there is no row.
    if (row) {
        m_loopScore = row->getBonusValue(0);
        m_linkBonusStart = row->getBonusValue(1);
        m_linkBonusStep = row->getBonusValue(2);
        m_linkBonusMax = row->getBonusValue(3);
        m_linkBonusLimit = row->getBonusValue(4);
        return;
    }
    m_linkBonusStart = jr::I(root, "bonus_start");
    m_linkBonusStep = jr::I(root, "bonus_unit");
    m_linkBonusMax = jr::I(root, "bonus_max");
    m_linkBonusLimit = jr::I(root, "bonus_limit");
    m_loopScore = jr::I(root, "loop_score");
}

void LPGameLayer::addAlignData(const Json::Value& entry) {
    sAlignData pattern;
    if (const Json::Value* cells = jr::array(entry, "align")) {
        const Json::ArrayIndex n = std::min<Json::ArrayIndex>(cells->size(), kAlignPatternCells);
        for (Json::ArrayIndex a = 0; a < n; ++a) {
            uint32_t type = 0;
            // A cell that is not a stone type stays blue, as an absent one does.
            if (!jr::toU(jr::at(*cells, a), type) || type > LPStone::kAlign) continue;
            // The list's first row goes to the highest y: entry 0 lands in column 0 at y kRows -
            // 1, and entry kColumns in column 0 one y lower.
            pattern.type[a % kColumns][kRows - 1 - a / kColumns] = static_cast<int>(type);
        }
    }
    m_alignList.push_back(pattern);
}

// --- the round ---

void LPGameLayer::resetStage() {
    loadScript();
    m_isPlaying = false;
    m_roundOver = false;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, false);
    m_alignStart = g_Account.getItemEffect(kAlignItemEffect) != 0;
    if (g_GameUILayer) g_GameUILayer->resetStage();
    if (m_player) m_player->setVisible(false);
    m_bonusBanner.SetVisible(false);
    pushStonesToMgr();
    clearBoard();
    createBoard();
    clearLink();
    m_specialPending = false;
    // onFeverLevelChanged flips this before it raises the pending flag, so the first special of a
    // round is type 5.
    m_nextSpecialType = 6;
    m_linkToneIndex = 0;
    m_isFinishBonus = false;
    m_specialList.clear();
    // The unit, the clock, the fever, the frame and the round-start offers.
    resetShell();
}

void LPGameLayer::onStartReady() {
    // The round-start offer may have sold time and a start bonus since the stage reset: the clock
    // and the unit take what the account holds now.
    initGameTimer(kRoundSeconds, static_cast<float>(g_Account.getExtendTime()));
    takeRoundItems();
    if (m_startBonus > 0) m_scoreUnit = static_cast<unsigned>(m_startBonus);
    scheduleOnce(schedule_selector(LPGameLayer::readySchedule), 1.0f);
}

void LPGameLayer::Update(float dt) {
    // The clock stands still during the finish bonus, and the fever's time with it, as updateTime
    // does not run.
    if (m_isFinishBonus) frameFinishBonus(dt);
    else updateTime(dt);
    if (m_roundOver) return;
    frameDetonate();
    frameBoard();
}

void LPGameLayer::updateTime(float dt) {
    cBoardGameLayer::updateTime(dt);
    if (getGameTime() <= 0) return;
    const int s = m_feverState;
    if (s == -1) return;
    m_feverTimeLeft -= dt;
    if (m_feverTimeLeft > 0) return;
    // Level 2 has no drain: it ends at once when its time is out, without passing through levels 1
    // and 0.
    if (s == 2) {
        resetFever();
        return;
    }
    // Levels 0 and 1 drain one act a second once their time is out; leaving the level ends
    // the fever altogether.
    --m_comboCount;
    // The level is worked out again from the lowered count. While it holds, the fever gets one
    // more second, and the part of dt that ran below 0 is dropped.
    if (getFeverStateFromCount() == s) {
        m_feverTimeLeft = 1.0f;
        showFeverGauge(s);
    } else {
        resetFever();
    }
}

void LPGameLayer::onTimeUp(float) {
    // The clock keeps calling while no time is left; the end runs once.
    if (m_isFinishBonus || m_roundOver) return;
    m_isPlaying = false;
    setListToGrey();
    clearLink();
    getSpecialList();
    if (m_specialList.empty()) {
        gameOver();
        return;
    }
    m_isFinishBonus = true;
    // The first special waits for this delay, the later ones for m_bonusDelay, which
    // frameFinishBonus sets.
    m_bonusTimer = m_bonusAppearDelay;
    if (m_player) m_player->setVisible(true);
    m_bonusBanner.SetVisible(true);
    m_bonusBanner.SetAni("Default Timeline", false);
    playSFX(kSndBonus, 1);
    resetFever();
}

void LPGameLayer::onShowTimePopup() {
    if (m_player) m_player->setVisible(false);
}

void LPGameLayer::onGameExtended() {
    // The board stays as it was; the shell resumes at the level of 99 acts with the banners.
    m_roundOver = false;
    cBoardGameLayer::onGameExtended();
}

// --- scoring ---

int64_t LPGameLayer::linkBonus(int count, int start, int step, int max, int limit) {
    // Term i is start + step * i, held to max, and a link of 3 has one term. With start 10, step
    // 5, max 18 and limit 40, five stones give 10 + 15 + 18 = 43, cut to 40.
    int64_t sum = 0;
    for (int i = 0; i <= count - 3; ++i) sum += std::min<int64_t>(static_cast<int64_t>(start) + static_cast<int64_t>(step) * i, max);
    return std::min<int64_t>(sum, limit);
}

// Pays one clear, then raises the unit and steps the fever for what follows. m_lastCell must be
// set beforehand, as it decides which cell's label shows the score.
void LPGameLayer::calcScore(int count, int enclosed) {
    showActCombo();
    useStartBonus();
    int v = 0;
    // The finish bonus leaves the act count alone; v then stays 0, which also picks the first Pang
    // sound below.
    if (!m_isFinishBonus) {
        v = m_comboCount;
        ++m_comboCount;
    }
    // Copied before growScoreUnit, so the clear is paid at the unit it was made with, and label
    // and points use the same one.
    const unsigned u = m_scoreUnit;
    const int m = getMagFromFever();
    const int64_t bonus = linkBonus(count, m_linkBonusStart, m_linkBonusStep, m_linkBonusMax, m_linkBonusLimit);
    const int x = static_cast<int>(m_lastCell.x), y = static_cast<int>(m_lastCell.y);
    if (LPScore* label = cellScore(x, y))
        label->ShowScore(static_cast<int>(std::min<unsigned>(u, 0x7fffffff)), m, false, 0,
                         static_cast<int>(std::max<int64_t>(std::min<int64_t>(bonus, 0x7fffffff), -0x7fffffff)));
    const int64_t loop = static_cast<int64_t>(m_loopScore) * enclosed;
    // A unit of 100 at multiplier 2, a link bonus of 40 and 3 enclosed at a loop score of 50 make
    // 200 + 40 + 150 = 390.
    addActPoints(static_cast<int64_t>(u) * m + bonus + loop);
    growScoreUnit();
    const int n = stepFeverLevel();
    showFeverGauge(n);
    // A clear at level 0 or 1 starts that level's time again, from entry 1 or 2 of m_feverTime; at
    // level 2 nothing is refilled here.
    if (n == 0 || n == 1) m_feverTimeLeft = static_cast<float>(m_feverTime[n + 1]);
    int effect;
    // v is the act count before this clear. Counts 0 and 1 give Pang-01, and 2 to 4 give Pang-02
    // to Pang-04. Above that the fever level decides: -1 stays at Pang-04, 0 gives Pang-fever and
    // 2 gives Pang-fever_03.
    if (v <= 4) effect = kSndPang01 + std::max(v - 1, 0);
    else effect = kSndPang01 + n + 4;
    playSFX(effect, 1);
}

void LPGameLayer::onFeverLevelChanged(int level) {
    m_nextSpecialType = m_nextSpecialType == 6 ? 5 : 6;
    m_specialPending = true;
    if (level == 1) g_Setting.setHideTutorialWhenNextPlay(kGameType);
}

// --- the finish bonus ---

void LPGameLayer::getSpecialList() {
    m_specialList.clear();
    // The two passes put the rainbow stones ahead of the align stones, each group from y 0
    // upwards, and they fire in that order.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                LPStone* s = m_board[x][y];
                if (s && (pass == 0 ? s->IsRainbow() : s->IsAlign())) m_specialList.push_back(s);
            }
}

void LPGameLayer::frameFinishBonus(float dt) {
    m_bonusTimer -= dt;
    if (m_bonusTimer >= 0) return;
    m_bonusTimer = m_bonusDelay;
    // Looked at only when the timer has run out, so after the last special one more m_bonusDelay
    // passes before gameOver.
    if (m_specialList.empty()) {
        m_isFinishBonus = false;
        gameOver();
        return;
    }
    LPStone* special = m_specialList.front();
    m_specialList.erase(m_specialList.begin());
    const eng::Point cell = special->getIndex();
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    // A special no longer on its cell (cleared meanwhile) has nothing left to fire.
    if (getStone(x, y) != special) return;
    m_lastCell = cell;
    // The kind is read before destroyStone gives the stone up, and the cell is emptied before the
    // blast, so the blast does not meet the special itself again.
    const bool rainbow = special->IsRainbow();
    destroyStone(special);
    m_board[x][y] = nullptr;
    if (rainbow) detonateMostColor();
    else detonateSquare(x, y, kBonusSquare);
    playSFX(kSndBomb, 1);
    if (m_player) m_player->setAnimation(BPPlayer::kAniGood);
}

// --- the cell nodes and the pool ---

// The cells' effects and score labels show only once stones go: the entry makes the loop label
// and the guide, and the cells follow behind the ready screen (fillCache), or at their first use.
void LPGameLayer::createBase() {
    if (!m_loopScoreLabel && (m_loopScoreLabel = LPScore::create())) {
        m_loopScoreLabel->load();
        // retain adds a reference beside the parent's; destroyBase gives up both by removing the
        // node and then releasing it.
        m_loopScoreLabel->retain();
        addChild(m_loopScoreLabel, 4);
    }
    if (!m_guide) {
        m_guide = new LPGuide();
        m_guide->autorelease();
        addChild(m_guide, 2);
        m_guide->setVisible(false);
        m_guide->clearList();
    }
}

bool LPGameLayer::createCell(int x, int y) {
    // A cell that has either node counts as made, so a repeated call builds no second pair.
    if (!onBoard(x, y) || m_cellEffects[x][y] || m_cellScores[x][y]) return false;
    LPEffect* effect = LPEffect::create();
    LPScore* score = LPScore::create();
    if (effect) {
        effect->load();
        effect->setPosition(cellCentre(x, y));
        effect->retain();
        addChild(effect, 3);
    }
    if (score) {
        score->load();
        score->setPosition(cellCentre(x, y) + eng::Point(0, 30));
        score->retain();
        addChild(score, 4);
    }
    m_cellEffects[x][y] = effect;
    m_cellScores[x][y] = score;
    return true;
}

LPEffect* LPGameLayer::cellEffect(int x, int y) {
    createCell(x, y);
    return getCellEffect(x, y);
}

LPScore* LPGameLayer::cellScore(int x, int y) {
    createCell(x, y);
    return getCellScore(x, y);
}

bool LPGameLayer::fillCellStep() {
    // Each call scans from the first cell and passes over those already made. True means this call
    // built something, so the cells are known to be done only after a further call that builds
    // nothing.
    int made = 0;
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (createCell(x, y) && ++made >= kCellFillStep) return true;
    return made > 0;
}

// onExit passes true for later and the destructor false, handed on to cPoolRelease::end with each
// cell node. A node leaves its parent first, so what remains is the reference createCell took. The
// pointers end as null, which lets this run twice.
void LPGameLayer::destroyBase(bool later) {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            if (LPEffect* effect = m_cellEffects[x][y]) {
                effect->removeFromParentAndCleanup(true);
                cPoolRelease::end(effect, &BPEffect::letGo, later);
            }
            if (LPScore* score = m_cellScores[x][y]) {
                score->removeFromParentAndCleanup(true);
                cPoolRelease::end(score, &cPoolRelease::releaseOnly, later);
            }
            m_cellEffects[x][y] = nullptr;
            m_cellScores[x][y] = nullptr;
        }
    if (m_loopScoreLabel) {
        m_loopScoreLabel->removeFromParentAndCleanup(true);
        m_loopScoreLabel->release();
        m_loopScoreLabel = nullptr;
    }
}

// The entry builds only the stones the first board shows (the pool grows by one at a request);
// the rest of the pool follows a few stones a frame behind the ready screen, so the frame that
// enters the round does not make all hundred and ten.
void LPGameLayer::createCache() {
    m_stoneMgr.destroyCache(false);
    schedule(schedule_selector(LPGameLayer::fillCache));
}

void LPGameLayer::fillCache(float) {
    // Cells come first: stones are added only in a frame that found no cell to build, and the
    // schedule ends when fillStep returns false.
    if (fillCellStep()) return;
    if (!m_stoneMgr.fillStep()) unschedule(schedule_selector(LPGameLayer::fillCache));
}

void LPGameLayer::destroyCache() {
    // Stones still on the board go back first, so that they are given up with the rest of the
    // pool.
    pushStonesToMgr();
    m_stoneMgr.destroyCache(true);
}
