/*
 * Turns the rows of the pattern file into waves of flying bubbles and recycles the bubbles through
 * four pools, one per type. addblock takes bubbles from the pools, starts their flights and makes
 * them children; a finished bubble comes back through pushBlockPool. For the wave count, the
 * caller clears the running total, adds the wave's patterns and then stores the total under the
 * stage number, from which DecreaseNum counts down. The manager's own reference keeps a bubble
 * alive while it is idle and has no parent.
 */
#include "games/touch/cmBubbleManager.h"

#include "Classes/GameUI/cPoolFill.h"

#include "games/touch/cmBubble.h"
#include "games/touch/cmGameData.h"
#include "games/touch/cmGameLayer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <set>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

cmBubbleManager* cmBubbleManager::create() {
    auto* m = new cmBubbleManager();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

cmBubbleManager::~cmBubbleManager() { Release(); }

void cmBubbleManager::onEnter() {
    eng::Layer::onEnter();
    // The pool is made over the ready screen's frames; the round's start makes the rest.
    if (m_created == 0 && !m_filling) {
        // Set before the filler starts, so entering again before the first bubble exists does not
        // start a second one.
        m_filling = true;
        cPoolFill::start(this, [this] { return fillPool(); });
    }
}

void cmBubbleManager::Init() {
    m_patternMap.clear();
    Json::Value doc;
    if (!cmReadGameData("gamedata/pattern.json", doc)) return;
    const Json::Value& list = jr::field(doc, "pattern");
    if (!list.isArray()) return;
    for (const Json::Value& p : list) {
        if (!p.isObject()) continue;
        PatternInfo info;
        // Counts below 0 become 0 and stones are held to the total further down. addblock depends
        // on both: its random draw divides by the total, and its search for distinct places could
        // not end with more stones than places.
        info.totalnum = std::max(0, cmJsonInt(jr::field(p, "totalnum")));
        info.stone = std::max(0, cmJsonInt(jr::field(p, "stone")));
        if (info.stone > info.totalnum) {
            // More stones than bubbles cannot be placed: the whole row is stones.
            eng::log("touch game: pattern %d has %d stones of %d bubbles; taken as %d", cmJsonInt(jr::field(p, "idx")), info.stone,
                     info.totalnum, info.totalnum);
            info.stone = info.totalnum;
        }
        info.stoneidx = cmJsonInt(jr::field(p, "stoneidx"));
        info.actiontime = cmJsonFloat(jr::field(p, "actiontime"));
        info.startdelay = cmJsonFloat(jr::field(p, "startdelay"));
        info.gap = cmJsonFloat(jr::field(p, "gap"));
        info.playtime = cmJsonFloat(jr::field(p, "playtime"));
        info.tension = cmJsonInt(jr::field(p, "tension"));
        const Json::Value& pos = jr::field(p, "pos");
        if (pos.isArray()) {
            for (const Json::Value& point : pos) {
                const Json::Value& motion = point.isObject() ? jr::field(point, "motion") : Json::Value();
                if (!motion.isArray() || motion.size() < 2) continue;
                info.path.emplace_back(static_cast<float>(cmJsonInt(jr::at(motion, 0))), static_cast<float>(cmJsonInt(jr::at(motion, 1))));
            }
        }
        info.pointCount = static_cast<int>(info.path.size());
        // emplace keeps the first row when two rows share an idx; the later one is dropped.
        m_patternMap.emplace(cmJsonInt(jr::field(p, "idx")), std::move(info));
    }
}

void cmBubbleManager::makePool() {
    while (fillPool()) {
    }
}

bool cmBubbleManager::fillPool() {
    const int counts[4] = {kCatsPerColour, kCatsPerColour, kCatsPerColour, kStones};
    for (int type = 0; type < 4; ++type) {
        // Cats are filled colour by colour and the stones last, one bubble per call, so the caller
        // can spread the work over frames.
        if (m_filled[type] >= counts[type]) continue;
        ++m_filled[type];   // a bubble that cannot be made is not tried again
        if (cmBubble* b = createBlock(type)) m_pools[type].push_back(b);
        return true;
    }
    return false;
}

cmBubble* cmBubbleManager::createBlock(int type) {
    cmBubble* b = cmBubble::create();
    if (!b) return nullptr;
    // This is the manager's own reference, given back in releasePool. The stone's size is settled
    // here from the game layer's item, so the manager needs its parent before stones are made.
    b->retain();
    auto* game = dynamic_cast<cmGameLayer*>(getParent());
    b->create(type, game && game->getExitem() != 0);
    ++m_created;
    return b;
}

cmBubble* cmBubbleManager::popBlockPool(int type) {
    cmBubble* b = nullptr;
    std::vector<cmBubble*>& pool = m_pools[type];
    if (!pool.empty()) {
        b = pool.back();
        pool.pop_back();
    } else {
        // An empty pool is no limit: a new bubble is made and later joins the pool. The caller
        // must enter the bubble in m_activeList, or pushBlockPool will take it for idle and ignore
        // it.
        b = createBlock(type);
        if (!b) return nullptr;
    }
    b->setVisible(true);
    return b;
}

void cmBubbleManager::pushBlockPool(cmBubble* bubble) {
    const int type = bubble->GetBubbleType();
    if (type < 0 || type >= 4) return;
    auto it = std::find(m_activeList.begin(), m_activeList.end(), bubble);
    if (it == m_activeList.end()) return;   // already idle
    m_activeList.erase(it);
    m_pools[type].push_back(bubble);
    // Removal with cleanup stops the bubble's remaining actions. The parent's reference goes here,
    // and the one from createBlock keeps the bubble alive in the pool.
    if (bubble->getParent() == this) removeChild(bubble, true);
}

void cmBubbleManager::addblock(int patternIdx, float speedBonus, int stageNum, bool stonesAllowed) {
    auto found = m_patternMap.find(patternIdx);
    if (found == m_patternMap.end()) return;
    const PatternInfo& p = found->second;
    const int count = p.totalnum;
    const int stones = stonesAllowed ? p.stone : 0;
    std::set<int> stoneSet;
    // Place of a lone stone, counted from 0. In a row of 8, a stoneidx of 3 gives 2, 0 gives the
    // last place 7, a negative one gives 0 and 99 gives 7. With two or more stones the places are
    // drawn at random, and the set redraws repeats.
    int single = -1;
    if (stones > 1) {
        while (static_cast<int>(stoneSet.size()) < stones) stoneSet.insert(static_cast<int>(eng::Random::lrand48() % count));
    } else if (stones == 1) {
        // The file's index counts from 1; it is bounded before the offset (a least int would wrap).
        single = p.stoneidx == 0 ? count - 1 : p.stoneidx < 1 ? 0 : std::min(p.stoneidx - 1, count - 1);
    }
    for (int i = 0; i < count; ++i) {
        const bool isStone = stoneSet.empty() ? (stones == 1 && i == single) : stoneSet.count(i) > 0;
        cmBubble* b = popBlockPool(isStone ? cmBubble::kStone : m_nextColour);
        // The colour moves on for stones too, so a stone takes the turn of the cat it replaces:
        // blue, stone, pink. The turn carries over to the next pattern.
        m_nextColour = (m_nextColour + 1) % 3;
        if (!b) continue;
        b->InitData();
        m_activeList.push_back(b);
        b->InitPattern(p.path, p.gap, i, speedBonus, p.actiontime, p.tension, p.startdelay, stageNum);
        addChild(b, 0);
    }
    // Cats add up over the patterns of a wave, but the play time is overwritten, so the pattern
    // added last decides how long the wave lasts.
    m_patternCatCount += count - stones;
    m_patternTime = p.playtime;
}

void cmBubbleManager::DecreaseNum(int stageNum, int) {
    auto it = m_stageCountMap.find(stageNum);
    if (it != m_stageCountMap.end()) --it->second;
}

bool cmBubbleManager::GetCurPatternEmpty(int stageNum) const {
    auto it = m_stageCountMap.find(stageNum);
    // A wave that was never stored counts as not empty, so the caller falls back on its countdown.
    return it != m_stageCountMap.end() && it->second == 0;
}

int cmBubbleManager::getStageCount(int stageNum) const {
    auto it = m_stageCountMap.find(stageNum);
    return it == m_stageCountMap.end() ? 0 : it->second;
}

void cmBubbleManager::releasePool() {
    for (cmBubble* b : m_activeList) {
        // Active bubbles are moved into the pools first, so the loop below drops the manager's
        // reference exactly once per bubble. The lists end up empty, and a second call does
        // nothing.
        if (b->getParent() == this) removeChild(b, true);
        const int type = b->GetBubbleType();
        if (type >= 0 && type < 4) m_pools[type].push_back(b);
    }
    m_activeList.clear();
    for (auto& pool : m_pools) {
        for (cmBubble* b : pool) b->release();
        pool.clear();
    }
}
