/*
 * Starts the shared scene under kM3Rules11 and creates its HUD layer.
 */
#include "Classes/games/match3/cM3Scene.h"

#include "Classes/games/match3/cM3Create.h"
#include "Classes/games/match3/cM3Layer.h"

cM3Scene::cM3Scene() : cM32Scene(kM3Rules11) {}

cM3UILayer* cM3UILayer::create() { return m3Create<cM3UILayer>(); }
