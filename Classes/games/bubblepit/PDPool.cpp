/*
 * Keeps idle objects in four lists, one for each kind, and makes more on demand. A pop takes a
 * matching object out of its list, or loads one into the list and takes that; a push puts it back
 * without checking for duplicates, so an object must be pushed once for each pop. The preload runs
 * through fillStep, either in one go from create or a step at a time, and shares the made counters
 * with the load methods so that early pops are not made twice.
 */
#include "Classes/games/bubblepit/PDPool.h"

#include "Classes/games/bubblepit/PDBubble.h"
#include "Classes/games/bubblepit/PDEffect.h"
#include "Classes/games/bubblepit/PDScore.h"
#include "Classes/games/bubblepit/PDShellFish.h"

#include <algorithm>

PDPool::PDPool(bool fillNow) {
    if (fillNow) create();
}

void PDPool::create() {
    while (fillStep()) {
    }
}

// m_filled numbers the 151 steps: 0-71 colour bubbles, 72 the rainbow, 73 a shell, 74 the
// shellfish bubble, 75-134 colour effects, 135-150 score labels and group effects in turn. A step
// is used up even when it makes nothing.
bool PDPool::fillStep() {
    if (isFilled()) return false;
    const int i = m_filled++;
    const int bubbles = 6 * kBubblesPerColour;
    const int effects = 6 * kEffectsPerColour;
    // The preload's n-th item of a kind is made only when fewer than n of it were made so far.
    if (i < bubbles) {
        const int type = i / kBubblesPerColour;
        // Step 30 is type 2, item 6: it loads only while at most 6 bubbles of type 2 were made. If
        // a pop already forced a seventh, the step is skipped.
        if (m_madeBubbles[type] <= i % kBubblesPerColour) loadBubble(type);
    } else if (i == bubbles) {
        if (m_madeBubbles[PDBubble::kRainbow] == 0) loadBubble(PDBubble::kRainbow);
    } else if (i == bubbles + 1) {
        if (m_madeShells == 0) loadShell();
    } else if (i == bubbles + 2) {
        if (m_madeBubbles[PDBubble::kShellFish] == 0) loadBubble(PDBubble::kShellFish);
    } else if (i < bubbles + 3 + effects) {
        const int k = i - bubbles - 3;
        // Step 100 gives k = 25, so effect type 2, item 5.
        if (m_madeEffects[k / kEffectsPerColour] <= k % kEffectsPerColour) loadEffect(k / kEffectsPerColour);
    } else {
        // Score labels, each followed by a group effect.
        const int k = i - bubbles - 3 - effects;
        // Step 138 gives k = 3: odd, so a group effect, made only while at most one exists so far.
        if (k % 2 == 0) {
            if (m_madeScores <= k / 2) loadScore();
        } else if (m_madeEffects[PDEffect::kGroupEffect] <= k / 2) {
            loadEffect(PDEffect::kGroupEffect);
        }
    }
    // The step that makes the last item already returns false, so a false result does not mean
    // that nothing was made.
    return !isFilled();
}

// --- bubbles ---

void PDPool::pushBubble(PDBubble* bubble) {
    if (bubble) m_bubbleList.push_back(bubble);
}

PDBubble* PDPool::popBubble(int type) {
    if (PDBubble* bubble = getBubble(type)) return bubble;
    // loadBubble appends to the list, so the second search finds the new bubble. This relies on
    // load giving it the type asked for.
    loadBubble(type);
    return getBubble(type);
}

PDBubble* PDPool::getBubble(int type) {
    for (auto it = m_bubbleList.begin(); it != m_bubbleList.end(); ++it) {
        if ((*it)->getType() != type) continue;
        // The pointer is copied out first because erase invalidates the iterator. The search runs
        // from the front, so the bubble idle longest goes out first.
        PDBubble* bubble = *it;
        m_bubbleList.erase(it);
        return bubble;
    }
    return nullptr;
}

PDBubble* PDPool::loadBubble(int type) {
    auto* bubble = new PDBubble();
    // Counts bubbles made, not idle ones: it does not go down when a bubble is handed out. The
    // range test guards the eight-entry array.
    if (type >= 0 && type < 8) ++m_madeBubbles[type];
    bubble->autorelease();
    // autorelease gives away the reference from new; this retain is the pool's own, dropped in
    // destroyBubble.
    bubble->retain();
    bubble->load(type);
    m_bubbleList.push_back(bubble);
    return bubble;
}

// Finds the colour with the most idle bubbles; those in play are not counted. A tie goes to the
// lower index, so counts of 3, 5, 5, 0, 0, 0 give 1, and an empty list gives 0.
int PDPool::getMaxRemainBubble() const {
    int counts[6] = {0, 0, 0, 0, 0, 0};
    getRemainColorBubble(counts);
    int best = 0;
    for (int c = 1; c < 6; ++c)
        if (counts[c] > counts[best]) best = c;
    return best;
}

// Adds to the caller's array without clearing it, so the caller must zero it first. Types outside
// 0 to 5 are skipped.
void PDPool::getRemainColorBubble(int counts[6]) const {
    for (const PDBubble* bubble : m_bubbleList) {
        const int t = bubble->getType();
        if (t >= 0 && t < 6) ++counts[t];
    }
}

int PDPool::countBubbles(int type) const {
    return static_cast<int>(std::count_if(m_bubbleList.begin(), m_bubbleList.end(),
                                          [type](const PDBubble* b) { return b->getType() == type; }));
}

// --- shellfish ---

void PDPool::pushShell(PDShellFish* shell) {
    if (shell) m_shellList.push_back(shell);
}

PDShellFish* PDPool::popShell() {
    if (PDShellFish* shell = getShell()) return shell;
    loadShell();
    return getShell();
}

PDShellFish* PDPool::getShell() {
    if (m_shellList.empty()) return nullptr;
    // Shells are interchangeable, so the last one returned is taken, which moves no other entry.
    PDShellFish* shell = m_shellList.back();
    m_shellList.pop_back();
    return shell;
}

PDShellFish* PDPool::loadShell() {
    auto* shell = new PDShellFish();
    ++m_madeShells;
    shell->autorelease();
    shell->retain();
    shell->load();
    m_shellList.push_back(shell);
    return shell;
}

// --- effects ---

void PDPool::pushEffect(PDEffect* effect) {
    if (effect) m_effectList.push_back(effect);
}

PDEffect* PDPool::popEffect(int type) {
    if (PDEffect* effect = getEffect(type)) return effect;
    loadEffect(type);
    return getEffect(type);
}

PDEffect* PDPool::getEffect(int type) {
    for (auto it = m_effectList.begin(); it != m_effectList.end(); ++it) {
        if ((*it)->getType() != type) continue;
        PDEffect* effect = *it;
        m_effectList.erase(it);
        return effect;
    }
    return nullptr;
}

PDEffect* PDPool::loadEffect(int type) {
    auto* effect = new PDEffect();
    if (type >= 0 && type < 7) ++m_madeEffects[type];
    effect->autorelease();
    effect->retain();
    effect->load(type);
    m_effectList.push_back(effect);
    return effect;
}

int PDPool::countEffects(int type) const {
    return static_cast<int>(std::count_if(m_effectList.begin(), m_effectList.end(),
                                          [type](const PDEffect* e) { return e->getType() == type; }));
}

// --- score labels ---

void PDPool::pushScore(PDScore* score) {
    if (score) m_scoreList.push_back(score);
}

PDScore* PDPool::popScore() {
    if (PDScore* score = getScore()) return score;
    loadScore();
    return getScore();
}

PDScore* PDPool::getScore() {
    if (m_scoreList.empty()) return nullptr;
    PDScore* score = m_scoreList.back();
    m_scoreList.pop_back();
    return score;
}

PDScore* PDPool::loadScore() {
    PDScore* score = PDScore::create();
    // A failed create is neither counted nor listed, so popScore can return null, unlike the pops
    // that use new directly.
    if (!score) return nullptr;
    ++m_madeScores;
    score->load();
    score->retain();
    m_scoreList.push_back(score);
    return score;
}

// --- destruction ---

void PDPool::destroy() {
    destroyBubble();
    destroyShell();
    destroyEffect();
    destroyScore();
}

void PDPool::destroyBubble() {
    for (PDBubble* bubble : m_bubbleList) {
        // Idle objects are shut down by hand before the pool's reference goes: onExit and cleanup
        // first, then the animation manager, and release last, since the object may be gone after
        // it.
        bubble->onExit();
        bubble->cleanup();
        bubble->releaseAni();
        bubble->release();
    }
    m_bubbleList.clear();
}

void PDPool::destroyShell() {
    for (PDShellFish* shell : m_shellList) {
        // For a shell, onExit also destroys a body it still has, in the world that made it.
        shell->onExit();
        shell->cleanup();
        shell->releaseAni();
        shell->release();
    }
    m_shellList.clear();
}

void PDPool::destroyEffect() {
    for (PDEffect* effect : m_effectList) {
        effect->onExit();
        effect->cleanup();
        effect->releaseAni();
        effect->release();
    }
    m_effectList.clear();
}

void PDPool::destroyScore() {
    // The same order without releaseAni, as a score label holds no animation manager of its own.
    for (PDScore* score : m_scoreList) {
        score->onExit();
        score->cleanup();
        score->release();
    }
    m_scoreList.clear();
}
