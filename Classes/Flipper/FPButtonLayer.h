/*
 * Declares a layer that the CCB reader can create, through the loader alias at the end, and also
 * fill in, since the layer itself receives the named sprites. Both selector resolvers return null,
 * so the layout gets no menu or control handler from this class. Callers change the look with
 * setDown.
 */
#pragma once
// The button art under a trampoline pad ("game_ccb/bangbang_btn.ccbi", class "FPButtonLayer"):
// its up and pressed sprites.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class FPButtonLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static FPButtonLayer* create();
    ~FPButtonLayer() override;

    void setDown(bool down);
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }

    // Null until the reader has bound the sprite.
    eng::Sprite* getDefault() const { return mDefault; }
    eng::Sprite* getDowned() const { return mDowned; }
    const char* getClassName() const override { return "FPButtonLayer"; }

private:
    eng::Sprite* mDefault = nullptr;   // retained
    eng::Sprite* mDowned = nullptr;    // retained
};

using FPButtonLayerBuilderLoader = eng::CustomNodeLoader<FPButtonLayer>;
