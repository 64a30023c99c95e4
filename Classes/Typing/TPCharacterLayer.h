#pragma once
// One character cell on the dog's blackboard ("game_ccb/typing_key.ccbi"): the character in a
// label and its shadow, with the cell's own timelines ("Default", "o", "x").
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class LabelTTF;
}

class TPCharacterLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static TPCharacterLayer* create();
    ~TPCharacterLayer() override;
    void setChar(const std::string& text);
    std::string getChar() const;

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "TPCharacterLayer"; }

private:
    eng::LabelTTF* m_Text = nullptr;          // retained
    eng::LabelTTF* m_Text_shadow = nullptr;   // retained
};

class TPCharacterLayerBuilderLoader : public eng::CustomLayerLoader<TPCharacterLayer> {
public:
    static TPCharacterLayerBuilderLoader* loader();
};
