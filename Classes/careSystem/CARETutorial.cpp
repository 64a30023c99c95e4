/*
 * Shows the guide balloon of one tutorial step at a time and writes the cat's name into the
 * balloon texts. The step and the name may be given before the layout is loaded: both are kept in
 * members, and onEnter applies them once the labels are found.
 */
#include "Classes/careSystem/CARETutorial.h"

#include "Classes/core/cTextFormat.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

std::string careNameInText(const std::string& text, const std::string& name) {
    // A text without a percent sign is normal here, so it leaves before the check that would log
    // it as a mismatch.
    if (text.find('%') == std::string::npos) return text;
    // The format comes from a scene file, so its conversions are checked against one string
    // argument before use; a text with "%d" is logged and returned unchanged.
    if (!cTextFormat::matches(text.c_str(), {cTextFormat::Arg(name)})) {
        eng::log("[text] format mismatch: care tutorial text \"%s\" does not take the cat's name", text.c_str());
        return text;
    }
    // The scene files' texts fit a 255-character line once filled.
    std::string filled = cTextFormat::formatText(text.c_str(), name);
    if (filled.size() > 255) filled.resize(255);
    return filled;
}

CARETutorial* CARETutorial::create() {
    auto* node = new CARETutorial();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CARETutorial::~CARETutorial() {
    m_scene.ReleaseManager();
}

bool CARETutorial::init() {
    return eng::Layer::init();
}

void CARETutorial::onEnter() {
    eng::Layer::onEnter();
    if (m_scene.node) return;
    m_scene.node = g_CCBIDataManager.loadbyCache(kLayout, this, &m_scene.animationManager);
    if (!m_scene.node) return;
    addChild(m_scene.node);
    m_glow = m_scene.node->findDescendantByTag(kTagGlow);
    m_arrow = m_scene.node->findDescendantByTag(kTagArrow);
    m_nameLabel = dynamic_cast<eng::LabelTTF*>(m_scene.node->findDescendantByTag(kTagName));
    m_text1 = dynamic_cast<eng::LabelTTF*>(m_scene.node->findDescendantByTag(kTagText1));
    m_text2 = dynamic_cast<eng::LabelTTF*>(m_scene.node->findDescendantByTag(kTagText2));
    // A name given before the balloons were loaded is put in now.
    if (m_named) applyName();
    // m_step starts at -1, so no balloon runs on entry until a step has been set.
    if (m_step >= 0) setStep(m_step);
}

void CARETutorial::onExit() {
    m_scene.ReleaseManager();
    eng::Layer::onExit();
}

void CARETutorial::setStep(int step) {
    static const char* const kSteps[] = {"balloon_tutorial02_01", "balloon_tutorial02_02", "balloon_tutorial02_03",
                                         "balloon_tutorial02_04"};
    // The range matches the four entries of kSteps. A value outside it leaves both the shown
    // balloon and m_step as they were.
    if (step < 0 || step > 3) return;
    setVisible(true);
    m_step = step;
    m_scene.SetAni(kSteps[step], false);
}

void CARETutorial::setName(const char* name) {
    m_name = name ? name : "";
    m_named = true;
    // Without a loaded layout the name only waits in m_name, and m_named tells onEnter to fill it
    // in.
    if (m_scene.node) applyName();
}

void CARETutorial::applyName() {
    // Filled once: a second fill would find no "%s" left in the texts.
    m_named = false;
    if (m_nameLabel) m_nameLabel->setString(m_name);
    for (eng::LabelTTF* label : {m_text1, m_text2})
        if (label) label->setString(careNameInText(label->getString(), m_name));
}

void CARETutorial::showArrow() {
    if (m_arrow) m_arrow->setVisible(true);
}

void CARETutorial::hideArrow() {
    if (m_arrow) m_arrow->setVisible(false);
}

void CARETutorial::hideGlow() {
    if (m_glow) m_glow->setVisible(false);
}

bool CARETutorial::isArrowShown() const {
    return m_arrow && m_arrow->isVisible();
}

bool CARETutorial::isGlowShown() const {
    return m_glow && m_glow->isVisible();
}
