#include "Classes/popup/cPopupOk.h"

#include "Classes/data/cConfig.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"

cPopupOk* cPopupOk::create() {
    cPopupOk* p = new cPopupOk();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPopupOk::cPopupOk() = default;

cPopupOk::~cPopupOk() {
    if (mText) mText->release();
    if (m_animationManager) {
        m_animationManager->setDelegate(nullptr);
        m_animationManager->release();
    }
    if (m_target) m_target->release();
}

cPopupOk* cPopupOk::get(eng::Node* parent, const std::string& text, eng::Ref* target, eng::SEL_CallFunc method) {
    const std::string file = g_Config.isResourceDownloadCompleted()
                                 ? std::string("result_ccb/okpopup.ccbi")
                                 : g_Config.getLocalizeTitle() + "title_ccb/okpopup.ccbi";
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("cPopupOk", eng::CustomLayerLoader<cPopupOk>::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = reader->readNodeGraphFromFile(file.c_str(), nullptr, &manager);
    reader->release();

    cPopupOk* popup = dynamic_cast<cPopupOk*>(root);
    if (!popup) {
        eng::log("cPopupOk: %s does not give the box; showing a bare one", file.c_str());
        popup = create();
        if (!popup) return nullptr;
        manager = nullptr;
        eng::ControlButton* ok = eng::ControlButton::create("OK", "Helvetica", 24);
        ok->setName("mOk");
        ok->setPosition(eng::Point(240, 300));
        ok->addTargetWithActionForControlEvents(popup, cccontrol_selector(cPopupOk::onOk),
                                                eng::kControlEventTouchUpInside);
        popup->addChild(ok);
    }
    if (!popup->mText) {
        eng::LabelTTF* label = eng::LabelTTF::create("", "Helvetica", 24);
        label->setName("mText");
        label->setPosition(eng::Point(240, 420));
        popup->addChild(label);
        label->retain();
        popup->mText = label;
    }
    if (manager) {
        manager->setDelegate(popup);
        manager->retain();
        popup->m_animationManager = manager;
    }
    popup->setText(text);
    popup->setTarget(target, method);
    if (parent) parent->addChild(popup);
    return popup;
}

void cPopupOk::setText(const std::string& text) {
    if (mText) mText->setString(text);
}

std::string cPopupOk::getText() const { return mText ? mText->getString() : std::string(); }

void cPopupOk::setTarget(eng::Ref* target, eng::SEL_CallFunc method) {
    if (target) target->retain();
    if (m_target) m_target->release();
    m_target = target;
    m_method = method;
}

void cPopupOk::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    m_closing = true;
    if (m_animationManager && m_animationManager->getSequenceId("exit") >= 0)
        m_animationManager->runAnimationsForSequenceNamed("exit");
    else
        finish();
}

void cPopupOk::completedAnimationSequenceNamed(const char* name) {
    if (m_closing && name && std::string(name) == "exit") finish();
}

// The box closes first, so a method that opens another box (or checks for this one by its
// tag) sees the screen without it.
void cPopupOk::finish() {
    retain();
    eng::Ref* target = m_target;
    eng::SEL_CallFunc method = m_method;
    m_target = nullptr;
    m_method = nullptr;
    closePopup();
    if (target && method) (target->*method)();
    if (target) target->release();
    release();
}

bool cPopupOk::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    return false;
}

eng::SEL_MenuHandler cPopupOk::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cPopupOk::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPopupOk::onOk);
    return nullptr;
}
