// The bubble shooter's landing: the shake around the shot, the group of its colour (or the
// blast of a bomb group), what falls once it no longer hangs from the top, one score per group
// with the combo and the fever multiplier, the miss rule with shields, and the level clear.
#include "games/bubble/STGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cSetting.h"
#include "games/bubble/STPlayerLayer.h"
#include "games/bubble/STSound.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <deque>

namespace {
constexpr float kBurstStep = 0.05f;
constexpr float kPendingStart = 0.1f;
constexpr float kNextBoardDelay = 0.6f;
const eng::Point kComboPoint(260, 626);

bool contains(const std::vector<STBubbleLayer*>& list, const STBubbleLayer* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}
void addOnce(std::vector<STBubbleLayer*>& list, STBubbleLayer* b) {
    if (!contains(list, b)) list.push_back(b);
}

// Breadth first over the map from the seeds, neighbours in direction order 0 to 5; a neighbour
// joins (once) when joins(from, neighbour) holds. The seeds come first in the walk's order.
template <class Joins>
std::vector<STBubbleLayer*> walkFrom(const STGameMain& board, const std::vector<STBubbleLayer*>& seeds, Joins joins) {
    // seen is both the visited mark and the result. The seeds go in unchecked, as joins is never
    // asked about them.
    std::vector<STBubbleLayer*> seen = seeds;
    std::deque<STBubbleLayer*> queue(seeds.begin(), seeds.end());
    while (!queue.empty()) {
        STBubbleLayer* b = queue.front();
        queue.pop_front();
        for (int d = 0; d < 6; ++d) {
            STBubbleLayer* n = board.getBubbleByCoord(STGameMain::getAdjacencyCoord(b, d));
            if (!n || contains(seen, n) || !joins(b, n)) continue;
            seen.push_back(n);
            queue.push_back(n);
        }
    }
    return seen;
}
} // namespace

const cBalanceTable::sBalanceData& STGameMain::builtInBalance() {
    static const cBalanceTable::sBalanceData row = [] {
        cBalanceTable::sBalanceData d;
        d.score_unit = 100;
        const int mag[4] = {1, 2, 3, 4}, combo[4] = {5, 5, 6, 8}, time[4] = {0, 10, 10, 8};
        for (int i = 0; i < 4; ++i) {
            d.fever_mag[i] = mag[i];
            d.fever_combo[i] = combo[i];
            d.fever_time[i] = time[i];
        }
        return d;
    }();
    return row;
}

void STGameMain::copyBalance() {
    m_balance = cBalanceTable::sBalanceData();
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) {
        row->Copy(m_balance);
    } else {
        // Without its row the round would score nothing; it plays with the designer's row.
        static bool logged = false;
        if (!logged) eng::log("STGameMain: no balance row for game %d; the built-in row stands in", kGameType);
        logged = true;
        builtInBalance().Copy(m_balance);
    }
    // m_gaugeSteps keeps each level's own number of groups, m_threshold the running sum. The
    // built-in 5, 5, 6, 8 gives thresholds 5, 10, 16, 24, so level 1 is reached at ten groups in
    // total.
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        m_gaugeSteps[i] = static_cast<float>(m_balance.fever_combo[i]);
        sum += m_balance.fever_combo[i];
        m_threshold[i] = sum;
    }
}

// --- landing ---

bool STGameMain::checkExplode() {
    // The result tells afterLanding whether the shot was a miss. A lone bubble gives false; a pair
    // gives true without bursting or scoring, so it merely keeps the combo; three of a colour, or
    // any bomb, go on to the burst. The shot must hold its cell already, since its neighbours are
    // looked up through its coordinates.
    STBubbleLayer* shot = m_bullet;
    if (!shot) return false;

    // Shake: the bubbles within three cells of the shot, reached through any neighbours.
    const std::vector<STBubbleLayer*> near = walkFrom(*this, {shot}, [shot](STBubbleLayer*, STBubbleLayer* n) {
        return n->isValid() && n->getCoord().getDistance(shot->getCoord()) <= 3;
    });
    for (STBubbleLayer* b : near) {
        if (b == shot) b->setShakeAni(m_direction, shot->getPosition());
        else b->setShakeAni(b->getPosition() - shot->getPosition(), shot->getPosition());
    }

    // The match kind and the group.
    int matchKind = shot->getType();
    std::vector<STBubbleLayer*> group;
    for (int d = 0; d < 6; ++d) {
        STBubbleLayer* n = getBubbleByCoord(getAdjacencyCoord(shot, d));
        if (n && n->isValid() && n->getType() == ST_KIND_BOMB) {
            matchKind = ST_KIND_BOMB;
            group.push_back(n);
            break;
        }
    }
    group.push_back(shot);   // after the bomb, if any: it joins only when of the match kind
    // Rocks, beads and other colours stop the walk; the shot, queued either way, leads on to
    // its own neighbours, so a second bomb touching only the shot joins.
    const std::vector<STBubbleLayer*> walked =
        walkFrom(*this, group, [matchKind, shot](STBubbleLayer* from, STBubbleLayer* n) {
            return (from == shot || from->getType() == matchKind) && n->isValid() && n->getType() == matchKind;
        });
    // A blue shot beside a bomb only led the walk on. It is dropped from the group here and is
    // caught again as one of the bomb's neighbours in the blast.
    group.clear();
    for (STBubbleLayer* b : walked)
        if (b->getType() == matchKind) group.push_back(b);
    if (matchKind != ST_KIND_BOMB) {
        if (group.size() <= 1) return false;
        if (group.size() == 2) return true;
    }

    // The burst.
    float delay = 0;
    // An earlier burst still waiting is started now, so that m_pending holds this landing alone.
    // Left in, its bubbles would be scored again by caculateScore below.
    if (!m_pending.empty()) {
        unschedule(schedule_selector(STGameMain::setSaveCatAni));
        setSaveCatAni(0);
        delay = kBurstStep;
    }
    if (shot->getType() == ST_KIND_BOMB) shot->setExplodeBombEffect();
    int blastBudget = 1;
    for (STBubbleLayer* b : group) {
        if (b->isValid()) {
            b->saveCat(delay);
            addOnce(m_pending, b);
            delay += kBurstStep;
        }
        // A colour group needs no more than the above. A bomb also takes its neighbours, one step
        // later: with delay at 0, the first bomb gets 0 and its neighbours 0.10; a second bomb
        // that is still valid gets 0.10 and its neighbours 0.20.
        if (matchKind != ST_KIND_BOMB) continue;
        delay += kBurstStep;
        for (int d = 0; d < 6; ++d) {
            STBubbleLayer* n = getBubbleByCoord(getAdjacencyCoord(b, d));
            if (!n || !n->isValid() || n->isDummy()) continue;
            n->saveCat(delay);
            if (n->getType() == ST_KIND_BOMB && blastBudget > 0) {
                n->setExplodeBombEffect();
                --blastBudget;
            }
            addOnce(m_pending, n);
            std::vector<STBubbleLayer*> cluster;
            // The blast spreads through the connected bubbles of the neighbour's own kind. The
            // call leaves the neighbour itself out of cluster, so it is added separately above.
            checkExplodeBubble(n, cluster, delay);
            for (STBubbleLayer* c : cluster) addOnce(m_pending, c);
        }
    }

    // The fall: whatever no longer hangs from row 0 (beads hold what hangs from them).
    {
        // With row 0 empty there is no seed, hanging stays empty and every valid bubble but the
        // dummies falls. The fallen share the last delay.
        std::vector<STBubbleLayer*> top;
        for (int c = 0; c < kColumns; ++c) {
            STBubbleLayer* b = getBubbleByCoord(STPoint(c, 0));
            if (b && b->isValid()) addOnce(top, b);
        }
        const std::vector<STBubbleLayer*> hanging =
            walkFrom(*this, top, [](STBubbleLayer*, STBubbleLayer* n) { return n->isValid(); });
        for (STBubbleLayer* b : m_board) {
            if (!b->isValid() || b->isDummy() || contains(hanging, b)) continue;
            b->saveCat(delay);
            addOnce(m_pending, b);
        }
    }

    // Must come before the clear test, because it empties the map cells that isAllExploded reads.
    // It works on a copy, so m_pending still holds the bubbles for setSaveCatAni.
    caculateScore(m_pending, matchKind);

    if (isAllExploded()) {
        showClearBonus();
        // m_clearing stops update from readying a shot and afterLanding from scheduling
        // buildMapRowStoneOnce while the board is replaced; one already scheduled is cancelled
        // below. If a plain group of three empties the board, delay is 0.15 and buildMapOnce runs
        // after 0.75 seconds.
        m_clearing = true;
        dummyExplode();
        unschedule(schedule_selector(STGameMain::buildMapRowStoneOnce));
        unschedule(schedule_selector(STGameMain::buildMapOnce));
        scheduleOnce(schedule_selector(STGameMain::buildMapOnce), delay + kNextBoardDelay);
    }
    scheduleOnce(schedule_selector(STGameMain::setSaveCatAni), kPendingStart);
    return true;
}

int STGameMain::checkExplodeBubble(STBubbleLayer* bubble, std::vector<STBubbleLayer*>& list, float delay) {
    // The start bubble is neither saved nor listed here. list may already hold entries; the result
    // counts just the ones added.
    const int kind = bubble->getType();
    const size_t before = list.size();
    std::vector<STBubbleLayer*> stack{bubble};
    std::vector<STBubbleLayer*> seen{bubble};
    while (!stack.empty()) {
        STBubbleLayer* b = stack.back();
        stack.pop_back();
        for (int d = 0; d < 6; ++d) {
            STBubbleLayer* n = getBubbleByCoord(getAdjacencyCoord(b, d));
            if (!n || !n->isValid() || n->getType() != kind || contains(seen, n)) continue;
            seen.push_back(n);
            n->saveCat(delay);
            list.push_back(n);
            stack.push_back(n);
        }
    }
    return static_cast<int>(list.size() - before);
}

void STGameMain::setSaveCatAni(float) {
    // The list is emptied before the first setSaveAni, so whatever that call leads to can add to
    // m_pending without disturbing this loop.
    const std::vector<STBubbleLayer*> pending = m_pending;
    m_pending.clear();
    for (STBubbleLayer* b : pending) b->setSaveAni();
}

bool STGameMain::isAllExploded() const {
    for (const STBubbleLayer* b : m_map)
        if (b && !b->isDummy()) return false;
    return true;
}

void STGameMain::showClearBonus() {
    m_score += kClearBonus;
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
    m_clear.SetAni("clear", false);
    m_clear.SetVisible(true);
    m_bonus.SetAni("bubblezunk", false);
    m_bonus.SetVisible(true);
}

void STGameMain::dummyExplode() {
    // The blast and the fall skip dummies, so they are taken here, at once and without going
    // through m_pending.
    for (STBubbleLayer* b : m_board) {
        if (!b->isValid() || !b->isDummy()) continue;
        b->saveCat(0);
        b->setSaveAni();
    }
}

// --- score ---

void STGameMain::caculateScore(std::vector<STBubbleLayer*> set, int matchKind) {
    const eng::Size w = winSize();
    cGameUILayer* hud = g_GameUILayer;
    if (hud) hud->increaseCombo(kComboPoint);
    // A waiting m_zunk goes into the combo once, before the groups are counted, so it already
    // raises this landing's points. The sum may pass kComboCap, which just stops the increments
    // below.
    if (m_zunk != 0) {
        m_combo += m_zunk;
        m_zunk = 0;
        if (hud) {
            hud->setZunkPointPos(eng::Point(w.width / 2, w.height / 2 + 100), true);
            hud->showBonusEffect(eng::Point(0, 0));
        }
    }
    const size_t n = set.size();
    unsigned total = 0;
    // Each pass takes the first bubble and those of its type connected to it within the set. A
    // burst that also drops two separate groups makes three passes: from combo 0, with a unit of
    // 100 and a multiplier of 1, they pay 100, 200 and 300 as long as no cap is reached.
    while (!set.empty()) {
        STBubbleLayer* first = set.front();
        const std::vector<STBubbleLayer*> groupOf = walkFrom(*this, {first}, [&set, first](STBubbleLayer*, STBubbleLayer* n) {
            return n->getType() == first->getType() && contains(set, n);
        });
        ++m_feverCount;
        if (m_combo < kComboCap) ++m_combo;
        const int points = std::min(kPointsCap, m_combo * m_balance.score_unit);
        // The same for the whole landing: the fever level moves only in updateFeverState after the
        // loop, even if m_feverCount crosses a threshold on the way.
        const int multiplier = getMagPoint();
        for (STBubbleLayer* b : groupOf) {
            b->setZunkPoint(points, multiplier);
            STBubbleLayer* cell = getBubbleByCoord(b->getCoord());
            // Emptied after the walk, which finds neighbours through the map, and only while the
            // cell holds this very bubble; another one at the same coordinates keeps its place.
            if (cell == b) m_map[b->getCoordY() * kColumns + b->getCoordX()] = nullptr;
            set.erase(std::find(set.begin(), set.end(), b));
        }
        // Added once per group, not per bubble. A negative product is held at 0, since the cast to
        // unsigned would turn it into a huge number.
        total += static_cast<unsigned>(std::max(0, points * multiplier));
    }
    updateFeverState(false, true);
    int effect = STSound::kBomb;
    if (matchKind != ST_KIND_BOMB) {
        // Size of the whole landing first, then the fever level just updated, four sounds to a
        // size: six bubbles at level 0 play kBurstFirst + 5.
        const int size = n < 5 ? 0 : (n < 8 ? 1 : 2);
        effect = STSound::kBurstFirst + size * 4 + (m_feverLevel + 1);
    }
    playEffect(effect, true);
    m_score += total;
    if (hud) hud->setScore(m_score, false);
    if (m_score > 199999) g_Setting.setHideTutorialWhenNextPlay(kGameType);
}

// --- fever ---

int STGameMain::getFeverModeByFeverCount() const {
    // With thresholds 5, 10 and 16, a count of 4 gives -1, 5 gives 0 and 16 gives 2, the top
    // level.
    const int c = m_feverCount;
    if (c < m_threshold[0]) return -1;
    if (c < m_threshold[1]) return 0;
    if (c < m_threshold[2]) return 1;
    return 2;
}

float STGameMain::getFeverModePercent() const {
    // A level whose group count is 0 has no gauge to fill (rather than a division by 0).
    auto part = [](float done, float step) { return step > 0 ? done / step : 0.0f; };
    // A share of the way through the current level: seven groups at level 0, with steps of 5, give
    // (7 - 5) / 5 = 0.4. The top level shows full.
    switch (m_feverLevel) {
    case -1: return part(static_cast<float>(m_feverCount), m_gaugeSteps[0]);
    case 0: return part(static_cast<float>(m_feverCount - m_threshold[0]), m_gaugeSteps[1]);
    case 1: return part(static_cast<float>(m_feverCount - m_threshold[1]), m_gaugeSteps[2]);
    default: return 1.0f;
    }
}

int STGameMain::getMagPoint() const {
    const int i = std::max(0, std::min(3, m_feverLevel + 1));
    return m_balance.fever_mag[i];
}

void STGameMain::updateFeverState(bool force, bool withText) {
    cGameUILayer* hud = g_GameUILayer;
    const int level = getFeverModeByFeverCount();
    auto bar = [](int lv) { return std::min(lv + 1, 2); };
    // The bar being left is filled first, so m_feverLevel must be read before it changes. bar maps
    // levels -1, 0, 1 and 2 to 0, 1, 2 and 2. force repeats the change, timer included, when the
    // level is the same.
    if (force || level != m_feverLevel) {
        if (hud) hud->setFeverPercent(100, bar(m_feverLevel));
        m_feverLevel = level;
        if (hud) {
            hud->setFeverMode(level, withText);
            if (withText) {
                const eng::Size w = winSize();
                hud->setFeverModeText(level, eng::Point(w.width / 2, w.height / 2));
            }
        }
        m_feverTime = static_cast<float>(m_balance.fever_time[level + 1]);
        setPlayerAni(0);
    }
    if (hud) hud->setFeverPercent(getFeverModePercent() * 100, bar(m_feverLevel));
}

void STGameMain::resetFever() {
    m_feverLevel = -1;
    // With the level alone reset, the next updateFeverState would climb straight back to it.
    m_feverCount = 0;
    m_feverTime = 0;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverZero();
        g_GameUILayer->setFeverMode(-1, true);
    }
}

void STGameMain::resetCombo() {
    // With no combo a miss costs nothing, not even a shield. A shield is spent in place of the
    // combo and the fever, which both stay.
    if (m_combo == 0) return;
    const eng::Size w = winSize();
    const eng::Point centre(w.width / 2, w.height / 2);
    if (m_shields > 0) {
        --m_shields;
        if (g_GameUILayer) g_GameUILayer->showShield(centre);
        return;
    }
    resetFever();
    m_combo = 0;
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(centre);
        g_GameUILayer->setComboBreak();
    }
    setPlayerAni(2);
    playEffect(STSound::kMiss, true);
}
