#include "Classes/popup/cPopupOkCancel.h"

#include "Classes/data/cConfig.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

cPopupOkCancel* cPopupOkCancel::create() {
    cPopupOkCancel* p = new cPopupOkCancel();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPopupOkCancel::cPopupOkCancel() = default;

cPopupOkCancel::~cPopupOkCancel() {
    if (mText) mText->release();
    if (m_animationManager) {
        m_animationManager->setDelegate(nullptr);
        m_animationManager->release();
    }
    if (m_okTarget) m_okTarget->release();
    if (m_cancelTarget) m_cancelTarget->release();
}

cPopupOkCancel* cPopupOkCancel::create(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okMethod,
                                       eng::Ref* cancelTarget, eng::SEL_CallFunc cancelMethod,
                                       const std::string& text) {
    const std::string file = g_Config.isResourceDownloadCompleted()
                                 ? std::string("result_ccb/okcancel.ccbi")
                                 : g_Config.getLocalizeTitle() + "title_ccb/okcancel.ccbi";
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("cPopupOkCancel", eng::CustomLayerLoader<cPopupOkCancel>::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = reader->readNodeGraphFromFile(file.c_str(), nullptr, &manager);
    reader->release();

    cPopupOkCancel* popup = dynamic_cast<cPopupOkCancel*>(root);
    if (!popup) {
        eng::log("cPopupOkCancel: %s does not give the box; showing a bare one", file.c_str());
        popup = create();
        if (!popup) return nullptr;
        manager = nullptr;
        eng::ControlButton* ok = eng::ControlButton::create("OK", "Helvetica", 24);
        ok->setName("mOk");
        ok->setPosition(eng::Point(160, 300));
        ok->addTargetWithActionForControlEvents(popup, cccontrol_selector(cPopupOkCancel::onOk),
                                                eng::kControlEventTouchUpInside);
        popup->addChild(ok);
        eng::ControlButton* cancel = eng::ControlButton::create("Cancel", "Helvetica", 24);
        cancel->setName("mCancel");
        cancel->setPosition(eng::Point(320, 300));
        cancel->addTargetWithActionForControlEvents(popup, cccontrol_selector(cPopupOkCancel::onCancel),
                                                    eng::kControlEventTouchUpInside);
        popup->addChild(cancel);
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
    if (okTarget) okTarget->retain();
    if (cancelTarget) cancelTarget->retain();
    popup->m_okTarget = okTarget;
    popup->m_okMethod = okMethod;
    popup->m_cancelTarget = cancelTarget;
    popup->m_cancelMethod = cancelMethod;
    if (parent) parent->addChild(popup);
    return popup;
}

void cPopupOkCancel::setText(const std::string& text) {
    if (mText) mText->setString(text);
}

std::string cPopupOkCancel::getText() const { return mText ? mText->getString() : std::string(); }

void cPopupOkCancel::onOk(eng::Ref*, unsigned int) { choose(true); }

void cPopupOkCancel::onCancel(eng::Ref*, unsigned int) { choose(false); }

void cPopupOkCancel::choose(bool ok) {
    if (m_closing) return;
    m_closing = true;
    m_chosenOk = ok;
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    if (m_animationManager && m_animationManager->getSequenceId("exit") >= 0)
        m_animationManager->runAnimationsForSequenceNamed("exit");
    else
        finish();
}

void cPopupOkCancel::completedAnimationSequenceNamed(const char* name) {
    if (m_closing && name && std::string(name) == "exit") finish();
}

void cPopupOkCancel::finish() {
    retain();
    eng::Ref* target = m_chosenOk ? m_okTarget : m_cancelTarget;
    eng::SEL_CallFunc method = m_chosenOk ? m_okMethod : m_cancelMethod;
    eng::Ref* other = m_chosenOk ? m_cancelTarget : m_okTarget;
    m_okTarget = m_cancelTarget = nullptr;
    m_okMethod = m_cancelMethod = nullptr;
    closePopup();
    if (target && method) (target->*method)();
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    if (target) target->release();
    if (other) other->release();
    release();
}

bool cPopupOkCancel::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                               eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    return false;
}

eng::SEL_MenuHandler cPopupOkCancel::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cPopupOkCancel::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                         const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPopupOkCancel::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cPopupOkCancel::onCancel);
    return nullptr;
}
