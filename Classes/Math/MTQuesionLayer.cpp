/*
 * Writes a question's expression into two labels and turns a status number into a visibility
 * change, a timeline or both. The question has to be set before the status, because the timeline's
 * name depends on whether that question is a bonus one. When a timeline named "o" or "x" ends, the
 * delegate callback sets the status back to hidden.
 */
#include "Classes/Math/MTQuesionLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Math/MTQuestion.h"

#include "engine/label/LabelTTF.h"

#include <cstring>
#include <string>

MTQuesionLayerBuilderLoader* MTQuesionLayerBuilderLoader::loader() {
    auto* l = new MTQuesionLayerBuilderLoader();
    l->autorelease();
    return l;
}

MTQuesionLayer* MTQuesionLayer::create() { return kpCreate<MTQuesionLayer>(); }

// The manager is released here as well, for a layer destroyed without having gone through onExit.
MTQuesionLayer::~MTQuesionLayer() {
    eng::safeRelease(mTxt);
    eng::safeRelease(mTextOutLine);
    eng::safeRelease(m_manager);
}

bool MTQuesionLayer::init() { return eng::Layer::init(); }

void MTQuesionLayer::onEnter() { eng::Layer::onEnter(); }

void MTQuesionLayer::onExit() {
    eng::Layer::onExit();
    // The delegate is cleared first: the manager may outlive this layer and would otherwise report
    // a finished timeline to it.
    if (m_manager) m_manager->setDelegate(nullptr);
    eng::safeRelease(m_manager);
}

void MTQuesionLayer::setAnimation(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void MTQuesionLayer::setQuesion(MTQuestion* question) {
    m_question = question;
    const std::string text = question ? question->getExpress() : std::string();
    if (mTxt) mTxt->setString(text);
    if (mTextOutLine) mTextOutLine->setString(text);
}

void MTQuesionLayer::runTimeline(const char* name) {
    if (!m_manager) return;
    const std::string full = (m_question && m_question->isBonus()) ? std::string("Bonus_") + name : std::string(name);
    m_manager->runAnimationsForSequenceNamed(full.c_str());
}

void MTQuesionLayer::setStatus(int status) {
    m_status = status;
    switch (status) {
    case kHidden: setVisible(false); break;
    case kActive: runTimeline("active"); break;
    case kWaiting:
        // No other status makes the line visible, so a hidden line has to pass through kWaiting
        // before its later timelines can be seen.
        setVisible(true);
        runTimeline("unactive");
        break;
    case kRight: runTimeline("o"); break;
    case kWrong: runTimeline("x"); break;
    case kGone: runTimeline("disappear"); break;
    default: break;
    }
}

void MTQuesionLayer::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "o") == 0 || std::strcmp(name, "x") == 0) setStatus(kHidden);
}

bool MTQuesionLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTxt", eng::LabelTTF*, mTxt);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTextOutLine", eng::LabelTTF*, mTextOutLine);
    return false;
}
