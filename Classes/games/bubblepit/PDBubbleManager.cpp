/*
 * Runs the field of bubbles: it places them from the pool, joins touching pairs into groups,
 * answers taps and takes popped bubbles off again. Taps and items do not pop anything themselves;
 * they queue bubbles in m_explodeList, and frameMove works through the queues in a fixed order.
 * The active list, the groups and the pool share the same bubble pointers, so a bubble has to
 * leave the list as it goes back to the pool. Groups are owned here and deleted when they pop,
 * merge or the field is released.
 */
#include "Classes/games/bubblepit/PDBubbleManager.h"

#include "Classes/games/bubblepit/PDBubble.h"
#include "Classes/games/bubblepit/PDBubbleGroup.h"
#include "Classes/games/bubblepit/PDGameMain.h"
#include "Classes/games/bubblepit/PDPool.h"
#include "Classes/games/bubblepit/PDShellFish.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

PDBubbleManager* PDBubbleManager::create() {
    auto* layer = new PDBubbleManager();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PDBubbleManager::~PDBubbleManager() { releaseGroup(); }

void PDBubbleManager::onEnter() {
    eng::Layer::onEnter();
    m_pool = g_pdGameMain ? g_pdGameMain->getPool() : nullptr;
    m_isShellFishLeft = true;
    m_isFillEnabled = true;
    resetGroupCheck();
}

void PDBubbleManager::onExit() {
    releaseAll();
    eng::Layer::onExit();
}

// The pending refill is stopped first so it cannot add bubbles to a field being emptied. The
// queues are cleared at the end because they may still name bubbles that are back in the pool.
void PDBubbleManager::releaseAll() {
    cancelFill();   // a refill still pending goes with the field it was for
    releaseActiveBubble();
    releaseShellFish();
    releaseGroup();
    m_explodeList.clear();
    m_createList.clear();
}

void PDBubbleManager::cancelFill() {
    // The inner cast picks the fill that takes a float, the form a scheduler calls; the outer one
    // turns it into the scheduler's own type.
    unschedule(static_cast<eng::SEL_SCHEDULE>(static_cast<void (PDBubbleManager::*)(float)>(&PDBubbleManager::fill)));
    m_isFillEnabled = true;
}

void PDBubbleManager::releaseActiveBubble() {
    std::vector<PDBubble*> bubbles;
    // The swap empties the member list before anything is removed, so the loop walks a list that
    // nothing else can change.
    bubbles.swap(m_activeList);
    for (PDBubble* bubble : bubbles) {
        // The bubble is still used after leaving its parent, so the parent's reference must not be
        // the last one.
        bubble->removeFromParentAndCleanup(true);
        if (m_pool) m_pool->pushBubble(bubble);
    }
}

void PDBubbleManager::releaseShellFish() {
    std::vector<PDShellFish*> shells;
    shells.swap(m_shellFishList);
    for (PDShellFish* shell : shells) {
        shell->removeFromParentAndCleanup(true);
        if (m_pool) m_pool->pushShell(shell);
    }
}

// Deleting a group destroys its joints, so the round's world must still exist here. The waiting
// pairs go too, as their bubbles may no longer be on the field.
void PDBubbleManager::releaseGroup() {
    for (PDBubbleGroup* group : m_groupList) delete group;
    m_groupList.clear();
    m_connectList.clear();
}

// --- the frame ---

void PDBubbleManager::frameMove(float dt) {
    // Joining comes before popping, so a bubble tapped and touched in the same frame pops with its
    // enlarged group. Popping comes before moving, so popped bubbles have left the list when
    // positions are copied. Box2D allows no joint to be made or destroyed during a step, so this
    // must run outside the world's Step.
    updateConnect();
    updateExplode();
    updateBubble(dt);
    updateShellFish(dt);
    updateGroupCheck(dt);
    updateCreateBubble(dt);
    if (m_isFillEnabled && g_pdGameMain && g_pdGameMain->isPlaying() &&
        static_cast<size_t>(getPentSize()) < kRefillBelow)
        fill();
}

void PDBubbleManager::updateExplode() {
    if (m_explodeList.empty()) return;
    // One sound stands for the whole batch and is chosen by its first bubble, before that bubble
    // is popped.
    if (g_pdGameMain) g_pdGameMain->PlayPang(m_explodeList.front());
    std::vector<PDBubble*> queue;
    // Anything queued by a pop lands in the emptied member list and waits for the next frame. If a
    // rainbow queued all 4 members of a group, the first pops and scores all 4 and the other three
    // calls return false.
    queue.swap(m_explodeList);
    for (PDBubble* bubble : queue) bubble->explodeGroup();
}

void PDBubbleManager::updateBubble(float dt) {
    for (PDBubble* bubble : m_activeList) bubble->frameMove(dt);
}

void PDBubbleManager::updateShellFish(float dt) {
    for (size_t i = 0; i < m_shellFishList.size();) {
        PDShellFish* shell = m_shellFishList[i];
        if (shell->frameMove(dt)) {
            ++i;
            continue;
        }
        // The index stays put after an erase, since the next shell has moved into this place.
        m_shellFishList.erase(m_shellFishList.begin() + static_cast<std::ptrdiff_t>(i));
        shell->removeFromParentAndCleanup(true);
        if (m_pool) m_pool->pushShell(shell);
    }
}

void PDBubbleManager::updateGroupCheck(float dt) {
    // While time is left this only counts down. Once it has run out, the check below repeats each
    // frame until no group is big enough to pop, and then offers a rainbow unless one is already
    // on the field. The timer restarts only after that.
    if (m_groupCheckTime >= 0) {
        m_groupCheckTime -= dt;
        return;
    }
    for (const PDBubbleGroup* group : m_groupList)
        if (group->isExplode()) return;
    if (!getBubble(PDBubble::kRainbow)) {
        if (isFull()) {
            sPDBubbleData data;
            data.type = PDBubble::kRainbow;
            data.pos = eng::Point(eng::Director::getInstance()->getWinSize().width / 2, kRowY);
            add(data);
        } else {
            addItem(PDBubble::kRainbow);
        }
    }
    resetGroupCheck();
}

// --- taps and items ---

bool PDBubbleManager::touchBegan(eng::Touch* touch) {
    if (!touch) return false;
    // The point is taken into the parent's space, while bubble positions are relative to this
    // layer; the two agree as long as this layer stands unmoved and unscaled in its parent.
    eng::Node* space = getParent() ? getParent() : this;
    return touchAt(space->convertToNodeSpace(touch->getLocation()));
}

bool PDBubbleManager::touchAt(const eng::Point& point) {
    std::vector<PDBubble*> hits;
    for (PDBubble* bubble : m_activeList)
        if (bubble->isIn(point)) hits.push_back(bubble);
    if (hits.empty()) return false;
    // Reaches overlap, so one tap can hit several bubbles. The first in list order that is an item
    // or belongs to a group of 3 or more wins, even if another is nearer. A miss is counted only
    // when none of them qualifies, and it still returns true.
    for (PDBubble* bubble : hits) {
        if (bubble->isItem()) {
            if (bubble->getType() == PDBubble::kShellFish) onShellFish(bubble);
            else onRainbow(bubble);
            if (g_pdGameMain) g_pdGameMain->setHintTimer();
            return true;
        }
        if (bubble->isGroup() && bubble->getGroup()->isExplode()) {
            if (g_pdGameMain) g_pdGameMain->AddCombo(bubble->getGroup());
            addExplode(bubble);
            if (g_pdGameMain) g_pdGameMain->setHintTimer();
            return true;
        }
    }
    hits.front()->setAni(PDBubble::kAniMiss);
    if (g_pdGameMain) g_pdGameMain->ResetCombo();
    return true;
}

// If the pool gives no shell, the item still pops and the side still changes. The shell starts
// from the bubble's position, and successive shells alternate left and right.
void PDBubbleManager::onShellFish(PDBubble* bubble) {
    if (!bubble || !m_pool) return;
    PDShellFish* shell = m_pool->popShell();
    if (shell) {
        addChild(shell);
        shell->reset(bubble->getPosition(), m_isShellFishLeft);
        m_shellFishList.push_back(shell);
    }
    m_isShellFishLeft = !m_isShellFishLeft;
    addExplode(bubble);
    if (g_pdGameMain) g_pdGameMain->PlaySFX(PDGameMain::kSndShellFish, 2);
}

void PDBubbleManager::onRainbow(PDBubble* bubble) {
    int best = 0, bestCount = -1;
    for (int c = 0; c < PDBubble::kColourCount; ++c) {
        const int n = getTypeCount(c);
        // The strict comparison gives a tie to the lower colour number: with 3 blue, 5 yellow and
        // 5 red, yellow goes. Starting from -1 makes blue the choice when no coloured bubble is
        // left, and then only the rainbow itself is queued.
        if (n > bestCount) {
            best = c;
            bestCount = n;
        }
    }
    for (PDBubble* b : m_activeList)
        if (b->isPent() && b->getType() == best) addExplode(b);
    if (bubble) addExplode(bubble);
    if (g_pdGameMain) g_pdGameMain->PlaySFX(PDGameMain::kSndRainbow, 2);
}

// Lights up the first group of 3 or more in order of creation; false tells the caller that nothing
// on the field can pop as a group.
bool PDBubbleManager::hint() {
    for (PDBubbleGroup* group : m_groupList) {
        if (!group->isExplode()) continue;
        for (PDBubble* bubble : group->getBubbleList()) bubble->setAni(PDBubble::kAniHint);
        return true;
    }
    return false;
}

// --- placing and removing ---

PDBubble* PDBubbleManager::add(const sPDBubbleData& data) {
    if (isIn(data.pos)) {
        eng::log("overlap bubble");
        ++m_overlapCount;
        return nullptr;
    }
    if (!m_pool) m_pool = g_pdGameMain ? g_pdGameMain->getPool() : nullptr;
    if (!m_pool) return nullptr;
    PDBubble* bubble = m_pool->popBubble(data.type);
    // Must come before reset, which passes the scale on to the body.
    bubble->setGravityScale(data.gravityScale);
    addChild(bubble);
    bubble->reset(data.pos);
    m_activeList.push_back(bubble);
    return bubble;
}

// Changes the active list, so no loop over that list may pop bubbles directly. The push to the
// pool happens whether or not the list held the bubble, so this must run once per placement; the
// isPent test in PDBubble::explode sees to that for pops.
void PDBubbleManager::remove(PDBubble* bubble) {
    auto it = std::find(m_activeList.begin(), m_activeList.end(), bubble);
    if (it != m_activeList.end()) m_activeList.erase(it);
    bubble->removeFromParentAndCleanup(true);
    if (m_pool) m_pool->pushBubble(bubble);
}

void PDBubbleManager::removeShell(PDShellFish* shell) {
    auto it = std::find(m_shellFishList.begin(), m_shellFishList.end(), shell);
    if (it != m_shellFishList.end()) m_shellFishList.erase(it);
    shell->removeFromParentAndCleanup(true);
    if (m_pool) m_pool->pushShell(shell);
}

void PDBubbleManager::addExplode(PDBubble* bubble) {
    if (bubble) m_explodeList.push_back(bubble);
}

// --- queries ---

bool PDBubbleManager::isIn(const eng::Point& point) const {
    for (const PDBubble* bubble : m_activeList) {
        if (!bubble->isPent()) continue;
        const eng::Point c = bubble->getPosition();
        const float d = std::sqrt((c.x - point.x) * (c.x - point.x) + (c.y - point.y) * (c.y - point.y));
        // A spot counts as taken when it is nearer to a bubble's centre than the radius of 30 plus
        // kOverlapSlack.
        if (d - kOverlapSlack < bubble->getRadius()) return true;
    }
    return false;
}

PDBubble* PDBubbleManager::getBubble(int type) const {
    for (PDBubble* bubble : m_activeList)
        if (bubble->getType() == type) return bubble;
    return nullptr;
}

int PDBubbleManager::getTypeCount(int type) const {
    return static_cast<int>(std::count_if(m_activeList.begin(), m_activeList.end(),
                                          [type](const PDBubble* b) { return b->isPent() && b->getType() == type; }));
}

int PDBubbleManager::getPentSize() const {
    return static_cast<int>(
        std::count_if(m_activeList.begin(), m_activeList.end(), [](const PDBubble* b) { return b->isPent(); }));
}

bool PDBubbleManager::isLastBubble() const {
    return getBubble(PDBubble::kRainbow) != nullptr || getBubble(PDBubble::kShellFish) != nullptr;
}

// Sets off one leftover item per call, rainbow before shellfish, and tells the caller how long to
// wait. The item stays on the field until updateExplode pops it, so a second call before then
// would find the same one. On false the delay is left unchanged.
bool PDBubbleManager::updateLastBubble(float& delay) {
    if (PDBubble* rainbow = getBubble(PDBubble::kRainbow)) {
        onRainbow(rainbow);
        delay = kRainbowDelay;
        return true;
    }
    if (PDBubble* shell = getBubble(PDBubble::kShellFish)) {
        onShellFish(shell);
        delay = kShellFishDelay;
        return true;
    }
    return false;
}

// The longest time among the shells still moving, or 0 when there are none.
float PDBubbleManager::getShellFishRemainTime() const {
    float longest = 0;
    for (const PDShellFish* shell : m_shellFishList) longest = std::max(longest, shell->getRemainTime());
    return longest;
}

// --- joining ---

bool PDBubbleManager::isConnect(PDBubble* a, PDBubble* b) const {
    if (!a || !b || a == b) return false;
    if (a->getType() != b->getType() || a->getType() > PDBubble::kWhite) return false;
    // The first half matters for two lone bubbles: both group pointers are null, and comparing
    // them alone would read as the same group.
    return !(a->getGroup() && a->getGroup() == b->getGroup());
}

void PDBubbleManager::updateConnect() {
    if (m_connectList.empty()) return;
    std::vector<sPDBubbleConnect> queue;
    queue.swap(m_connectList);
    for (const sPDBubbleConnect& pair : queue) {
        PDBubble* a = pair.bubbleA;
        PDBubble* b = pair.bubbleB;
        // Tested again for each pair because earlier pairs change the groups. For A-B, B-C and
        // C-A, the first makes a group, the second adds C and the third is dropped, leaving 3
        // members and 2 joints.
        if (!a->isPent() || !b->isPent() || !isConnect(a, b)) continue;
        if (a->getGroup() && b->getGroup()) {
            PDBubbleGroup* keep = a->getGroup();
            PDBubbleGroup* gone = b->getGroup();
            // merge must come before destroyGroup: it empties the old group, so deleting that one
            // leaves the moved joints alive. Groups of 3 and 2 end as 5 members with 2 + 1 + 1 = 4
            // joints.
            keep->merge(gone);
            keep->connect(a, b);
            destroyGroup(gone);
            continue;
        }
        PDBubbleGroup* group = a->getGroup() ? a->getGroup() : b->getGroup() ? b->getGroup() : createGroup();
        group->connect(a, b);
    }
}

PDBubbleGroup* PDBubbleManager::createGroup() {
    // With no world the group still counts its members but makes no joints.
    auto* group = new PDBubbleGroup(g_pdGameMain ? g_pdGameMain->getWorld() : nullptr);
    m_groupList.push_back(group);
    return group;
}

void PDBubbleManager::destroyGroup(PDBubbleGroup* group) {
    auto it = std::find(m_groupList.begin(), m_groupList.end(), group);
    // A group that is not in the list is left alone, so a group already destroyed is not deleted
    // again.
    if (it == m_groupList.end()) return;
    m_groupList.erase(it);
    delete group;
}

void PDBubbleManager::explodeGroup(PDBubbleGroup* group) {
    if (!group) return;
    // Copied first: each pop hands its bubble back and the group goes at the end.
    const std::vector<PDBubble*> members(group->getBubbleList().begin(), group->getBubbleList().end());
    for (PDBubble* bubble : members) bubble->explode();
    // The group goes after its members have popped, and its joints go with it. The pointer is dead
    // for the caller from here on.
    destroyGroup(group);
}
