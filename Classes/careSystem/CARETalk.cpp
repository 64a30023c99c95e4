/*
 * Loads the balloon layout when the node enters the scene and drops it on exit, so a line can show
 * only between the two. The cat flag picks which of two timelines setAppear runs.
 */
#include "Classes/careSystem/CARETalk.h"

#include "engine/label/LabelTTF.h"

CARETalk* CARETalk::create() {
    auto* node = new CARETalk();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CARETalk::~CARETalk() {
    m_balloon.ReleaseManager();
}

bool CARETalk::init() {
    return eng::Layer::init();
}

void CARETalk::onEnter() {
    eng::Layer::onEnter();
    if (!m_balloon.node) {
        m_balloon.node = g_CCBIDataManager.load(kLayout, this, &m_balloon.animationManager);
        if (m_balloon.node) {
            addChild(m_balloon.node);
            m_label = dynamic_cast<eng::LabelTTF*>(m_balloon.node->findDescendantByTag(kTagText));
        }
    }
    m_state = 2;
    setVisible(false);
}

void CARETalk::onExit() {
    // The balloon goes with its manager, so that entering again builds it afresh.
    m_balloon.ReleaseManager();
    if (m_balloon.node) removeChild(m_balloon.node, true);
    m_balloon.node = nullptr;
    m_label = nullptr;
    eng::Layer::onExit();
}

void CARETalk::setAppear(const std::string& text) {
    // Before onEnter, after onExit, or when the layout has no text label at kTagText, m_label is
    // null and the call just hides the node.
    if (!m_label || text.empty()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_label->setString(text);
    m_balloon.SetAni(m_cat ? "balloon_talk_cat" : "balloon_talk", false);
}

void CARETalk::setDisappear() {
    setVisible(false);
}
