/*
 * Builds the key bar on first entry and plays a quiz's course on it. The keys are made at once,
 * while their six effects are made one at a time through cPoolFill, and ensureEffects makes the
 * rest when a press or a right ending needs them. A quiz then runs through setAppear, setTouch and
 * setDisappear, which schedules clearAnimation to bring the keys back to idle.
 */
#include "Classes/games/picture/PPKeyboard.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/games/picture/PPKey.h"
#include "Classes/games/picture/PPQuizMgr.h"

PPKeyboard* PPKeyboard::create() {
    auto* board = new PPKeyboard();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

PPKeyboard::~PPKeyboard() {
    m_node.ReleaseManager();
    for (int i = 0; i < kKeys; ++i) {
        m_clearEffects[i].ReleaseManager();
        m_touchEffects[i].ReleaseManager();
    }
}

void PPKeyboard::onEnter() {
    if (!m_node.node) {
        m_node.node = g_CCBIDataManager.loadbyCache("game_ccb/grim_keyboard.ccbi", this, &m_node.animationManager);
        if (m_node.node) addChild(m_node.node);
        for (int i = 0; i < kKeys; ++i) {
            m_holders[i] = m_node.node ? m_node.node->findDescendantByTag(100 * (i + 1)) : nullptr;
            // A missing holder leaves its key null; the later methods check for that, so the other
            // keys still work.
            if (!m_holders[i]) continue;
            PPKey* key = PPKey::create();
            if (!key) continue;
            m_holders[i]->addChild(key);
            key->load(i);
            m_keys[i] = key;
        }
        m_node.SetAni("idle", false);
        // The keys' touch and clear effects (a scene file each), hidden until a key is pressed,
        // are made behind the ready screen; each goes on its holder after the key, as before.
        cPoolFill::start(this, [this] { return makeNextEffect(); });
    }
    eng::Layer::onEnter();
}

bool PPKeyboard::makeNextEffect() {
    if (m_effectsMade >= kEffects) return false;
    // Effects go key by key, touch before clear: a count of 3 gives i = 1 and e = 1, the clear
    // effect of the middle key.
    const int i = m_effectsMade / 2, e = m_effectsMade % 2;
    // Counted before the load, so an effect that cannot be made is passed over instead of tried
    // again, and the loop in ensureEffects always ends.
    ++m_effectsMade;
    sCCBINode* effect = e == 0 ? &m_touchEffects[i] : &m_clearEffects[i];
    const char* file = e == 0 ? "game_ccb/grim_btn_eff.ccbi" : "game_ccb/grim_clear_eff.ccbi";
    if (m_holders[i] && m_keys[i]) {
        effect->node = g_CCBIDataManager.loadbyCache(file, this, &effect->animationManager);
        if (effect->node) {
            m_holders[i]->addChild(effect->node);
            effect->SetVisible(false);
        }
    }
    return m_effectsMade < kEffects;
}

void PPKeyboard::ensureEffects() {
    while (makeNextEffect()) {
    }
}

void PPKeyboard::onExit() {
    // The delegate is taken off while the manager is still held, so it keeps no pointer to this
    // layer after the exit.
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
    for (int i = 0; i < kKeys; ++i) {
        m_clearEffects[i].ReleaseManager();
        m_touchEffects[i].ReleaseManager();
    }
    eng::Layer::onExit();
}

void PPKeyboard::setAppear(const sPPQuiz& quiz) {
    for (int i = 0; i < kKeys; ++i)
        if (m_keys[i] && quiz.keys[i].picture) m_keys[i]->setImage(quiz.keys[i].picture->frameName.c_str());
    m_node.SetAni("idle", false);
}

void PPKeyboard::setTouch(int key, bool right) {
    if (key < 0 || key >= kKeys) return;
    // An early press can come before the pool fill has reached this key, so the remaining effects
    // are made first.
    ensureEffects();
    m_touchEffects[key].SetVisible(true);
    m_touchEffects[key].SetAni("typing_btn_eff", false);
    if (m_keys[key]) m_keys[key]->setAnimation(right ? PPKey::kLookRight : PPKey::kLookWrong);
}

void PPKeyboard::setDisappear(bool right, float delay) {
    if (right) ensureEffects();
    if (right)
        for (sCCBINode& effect : m_clearEffects) {
            effect.SetVisible(true);
            effect.SetAni("typing_btn_eff", false);
        }
    // Scheduled for a wrong ending too: the keys must lose their right or wrong look whichever way
    // the quiz ended.
    scheduleOnce(schedule_selector(PPKeyboard::clearAnimation), delay);
}

void PPKeyboard::clearAnimation(float) {
    for (PPKey* key : m_keys)
        if (key) key->setAnimation(PPKey::kLookIdle);
    m_node.SetAni("clear", false);
}
