/*
 * Shows the parachute button as two stacked sprites and switches between them by visibility.
 * onEnter builds them once; until then the switching methods do nothing. The layer publishes
 * itself as g_TWUILayer while it lives.
 */
#include "Classes/games/tower/cTWUILayer.h"

#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

cTWUILayer* g_TWUILayer = nullptr;

namespace {
eng::Sprite* buttonSprite(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    // An empty sprite stands in for a missing frame, so m_pressedButton is still set after
    // onEnter, which uses it as its mark of being built.
    return s ? s : eng::Sprite::create();
}
} // namespace

cTWUILayer::cTWUILayer() { g_TWUILayer = this; }

cTWUILayer::~cTWUILayer() {
    // A newer layer may already have taken the global over, and then it must stay.
    if (g_TWUILayer == this) g_TWUILayer = nullptr;
}

void cTWUILayer::onEnter() {
    cHudHolderLayer::onEnter();
    if (m_pressedButton) return;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/bubbles.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/bubbles_opt_x.plist");
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Point at(win.width - 100, 140);
    // Under the HUD, the released look over the pressed one.
    m_pressedButton = buttonSprite("bt_parachute02.png");
    m_pressedButton->setPosition(at);
    addChild(m_pressedButton, -2);
    m_releasedButton = buttonSprite("bt_parachute01.png");
    m_releasedButton->setPosition(at);
    addChild(m_releasedButton, -1);
}

void cTWUILayer::showPressed(bool pressed) {
    if (m_pressedButton) m_pressedButton->setVisible(pressed);
    if (m_releasedButton) m_releasedButton->setVisible(!pressed);
}

void cTWUILayer::touchBegan(eng::Touch*) { showPressed(true); }

void cTWUILayer::touchEnd(eng::Touch*) { showPressed(false); }

// Hides both looks; showButton or the next touch brings one back.
void cTWUILayer::hideButton() {
    if (m_pressedButton) m_pressedButton->setVisible(false);
    if (m_releasedButton) m_releasedButton->setVisible(false);
}

void cTWUILayer::showButton() { showPressed(false); }
