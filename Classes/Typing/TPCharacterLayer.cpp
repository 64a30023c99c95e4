/*
 * Shows one character in a label and its shadow label, which the scene file's variables bind to
 * the layer. The two labels are written together, and reading the character back uses the main
 * one.
 */
#include "Classes/Typing/TPCharacterLayer.h"

#include "Classes/Keypad/KPCreate.h"

#include "engine/label/LabelTTF.h"

TPCharacterLayerBuilderLoader* TPCharacterLayerBuilderLoader::loader() {
    auto* l = new TPCharacterLayerBuilderLoader();
    l->autorelease();
    return l;
}

TPCharacterLayer* TPCharacterLayer::create() { return kpCreate<TPCharacterLayer>(); }

TPCharacterLayer::~TPCharacterLayer() {
    eng::safeRelease(m_Text);
    eng::safeRelease(m_Text_shadow);
}

void TPCharacterLayer::setChar(const std::string& text) {
    if (m_Text) m_Text->setString(text);
    if (m_Text_shadow) m_Text_shadow->setString(text);
}

// A cell whose main label was not bound reads as empty, even if the shadow holds text.
std::string TPCharacterLayer::getChar() const { return m_Text ? m_Text->getString() : std::string(); }

bool TPCharacterLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Text", eng::LabelTTF*, m_Text);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Text_shadow", eng::LabelTTF*, m_Text_shadow);
    return false;
}
