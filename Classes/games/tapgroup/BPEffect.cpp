/*
 * Shows a cell's burst in the colour of its type and hides it again after a fixed time. The scene
 * loads ahead through load or at the first playEffect, and goes on exit, at letGo or with the
 * effect itself.
 */
#include "Classes/games/tapgroup/BPEffect.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/tapgroup/BPBlock.h"

namespace {
const char* const kTimelines[5] = {"match_eff_blue", "match_eff_green", "match_eff_red", "match_eff_purple",
                                   "match_eff_yellow"};
}

BPEffect* BPEffect::create() {
    auto* effect = new BPEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

void BPEffect::onExit() {
    eng::Layer::onExit();
    destroy();
}

void BPEffect::load() {
    // Set before the load, so playEffect does not try again after a failed one.
    m_loaded = true;
    if (!m_root) {
        m_root = g_CCBIDataManager.loadbyCache("game_ccb/match_extinction_eff.ccbi", this, &m_animation);
        if (m_root) addChild(m_root);
    }
    setVisible(false);
}

void BPEffect::playEffect(int type) {
    if (!m_loaded) load();
    setVisible(true);
    if (type >= 0 && type < 5) {
        if (m_animation) m_animation->runAnimationsForSequenceNamed(kTimelines[type]);
    } else {
        setVisible(false);
    }
    // A burst played during another gets the full half second.
    unschedule(schedule_selector(BPEffect::hideEffect));
    scheduleOnce(schedule_selector(BPEffect::hideEffect), kShowTime);
}

void BPEffect::hideEffect(float) { setVisible(false); }

void BPEffect::destroy() { BPBlock::dropScene(m_root, m_animation); }

void BPEffect::letGo(eng::Node* effect) {
    auto* cell = static_cast<BPEffect*>(effect);
    // The scene goes first, since the release may delete the effect.
    cell->destroy();
    cell->release();
}
