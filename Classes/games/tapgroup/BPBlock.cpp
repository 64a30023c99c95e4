/*
 * Runs one block's life on the match board: its scene, timelines, fall and delayed return to the
 * board. The scene is loaded for the block's type once and kept between uses, while reset clears
 * the movement, timers and cell of the last use. Falls and detonations finish later through an
 * action or the scheduler.
 */
#include "Classes/games/tapgroup/BPBlock.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/tapgroup/BPGameLayer.h"

#include "engine/actions/Actions.h"

namespace {
// Indexed by type. Purple comes before yellow here, the other way round from the link board's
// stones.
const char* const kFiles[BPBlock::kTypeCount] = {
    "game_ccb/match_cat_blue.ccbi",   "game_ccb/match_cat_green.ccbi",  "game_ccb/match_cat_red.ccbi",
    "game_ccb/match_cat_purple.ccbi", "game_ccb/match_cat_yellow.ccbi", "game_ccb/match_rainbow.ccbi",
    "game_ccb/match_align.ccbi"};
const char* const kTimelines[4] = {"cat_idle", "cat_appear", "cat_disappear", "cat_miss"};
} // namespace

BPBlock* BPBlock::create() {
    auto* block = new BPBlock();
    if (!block->init()) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

BPBlock::~BPBlock() { destroy(); }

const char* BPBlock::fileOfType(int type) { return type >= 0 && type < kTypeCount ? kFiles[type] : nullptr; }

void BPBlock::onExit() {
    // Detached so that a timeline still running does not call back into a block that has left; the
    // manager stays retained until destroy.
    if (m_animation) m_animation->setDelegate(nullptr);
    eng::Layer::onExit();
}

void BPBlock::setType(int type) {
    m_type = type;
    // Only the first valid type loads a scene, so a block must keep the type it was made with.
    if (m_root || !fileOfType(type)) return;
    m_root = g_CCBIDataManager.loadbyCache(fileOfType(type), this, &m_animation);
    if (m_root) addChild(m_root);
}

void BPBlock::reset() {
    // This drops a pending endFall and destroyByParent, which would otherwise hit the block in its
    // next use.
    stopAllActions();
    unscheduleAllSelectors();
    setPosition(eng::Point(0, 0));
    m_falling = false;
    m_index = eng::Point(0, 0);
    if (m_root) m_root->setVisible(true);
    setAnimation(kAniIdle);
}

void BPBlock::setAnimation(int animation) {
    if (!m_animation || animation < kAniIdle || animation > kAniMiss) return;
    // A special has no miss look, so setGrey does not change it.
    if (animation == kAniMiss && !IsColorBlock()) return;
    m_lastAnimation = kTimelines[animation];
    m_animation->runAnimationsForSequenceNamed(kTimelines[animation]);
}

void BPBlock::setDetonate() {
    setAnimation(kAniDisappear);
    scheduleOnce(schedule_selector(BPBlock::destroyByParent), kDetonateDelay);
}

void BPBlock::destroyByParent(float) {
    // A block taken off the board during the delay finds no board here and is not handed back
    // again.
    if (auto* board = dynamic_cast<BPGameLayer*>(getParent())) board->destroyBlock(this);
}

void BPBlock::startFall(const eng::Point& target, float seconds) {
    m_falling = true;
    // The falling flag goes down only when endFall runs after the move.
    runAction(eng::Sequence::createWithTwoActions(eng::MoveTo::create(seconds, target),
                                                  eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&BPBlock::endFall))));
}

void BPBlock::endFall() {
    setAnimation(kAniAppear);
    m_falling = false;
}

void BPBlock::destroy() { dropScene(m_root, m_animation); }

// Both pointers come by reference and are set to null, so destroy can run early and once more from
// the destructor.
void BPBlock::dropScene(eng::Node*& root, eng::CCBAnimationManager*& animation) {
    if (root) {
        root->removeFromParentAndCleanup(true);
        root = nullptr;
    }
    if (animation) {
        animation->setDelegate(nullptr);
        animation->release();
        animation = nullptr;
    }
}
