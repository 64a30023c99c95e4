/*
 * Shows a line of hint text on a layout that is loaded when the layer first enters and stays
 * hidden until setAppear starts sequence 0. The layer is that animation's delegate, so the end of
 * a sequence hides it again.
 */
#include "Classes/careSystem/CAREHint.h"

#include "engine/label/LabelTTF.h"

CAREHint* CAREHint::create() {
    auto* hint = new CAREHint();
    if (!hint->init()) {
        delete hint;
        return nullptr;
    }
    hint->autorelease();
    return hint;
}

CAREHint::~CAREHint() {
    // The delegate is cleared only while it is still this layer, so one set by somebody else stays
    // in place.
    if (m_node.animationManager && m_node.animationManager->getDelegate() == this) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
}

void CAREHint::onEnter() {
    eng::Layer::onEnter();
    // A layout that is already loaded is kept, so entering again adds no second child.
    if (m_node.node) return;
    m_node.node = g_CCBIDataManager.loadbyCache("care_ccb/care_hint.ccbi", this, &m_node.animationManager);
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
    if (m_node.node) {
        addChild(m_node.node);
        m_label = dynamic_cast<eng::LabelTTF*>(m_node.node->findDescendantByTag(kLabelTag));
    }
    setVisible(false);
}

void CAREHint::onExit() {
    if (m_node.animationManager && m_node.animationManager->getDelegate() == this) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
    eng::Layer::onExit();
}

void CAREHint::setAppear(const std::string& text) {
    m_text = text;
    if (m_label) m_label->setString(text.c_str());
    setVisible(true);
    if (m_node.animationManager) m_node.animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
}
