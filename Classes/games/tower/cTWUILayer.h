#pragma once
// The tower's UI layer: it holds the round HUD and, below it, the parachute button, a picture
// that looks pressed from a drop until the next block hangs. The button takes no touches of its
// own: the whole screen drops blocks.
#include "Classes/GameUI/cHudHolderLayer.h"

namespace eng {
class Sprite;
class Touch;
} // namespace eng

class cTWUILayer : public cHudHolderLayer {
public:
    cTWUILayer();
    ~cTWUILayer() override;
    void onEnter() override;

    void touchBegan(eng::Touch* touch);
    void touchEnd(eng::Touch* touch);
    void hideButton();
    void showButton();
    eng::Sprite* getPressedButton() const { return m_pressedButton; }
    eng::Sprite* getReleasedButton() const { return m_releasedButton; }
    const char* getClassName() const override { return "cTWUILayer"; }

private:
    void showPressed(bool pressed);

    eng::Sprite* m_pressedButton = nullptr;   // children
    eng::Sprite* m_releasedButton = nullptr;
};

extern cTWUILayer* g_TWUILayer;
