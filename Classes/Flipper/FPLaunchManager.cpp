/*
 * Lays out the pads, picks the target of a jump and shows where the character will land. load
 * fills one queue per fever level, popPos rotates through it, and hint turns a falling time into a
 * delayed aim animation. Pads and effects are built on the first enter, and the pads stay disabled
 * until setEnable(true).
 */
#include "Classes/Flipper/FPLaunchManager.h"

#include "Classes/Flipper/FPLaunch.h"

#include "engine/base/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <vector>

namespace jr = eng::jsonread;

namespace {
// Forces any index into 0 to 3, so tuning data and computed landing pads can index m_pads
// directly.
int clampPad(int i) { return std::max(0, std::min(i, FPLaunchManager::kPads - 1)); }
} // namespace

FPLaunchManager* FPLaunchManager::create() {
    auto* manager = new FPLaunchManager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

FPLaunchManager::~FPLaunchManager() {
    eng::safeRelease(m_baseEffect.animationManager);
    eng::safeRelease(m_goodEffect.animationManager);
}

void FPLaunchManager::onEnter() {
    // Entering again must not add a second set of pads and effects.
    if (!m_built) {
        m_built = true;
        for (int i = 0; i < kPads; ++i) {
            m_pads[i] = FPLaunch::create();
            if (!m_pads[i]) continue;
            // Pad centres lie at x 60, 180, 300 and 420, so the columns of 120 points meet without
            // gaps.
            m_pads[i]->setPos(eng::Point(60 + 120.0f * i, 60));
            m_pads[i]->setIndex(i);
            addChild(m_pads[i]);
        }
        // FPLaunch::init leaves a pad enabled; this makes all of them wait for the round.
        setEnable(false);
        for (sCCBINode* effect : {&m_baseEffect, &m_goodEffect}) {
            const char* file = effect == &m_baseEffect ? "game_ccb/bangbang_trampoline_base_eff.ccbi"
                                                       : "game_ccb/bangbang_trampoline_eff.ccbi";
            effect->node = g_CCBIDataManager.loadbyCache(file, this, &effect->animationManager);
            if (effect->node) addChild(effect->node);
            effect->SetVisible(false);
        }
    }
    eng::Layer::onEnter();
}

void FPLaunchManager::onExit() {
    for (sCCBINode* effect : {&m_baseEffect, &m_goodEffect}) {
        if (effect->node) effect->node->cleanup();
        effect->ReleaseManager();
    }
    eng::Layer::onExit();
}

void FPLaunchManager::load(const Json::Value& root) {
    for (auto& queue : m_patterns) queue.clear();
    for (const Json::Value& entry : jr::field(root, "pattern")) {
        // An entry without a fever level reads as -1 and is skipped like any other level outside 0
        // to 3. Several entries of one level are appended to the same queue.
        const int level = jr::I(entry, "fever", -1);
        if (level < 0 || level > 3) {
            eng::log("[W] FPLaunchManager: a pattern of fever level %d is skipped", level);
            continue;
        }
        std::vector<int> values;
        for (const Json::Value& v : jr::field(entry, "idx")) values.push_back(clampPad(jr::intOf(v)));
        // Whole blocks of eight change places; a rest shorter than a block stays last.
        std::vector<int> blocks;
        // With 20 values the blocks start at 0 and 8 and may swap, while values 16 to 19 stay at
        // the end. The order inside a block is kept.
        for (size_t b = 0; b + kBlock <= values.size(); b += kBlock) blocks.push_back(static_cast<int>(b));
        eng::randomShuffle(blocks);
        for (int b : blocks) m_patterns[level].insert(m_patterns[level].end(), values.begin() + b, values.begin() + b + kBlock);
        const size_t rest = values.size() % kBlock;
        m_patterns[level].insert(m_patterns[level].end(), values.end() - static_cast<long>(rest), values.end());
    }
}

int FPLaunchManager::popPos(int level) {
    std::deque<int>& queue = m_patterns[level < 0 ? 0 : level > 3 ? 3 : level];
    if (queue.empty()) {
        // A level without a pattern sends the character to its own level's first one, else pad 1.
        return level > 0 ? popPos(level - 1) : 1;
    }
    // The front moves to the back, so the queue repeats without a refill: {2, 0, 3} returns 2 and
    // becomes {0, 3, 2}.
    const int pad = queue.front();
    queue.pop_front();
    queue.push_back(pad);
    return pad;
}

// Replaces the former hint: aiming pads go idle and a waiting hint is cancelled, so two pads do
// not aim at once. A fall of 1.5 s shows the hint after 1.1 s; one of 0.4 s or less shows it
// immediately.
void FPLaunchManager::hint(float fallingTime, int padIndex) {
    for (FPLaunch* pad : m_pads)
        if (pad && pad->getAni() == FPLaunch::kAniAim) pad->setAnimation(FPLaunch::kAniIdle);
    unschedule(static_cast<eng::SEL_SCHEDULE>(&FPLaunchManager::showHint));
    m_hintPending = false;
    m_hintIndex = clampPad(padIndex);
    const float lead = fallingTime - kHintLead;
    if (lead > 0) {
        m_hintPending = true;
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&FPLaunchManager::showHint), lead);
    } else {
        showHint(0);
    }
}

void FPLaunchManager::showHint(float) {
    m_hintPending = false;
    if (FPLaunch* pad = m_pads[m_hintIndex]) pad->setAnimation(FPLaunch::kAniAim);
}

void FPLaunchManager::onClick(FPLaunch* pad, bool good) {
    if (!pad) return;
    // One node serves all pads for each kind of tap, so a new tap moves the effect away from the
    // previous pad.
    sCCBINode& effect = good ? m_goodEffect : m_baseEffect;
    if (!effect.node) return;
    effect.node->setPosition(pad->getPosition() + eng::Point(0, 145));
    effect.SetVisible(true);
    effect.SetAni("typing_btn_eff", false);
}

// The box has no lower bound, so feet below the pad surface still count as inside.
bool FPLaunchManager::isInCollisionBox(const eng::Point& worldPoint) const {
    for (FPLaunch* pad : m_pads)
        if (pad && pad->getAccuracy(nullptr, worldPoint)) return true;
    return false;
}

void FPLaunchManager::setEnable(bool on) {
    m_isEnabled = on;
    for (FPLaunch* pad : m_pads)
        if (pad) pad->setEnable(on);
}
