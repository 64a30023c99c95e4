/*
 * Shows one coloured button from an off and an on sprite and passes a press up to the round. The
 * off sprite's opacity is the whole enabled state: SetEnabled writes it and IsEnabled reads it
 * back. CreateButton has to run before a press, a release or a change of state, because those use
 * the sprites without a check.
 */
#include "Classes/games/rhythm/PTRButton.h"

#include "Classes/games/rhythm/PTRGameMain.h"

#include "engine/sprites/Sprite.h"

PTRButton* PTRButton::create() {
    auto* b = new PTRButton();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool PTRButton::CreateButton(int x, int y, int kind) {
    m_kind = kind;
    m_offSprite = eng::Sprite::createWithSpriteFrameName(kind == 1 ? "blue_button_off.png" : "pink_button_off.png");
    m_onSprite = eng::Sprite::createWithSpriteFrameName(kind == 1 ? "blue_button_on.png" : "pink_button_on.png");
    // Without its art a button still keeps its state: a bare sprite stands in.
    if (!m_offSprite) m_offSprite = eng::Sprite::create();
    if (!m_onSprite) m_onSprite = eng::Sprite::create();
    m_onSprite->setVisible(false);
    addChild(m_offSprite);
    addChild(m_onSprite);
    setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
    return true;
}

void PTRButton::onPressed() {
    // The button's grandparent is the round (stage, then round).
    eng::Node* stage = getParent();
    // The press is passed on without asking IsEnabled; the round itself ignores it outside its
    // answer phase.
    if (auto* main = dynamic_cast<PTRGameMain*>(stage ? stage->getParent() : nullptr)) main->OnButtonPressed(m_kind);
    m_onSprite->setVisible(true);
}

void PTRButton::onReleased() { m_onSprite->setVisible(false); }

void PTRButton::SetEnabled(bool enabled) {
    m_onSprite->setVisible(false);
    m_offSprite->setOpacity(enabled ? 255 : kDisabledOpacity);
}

bool PTRButton::IsEnabled() const { return m_offSprite->getOpacity() == 255; }
