#pragma once
// The math game's keypad shell: the shared shell with the math game's row and its game main.
#include "Classes/Keypad/KPGameLayer.h"

class MTGameLayer : public KPGameLayer {
public:
    static const sKeypadShell& shell();
    static MTGameLayer* create();
    void ResetGame() override;
    const char* getClassName() const override { return "MTGameLayer"; }

protected:
    MTGameLayer() : KPGameLayer(shell()) {}
    KPGameMain* createGameMain() override;
};
