/*
 * Supplies the shared life cycle of popups driven by timelines. leave() starts the exit timeline,
 * and completedAnimationSequenceNamed closes the popup when it ends or passes other names to the
 * subclass. m_closing guards against a second exit until onEnter clears it.
 */
#include "Classes/popup/cSequencePopup.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cTextFormat.h"

cSequencePopup::~cSequencePopup() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(m_character);
}

eng::Node* cSequencePopup::showCharacter(int number, eng::Node* holder, const eng::Point& at, float scale,
                                         const char* timeline) {
    if (m_character) {
        m_character->removeFromParentAndCleanup(true);
        eng::safeRelease(m_character);
    }
    if (!holder) return nullptr;
    // The number is padded to three digits: 7 gives "pc_ccb/pc_007.ccbi".
    const std::string file = cTextFormat::formatText("pc_ccb/pc_%03d.ccbi", number);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.load(file.c_str(), this, &manager);
    if (!node) {
        eng::log("[W] %s - no character in %s", getClassName(), file.c_str());
        return nullptr;
    }
    if (manager) manager->runAnimationsForSequenceNamed(timeline);
    node->setPosition(at);
    node->setScale(scale);
    holder->addChild(node);
    // This reference is separate from the holder's, so m_character stays valid for the next call
    // or the destructor even if the holder drops the node.
    node->retain();
    m_character = node;
    if (manager) manager->release();
    return node;
}

void cSequencePopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// Reports just the first unbound member, then stops.
void cSequencePopup::requireMembers(std::initializer_list<const eng::Node*> members, const char* source, int line) {
    for (const eng::Node* m : members) {
        if (m) continue;
        eng::ccbAssertMessage(source, "onAssignCCBMemberVariable", line);
        return;
    }
}

void cSequencePopup::onEnter() {
    m_closing = false;
    cPopupLayer::onEnter();
}

void cSequencePopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Only the switching policy turned dispatch off, so only it turns it on again.
    if (m_touch == eTouch::kSwitched) setTouchDispatch(true);
}

void cSequencePopup::leave() {
    if (m_touch == eTouch::kSwitched) {
        closeThroughExit(m_animationManager, m_closing, m_exitSequence);
        return;
    }
    if (m_closing) return;
    // Set before the timeline starts, so a second tap during the exit does nothing.
    m_closing = true;
    if (!runSequence(m_animationManager, m_exitSequence)) close(this);
}

void cSequencePopup::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::string(name) == m_exitSequence) {
        close(this);
        return;
    }
    onSequenceEnd(name);
}
