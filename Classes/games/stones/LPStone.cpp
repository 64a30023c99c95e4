/*
 * Runs one stone's life on the link board: it loads its look, plays timelines, falls, flashes when
 * selected and asks the board to take it back after a detonation. The stone outlives a single use,
 * so reset has to cancel what the last use left running before the next one. Delayed steps go
 * through the scheduler or an action, and both end in methods here.
 */
#include "Classes/games/stones/LPStone.h"

#include "Classes/games/stones/LPGameLayer.h"

#include "engine/actions/Actions.h"

namespace {
const char* const kFiles[LPStone::kTypeCount] = {
    "game_ccb/dots_foot_blue.ccbi",   "game_ccb/dots_foot_green.ccbi",   "game_ccb/dots_foot_red.ccbi",
    "game_ccb/dots_foot_yellow.ccbi", "game_ccb/dots_foot_purple.ccbi",  "game_ccb/dots_item_rainbow.ccbi",
    "game_ccb/dots_item_align.ccbi"};
const char* const kFootTimelines[5] = {"eff_blue", "eff_green", "eff_red", "eff_yellow", "eff_purple"};
// Indexed by the kLook values, so the order must follow that enum; the selected look is the
// timeline "cat_idle copy".
const char* const kLooks[5] = {"cat_idle", "cat_appear", "cat_disappear", "cat_miss", "cat_idle copy"};
} // namespace

LPStone* LPStone::create() {
    auto* stone = new LPStone();
    if (!stone->init()) {
        delete stone;
        return nullptr;
    }
    stone->autorelease();
    return stone;
}

const char* LPStone::fileOfType(int type) { return type >= 0 && type < kTypeCount ? kFiles[type] : nullptr; }

void LPStone::onExit() {
    if (m_look.animationManager) m_look.animationManager->setDelegate(nullptr);
    if (m_footEffect.animationManager) m_footEffect.animationManager->setDelegate(nullptr);
    eng::Layer::onExit();
}

// Meant for one type per stone: the scene is loaded only while there is none, so a later type
// would change the number but not the look.
void LPStone::setType(int type) {
    m_type = type;
    if (m_look.node || !fileOfType(type)) return;
    m_look.node = g_CCBIDataManager.loadbyCache(fileOfType(type), this, &m_look.animationManager);
    if (m_look.node) addChild(m_look.node);
}

// The ring under a selected stone is made at the stone's first selection: a board's stones are
// made in the round's entry frame, and most are never selected before they go.
void LPStone::makeFootEffect() {
    if (m_footEffect.node || !m_look.node) return;
    m_footEffect.node = g_CCBIDataManager.loadbyCache("game_ccb/dots_foot_eff.ccbi", this, &m_footEffect.animationManager);
    if (m_footEffect.node) addChild(m_footEffect.node);
    m_footEffect.SetVisible(false);
}

// Actions and timers stop first; otherwise an old fall could still move the stone, or an old
// detonation hand it back, after it was placed anew.
void LPStone::reset() {
    stopAllActions();
    unscheduleAllSelectors();
    setPosition(eng::Point(0, 0));
    m_isFalling = false;
    m_cell = eng::Point(0, 0);
    m_footEffect.SetVisible(false);
    m_look.SetVisible(true);
    if (m_look.animationManager) setAnimation(kLookIdle);
}

void LPStone::setAnimation(int look) {
    if (look < kLookIdle || look > kLookSelect || !m_look.animationManager) return;
    // The miss look is for colour stones only, so setGrey leaves a rainbow or align stone as it
    // is.
    if (look == kLookMiss && !IsColorStone()) return;
    m_lastLook = kLooks[look];
    m_look.SetAni(kLooks[look], false);
}

void LPStone::setSelect() {
    setAnimation(kLookSelect);
    if (!IsColorStone()) return;
    makeFootEffect();
    m_footEffect.SetVisible(true);
    m_footEffect.SetAni(kFootTimelines[m_type], false);
    // A new selection restarts the hide timer: selected at 0 s and again at 0.2 s, the ring goes
    // at 0.5 s, not at 0.3 s.
    unschedule(schedule_selector(LPStone::hideEffect));
    scheduleOnce(schedule_selector(LPStone::hideEffect), kFootTime);
}

void LPStone::hideEffect(float) { m_footEffect.SetVisible(false); }

void LPStone::setDetonate() {
    setAnimation(kLookDisappear);
    // The wait leaves the disappear look half a second on screen before the board takes the stone.
    scheduleOnce(schedule_selector(LPStone::destroyByParent), kDetonateDelay);
}

void LPStone::destroyByParent(float) {
    // A stone that has left the board by now has no such parent, and the call does nothing.
    if (auto* board = dynamic_cast<LPGameLayer*>(getParent())) board->destroyStone(this);
}

void LPStone::startFall(const eng::Point& target, float duration) {
    m_isFalling = true;
    // endFall runs as the second action, so the falling flag stays up until the move is over.
    runAction(eng::Sequence::createWithTwoActions(eng::MoveTo::create(duration, target),
                                                  eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&LPStone::endFall))));
}

void LPStone::endFall() {
    setAnimation(kLookAppear);
    m_isFalling = false;
}

void LPStone::destroy() {
    for (sCCBINode* part : {&m_look, &m_footEffect}) {
        if (part->node) {
            part->node->removeFromParentAndCleanup(true);
            // Cleared because destroy runs again from the destructor, which must not remove the
            // node twice.
            part->node = nullptr;
        }
        if (part->animationManager) part->animationManager->setDelegate(nullptr);
        part->ReleaseManager();
    }
}
