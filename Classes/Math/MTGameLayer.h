#pragma once
// The math game's keypad shell: the shared shell with the math game's row and its game main.
#include "Classes/Keypad/KPGameLayer.h"

class MTGameLayer : public KPGameLayer {
public:
    static const sKeypadShell& shell();
    static MTGameLayer* create();
    MTGameLayer() : KPGameLayer(shell()) {}
    void ResetGame() override;
    const char* getClassName() const override { return "MTGameLayer"; }

protected:
    KPGameMain* createGameMain() override;
};
