#pragma once
// The typing game's keypad shell: the shared shell with the typing game's row and its game main.
#include "Classes/Keypad/KPGameLayer.h"

class TPGameLayer : public KPGameLayer {
public:
    static const sKeypadShell& shell();
    static TPGameLayer* create();
    TPGameLayer() : KPGameLayer(shell()) {}
    void ResetGame() override;
    const char* getClassName() const override { return "TPGameLayer"; }

protected:
    KPGameMain* createGameMain() override;
};
