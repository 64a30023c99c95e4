// The river-crossing game's board: the pieces, the round reset and the four log lines (see
// CRGameLayer.h).
#include "Classes/crossZunk/CRGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/crossZunk/CRButton.h"
#include "Classes/crossZunk/CRCat.h"
#include "Classes/crossZunk/CRFlyCat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
// Played by index, so the order is fixed: kSndBonus (16) must stay "V_BONUS" and kSndHint (17)
// "E_Hint".
const char* const kSounds[CRGameLayer::kSoundCount] = {
    "E_READY", "E_GO",    "E_LAST_COUNT", "E_GAMEOVER", "E_MISS",        "Pang-01",       "Pang-02",
    "Pang-03", "Pang-04", "Pang-05",      "Pang-06",    "Pang-07",       "Pang-08",       "Pang-fever",
    "Pang-fever_02", "Pang-fever_03", "V_BONUS", "E_Hint"};

// Both limits put a log's centre 78 beyond the 480 wide screen (-78 and 558). Half a log is 68.5,
// so it is wholly out of sight before it is recycled.
constexpr float kLeftOut = -78;
constexpr float kRightOut = CRGameLayer::kWidth + 10 + 68;
// Puts the slots of the static board at x 60, 237, 414 and 591. The last starts beyond the right
// edge, so the three logs in view show one of each colour.
constexpr float kStaticPitch = 177;
const int kStaticColours[CRGameLayer::kSlots] = {0, 1, 2, 0};
const eng::Size kLogSize(CRGameLayer::kLogWidth, 80);
const eng::Size kCatSize(100, 100);

sPatternRules crRules() {
    sPatternRules r;
    r.gameType = CRGameLayer::kGameType;
    r.signZ = 6;
    r.effects = kSounds;
    r.effectCount = CRGameLayer::kSoundCount;
    r.bgm = "BGM_Match";
    r.gameItem = CRGameLayer::kGameItem;
    r.startBonusStep = sPatternRules::kBonusPlusUnit;
    r.comboPoint = eng::Point(164, 626);
    r.comboSound = sPatternRules::kComboSoundEight;
    return r;
}

} // namespace

CRGameLayer::CRGameLayer() : cPatternGameLayer(crRules()) {}

CRGameLayer::~CRGameLayer() {
    cSound::unloadEffect();
    eng::safeRelease(m_bgNode.animationManager);
    eng::safeRelease(m_catCountNode.animationManager);
}

// Loads a piece and hands it its animation manager. The piece takes its own reference in SetAniMgr
// before the local one is released; the other order could destroy the manager in between.
template <class T>
T* CRGameLayer::loadPiece(const char* file, const char* className, eng::NodeLoader* loader) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* piece = dynamic_cast<T*>(g_CCBIDataManager.loadbyCache(file, this, &manager, className, loader));
    if (!piece) piece = T::create();   // a bare piece keeps the board's data where the file gives none
    piece->SetAniMgr(manager);
    eng::safeRelease(manager);
    return piece;
}

void CRGameLayer::buildStage() {
    // A second call must not add another set of pieces; a new round goes through ResetStage
    // instead.
    if (m_built) return;
    m_built = true;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/river.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/river_opt_x.plist");
    m_bgNode.node = g_CCBIDataManager.loadbyCache("game_ccb/river_bg.ccbi", this, &m_bgNode.animationManager);
    if (m_bgNode.node) addChild(m_bgNode.node, 0);
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    m_catCountNode.node = g_CCBIDataManager.loadbyCache("game_ccb/river_catcount.ccbi", this, &m_catCountNode.animationManager);
    if (m_catCountNode.node) addChild(m_catCountNode.node, 5);

    for (int line = 0; line < kLines; ++line) {
        for (int slot = 0; slot < kSlots; ++slot) {
            auto* log = loadPiece<CRButton>("game_ccb/river_log.ccbi", "CRButton", CRButtonLoader::loader());
            log->setContentSize(kLogSize);
            log->setScale(1);
            log->SetAni(0);
            addChild(log, 1);
            m_buttons[slot][line] = log;
        }
    }
    // Only the bank cat and the riding cat listen for the end of a sequence; the finish flag of
    // the next cat is never set by its manager.
    auto makeCat = [this](float scale, bool listens) {
        auto* cat = loadPiece<CRCat>("game_ccb/river_jumpcat.ccbi", "CRCat", CRCatLoader::loader());
        if (listens) cat->SetDelegate();
        cat->setContentSize(kCatSize);
        cat->setScale(scale);
        addChild(cat, 3);
        return cat;
    };
    m_nextCat = makeCat(1, false);
    m_bankCat = makeCat(1.2f, true);
    m_ridingCat = makeCat(1.2f, true);
    // The fill goes on while makeNextFlyCat returns true.
    cPoolFill::start(this, [this] { return makeNextFlyCat(); });
    m_scoreFont = cScoreFont::create();
    if (m_scoreFont) addChild(m_scoreFont, 4);

    m_patternMaker.JsonLoad();
    LoadBallanceTable();
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    // Without a balance row the delay is 0, so the hint is due at the first frame step.
    m_hintDelay = row ? row->getBonusTime(0) : 0;
    // Comes last because the reset uses the logs and the three cats without null checks and needs
    // the loaded patterns.
    ResetStage();
}

// Fills the first empty place and tells whether more remain: after cat 6 it returns true, after
// cat 7 false, as it does when the row is already full.
bool CRGameLayer::makeNextFlyCat() {
    int i = 0;
    while (i < kFlyCats && m_flyCats[i]) ++i;
    if (i == kFlyCats) return false;
    auto* cat = loadPiece<CRFlyCat>("game_ccb/river_flycat.ccbi", "CRFlyCat", CRFlyCatLoader::loader());
    cat->setPosition(flyCatHome(i));
    cat->setContentSize(kCatSize);
    cat->setScale(1);
    cat->setVisible(false);
    cat->SetAni(0);
    addChild(cat, 3);
    m_flyCats[i] = cat;
    return i + 1 < kFlyCats;
}

// Makes each missing cat up to i, since places are filled in order: with two made, flyCat(4) makes
// 2, 3 and 4. i must be 0 to 7.
CRFlyCat* CRGameLayer::flyCat(int i) {
    while (!m_flyCats[i]) makeNextFlyCat();
    return m_flyCats[i];
}

// Puts every piece and counter back to the start of a round. It reuses the nodes made by
// buildStage, so it can run again for each new round.
void CRGameLayer::ResetStage() {
    m_gameState = CR_GAME_STATE_READY;
    scheduleReadyForGame();
    resetScoring();
    m_bgNode.SetAni("river_Bg", false);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    // Seeded before the colours of the bank cat and the next cat are drawn below.
    eng::Random::seedFromClock();

    m_catOnLog = m_staticBoard = m_bankMissPending = m_ridingMissPending = m_touchLocked = m_hintShown = false;
    m_curLine = m_crossedCount = m_staticCrossed = m_standSlot = m_standLine = m_activeCatType = m_hintType = 0;
    m_hintTimer = 0;
    if (m_scoreFont) m_scoreFont->setVisible(false);
    m_ridingCat->setVisible(false);
    m_ridingCat->SetAniFinish(false);
    m_bankCat->SetAniFinish(false);

    // Chosen before the logs are placed, since their colours, gaps and ways are all read from it.
    m_curPattern = m_patternMaker.GetPattern(0);
    // Odd lines are dealt backward from entry 3, so slots 0 to 3 get entries 3, 2, 1, 0. A log
    // drifting right comes in again beside slot 0, where entry 4 then follows entry 3.
    m_linePos[0] = 0;
    m_linePos[1] = 3;
    m_linePos[2] = 0;
    m_linePos[3] = 3;
    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot) SetTypeImagePosition(slot, line);
    // Dealing backward left these lines before entry 0, on 7 in a list of eight. Recycled logs
    // read forward, so they must go on from 4; in a list of four, lineColour turns that into 0.
    m_linePos[1] = m_linePos[3] = 4;

    for (CRFlyCat* cat : m_flyCats) {
        if (!cat) continue;   // one still to be made is made hidden at home
        cat->setVisible(false);
        cat->SetAni(0);
    }
    m_ridingCat->setPosition(eng::Point(kWidth / 2, 100));
    m_ridingCat->SetAni(0);
    m_ridingCat->setVisible(false);
    m_bankCatPos = eng::Point(kWidth / 2, 560);
    const int bank = static_cast<int>(eng::Random::lrand48() % 3);
    m_bankCat->setPosition(m_bankCatPos);
    m_bankCat->SetCatType(bank);
    m_bankCat->SetAni(CRCat::idleSequence(bank));
    m_bankCat->setVisible(true);
    const int next = static_cast<int>(eng::Random::lrand48() % 3);
    // The bank cat makes the first jump, so its colour is the one the hint looks for.
    m_activeCatType = bank;
    m_nextCatPos = eng::Point(kWidth - 60, 600);
    m_nextCat->setPosition(m_nextCatPos);
    m_nextCat->SetCatType(next);
    m_nextCat->SetAni(CRCat::idleSequence(next));
    m_nextCat->setVisible(true);
    m_catCountNode.SetVisible(false);
    if (m_catCountNode.node) m_catCountNode.node->setPosition(eng::Point(m_bankCatPos.x - 100, m_bankCatPos.y + 60));

    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    setFeverState(0);
    if (g_GameUILayer) g_GameUILayer->resetStage();
    unscheduleUpdateTimer();
}

// --- the lines ---

int CRGameLayer::lineLength(int line) const {
    // No pattern counts as an empty line; callers test for 0 before they take a remainder by the
    // length.
    return m_curPattern ? static_cast<int>(m_curPattern->m_linePattern[line].size()) : 0;
}

// Corrects pos in the caller's variable, so a place kept from a longer list is mended at its next
// use: pos 7 in a list of six becomes 0. An empty line gives colour 0 and leaves pos alone.
int CRGameLayer::lineColour(int line, int& pos) const {
    const int n = lineLength(line);
    if (n == 0) return 0;
    if (pos < 0 || pos >= n) pos = 0;
    return m_curPattern->m_linePattern[line][static_cast<size_t>(pos)];
}

int CRGameLayer::lineSpeed(int line) const { return m_curPattern ? m_curPattern->m_lineSpeed[line] : 0; }

// Distance between the centres of neighbouring logs: a gap of 40 gives 137 + 40 = 177.
int CRGameLayer::pitch(int line) const {
    return static_cast<int>(kLogWidth) + (m_curPattern ? m_curPattern->m_lineGap[line] : 0);
}

// Deals one log at the start of a round and moves the line's list place on, so the slots of a line
// must be dealt in order from 0.
void CRGameLayer::SetTypeImagePosition(int slot, int line) {
    CRButton* log = m_buttons[slot][line];
    log->setPosition(eng::Point(60.0f + static_cast<float>(slot * pitch(line)), lineY(line)));
    SetButtonWay(slot, line);
    const int colour = lineColour(line, m_linePos[line]);
    log->SetButtonType(colour);
    if (colour >= 0 && colour <= 2) log->SetAni(CRButton::idleSequence(colour));
    const int n = lineLength(line);
    if (n == 0) return;
    const bool backward = (line % 2 == 1) || (m_curPattern->m_lineWay[line] == 1);
    // Adding n - 1 steps back without going negative: from 0 in a list of eight it gives 7.
    m_linePos[line] = backward ? (m_linePos[line] + n - 1) % n : (m_linePos[line] + 1) % n;
}

void CRGameLayer::SetButtonWay(int slot, int line) {
    if (m_curPattern) m_buttons[slot][line]->SetWay(m_curPattern->m_lineWay[line]);
}

// The step is per call and not scaled by the frame time, so the drift follows the frame rate.
void CRGameLayer::ButtonMove(int slot, int line, int way, const eng::Point& p) {
    const float speed = static_cast<float>(lineSpeed(line));
    m_buttons[slot][line]->setPosition(eng::Point(way == 0 ? p.x - speed : p.x + speed, p.y));
}

// Sends a log that has left to the back of its line, one pitch behind the neighbour it follows.
// Drifting left, slot 0 goes behind slot 3: with that one at 453 and a pitch of 177 it lands at
// 630.
void CRGameLayer::SetButtonPosition(int slot, int line, const eng::Point& p) {
    CRButton* log = m_buttons[slot][line];
    const float step = static_cast<float>(pitch(line));
    if (log->GetWay() == 0) {
        const CRButton* before = m_buttons[slot == 0 ? kSlots - 1 : slot - 1][line];
        log->setPosition(eng::Point(before->getPosition().x + step, p.y));
    } else {
        const CRButton* after = m_buttons[slot == kSlots - 1 ? 0 : slot + 1][line];
        log->setPosition(eng::Point(after->getPosition().x - step, p.y));
    }
}

// Gives a recycled log the next colour of its line. While the hint is shown, a matching log on the
// line to jump to comes in with the hint sequence, so the hint also covers logs that arrive later.
void CRGameLayer::SetTypeImage(int slot, int line) {
    CRButton* log = m_buttons[slot][line];
    const int colour = lineColour(line, m_linePos[line]);
    log->SetButtonType(colour);
    if (m_hintShown && line == m_curLine && colour == m_activeCatType) log->SetAni(CRButton::hintSequence(colour));
    else if (colour >= 0 && colour <= 2) log->SetAni(CRButton::idleSequence(colour));
    const int n = lineLength(line);
    // Forward for both ways, unlike the first deal in SetTypeImagePosition.
    if (n > 0) m_linePos[line] = (m_linePos[line] + 1) % n;
}

// Moves each log one step, recycles those that have left, then sets the riding cat on its log.
void CRGameLayer::MoveButton() {
    if (m_gameState != CR_GAME_STATE_PLAY) return;
    for (int line = 0; line < kLines; ++line) {
        for (int slot = 0; slot < kSlots; ++slot) {
            CRButton* log = m_buttons[slot][line];
            const int way = log->GetWay();
            if (way != 0 && way != 1) continue;
            ButtonMove(slot, line, way, log->getPosition());
            const eng::Point p = log->getPosition();
            const bool left = way == 0 ? p.x <= kLeftOut : p.x >= kRightOut;
            if (!left) continue;
            // The cat stands on the line before m_curLine. If its log leaves, the cat has to be
            // dealt with here, or it would come back with the recycled log at the other end.
            if (m_catOnLog && slot == m_standSlot && line == m_curLine - 1) {
                if (m_combo > 0) {
                    Miss(slot, line);
                    // The miss may have ended the round, and then the rest of the board stays as
                    // it is.
                    if (m_gameState == CR_GAME_STATE_OVER) return;
                } else {
                    dropRidingCat();
                }
            }
            SetButtonPosition(slot, line, p);
            SetTypeImage(slot, line);
        }
    }
    if (m_catOnLog && m_curLine >= 1) {
        if (!m_ridingCat->isVisible()) m_ridingCat->setVisible(true);
        m_ridingCat->setPosition(m_buttons[m_standSlot][m_curLine - 1]->getPosition());
    }
}

// Lays out the static board, which is also the game item's effect. m_staticBoard stops the drift
// in UpdateTimer and holds the fever clock; the logs get their new places and colours here because
// MoveButton no longer runs.
void CRGameLayer::MakeFastestWay() {
    m_crossedCount = 0;
    m_staticBoard = true;
    for (int line = 0; line < kLines; ++line) {
        for (int slot = 0; slot < kSlots; ++slot) {
            CRButton* log = m_buttons[slot][line];
            log->setPosition(eng::Point(60.0f + kStaticPitch * static_cast<float>(slot), lineY(line)));
            log->SetButtonType(kStaticColours[slot]);
            log->SetAni(CRButton::idleSequence(kStaticColours[slot]));
        }
    }
    m_linePos[0] = 1;
    m_linePos[1] = 0;
    m_linePos[2] = 1;
    m_linePos[3] = 0;
    m_catCountNode.SetVisible(true);
    m_catCountNode.SetAni("count_appear_3", false);
}

// --- the frame step ---

void CRGameLayer::UpdateTimer(float dt) {
    if (!m_staticBoard) MoveButton();
    if (m_gameState == CR_GAME_STATE_OVER) return;
    // The wait is counted only until the hint appears.
    if (!m_hintShown) {
        m_hintTimer += dt;
        if (m_hintTimer >= m_hintDelay) showHint();
    }
    MissAniUpdate();
    FeverTimeUpdate(dt);
    updateTime(dt);
}

// --- scoring rows ---

void CRGameLayer::showPoints(const sPatternHit& hit, int points, int mult) {
    if (!m_scoreFont) return;
    m_scoreFont->setVisible(true);
    const int slot = hit.slot >= 0 && hit.slot < kSlots ? hit.slot : 0;
    const int line = hit.line >= 0 && hit.line < kLines ? hit.line : 0;
    m_scoreFont->setPosition(m_buttons[slot][line]->getPosition());
    showPointsOn(m_scoreFont, points, mult);
}

// Switches to a pattern of the new level without dealing again: speeds and ways change at once,
// while logs in view keep their colours until they are recycled. If there is no such pattern, the
// current one stays.
void CRGameLayer::onFeverStateAfter(int level) {
    if (const CRPattern* p = m_patternMaker.GetPattern(level)) m_curPattern = p;
    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot) SetButtonWay(slot, line);
}

// Extended play goes on with a level 3 pattern, if there is one, and with the cat back on the
// bank.
void CRGameLayer::extendAfter() {
    if (const CRPattern* p = m_patternMaker.GetPattern(3)) m_curPattern = p;
    dropRidingCat();
}
