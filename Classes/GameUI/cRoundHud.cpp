/*
 * Loads the HUD, falls back to a plain one, then publishes it and attaches it to the caller's
 * layer.
 */
#include "Classes/GameUI/cRoundHud.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

cGameUILayer* loadRoundHud(eng::Node* layer, const char* who) {
    if (!layer) return nullptr;
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), layer, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    auto* hud = dynamic_cast<cGameUILayer*>(root);
    // Null both when the load gave nothing and when the file's root is of another class.
    if (!hud) {
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        eng::log("%s: %s cannot be read; a bare HUD stands in", who ? who : "round", cGameUILayer::getccbfile());
        hud = cGameUILayer::create();
        if (!hud) return nullptr;
    }
    // Set before addChild, so code run by the attaching finds it.
    g_GameUILayer = hud;
    layer->addChild(hud);
    return hud;
}
