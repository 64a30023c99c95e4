#pragma once
// The HUD holder of the games whose scene holds it above the game layer (card pairs, number
// order...): it loads the round HUD ("game_ccb/ingame_ui.ccbi") into itself and makes it the
// running one. Without its file the HUD is built bare, so the round still plays and ends.
#include "engine/node/Layer.h"

class cHudHolderLayer : public eng::Layer {
public:
    bool init() override;
};
