/*
 * Shows a text toast, from the layout or as a plain label, and decides what follows it. Both kinds
 * end in completedAnimationSequenceNamed: the layout's timeline reports there through the
 * delegate, the plain toast through a scheduled call. The toast then leaves its parent, and the
 * stored result code picks between a scene change and the "hintclose" notification. replyFailed
 * sends session errors to g_ResumeDelegate and turns the other codes into toasts.
 */
#include "Classes/popup/cHintLayer.h"

#include "Classes/core/cResumeDelegate.h"
#include "Classes/lobby/cCiScene.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cHintLayer";
}

namespace {
// The function-local static is built on first use, so a factory may be set at any point of
// start-up.
std::function<eng::Scene*()>& titleSceneFactory() {
    static std::function<eng::Scene*()> factory;
    return factory;
}
} // namespace

void cHintLayer::setTitleSceneFactory(std::function<eng::Scene*()> factory) { titleSceneFactory() = std::move(factory); }

cHintLayer* cHintLayer::create() {
    cHintLayer* layer = new cHintLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cHintLayer::~cHintLayer() { eng::safeRelease(mText); }

cHintLayer* cHintLayer::get(eng::Node* parent, const std::string& text) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("cHintLayer", eng::CustomLayerLoader<cHintLayer>::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = reader->readNodeGraphFromFile("result_ccb/hint.ccbi", parent, &manager);
    reader->release();

    cHintLayer* toast = dynamic_cast<cHintLayer*>(root);
    // A toast without a manager counts as a failure too: no timeline end would ever arrive to
    // remove it.
    if (!toast || !manager) {
        eng::log("cHintLayer: result_ccb/hint.ccbi does not give the toast; showing a plain one");
        return createFallback(text);
    }
    manager->setDelegate(toast);
    toast->m_animationManager = manager;
    toast->setText(text);
    return toast;
}

cHintLayer* cHintLayer::show(eng::Node* parent, const std::string& text, int zOrder,
                             eng::CCBAnimationManagerDelegate* delegate) {
    if (!parent) return nullptr;
    cHintLayer* toast = get(parent, text);
    if (!toast) return nullptr;
    // Replaces the toast as delegate, so the timeline's end no longer reaches it and the given
    // delegate has to see to its removal. A plain toast has no manager: it keeps its own timer and
    // the delegate hears nothing.
    if (delegate && toast->m_animationManager) toast->m_animationManager->setDelegate(delegate);
    parent->addChild(toast, zOrder);
    return toast;
}

cHintLayer* cHintLayer::createFallback(const std::string& text) {
    cHintLayer* toast = create();
    if (!toast) return nullptr;
    eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::LabelTTF* label = eng::LabelTTF::create(text, "", 24);
    if (label) {
        label->setPosition(eng::Point(win.width / 2, win.height / 2));
        label->setAnchorPoint(eng::Point(0.5f, 0.5f));
        toast->addChild(label);
        // A reference of its own beside the parent's, because the destructor releases mText.
        label->retain();
        toast->mText = label;
    }
    toast->scheduleOnce(schedule_selector(cHintLayer::onFallbackEnd), kFallbackSeconds);
    return toast;
}

void cHintLayer::onFallbackEnd(float) { completedAnimationSequenceNamed("Default Timeline"); }

void cHintLayer::setText(const std::string& text) {
    if (mText) mText->setString(text);
}

bool cHintLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText") == 0)
        return cPopupLayer::bindMember(mText, pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}

eng::SEL_MenuHandler cHintLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cHintLayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }

void cHintLayer::completedAnimationSequenceNamed(const char*) {
    // A toast that was never added, or has already ended, has no parent, so a repeated call does
    // nothing. The sequence name is not looked at.
    if (!getParent()) return;
    int result = m_responseResult;
    // The parent's reference may be the last: keep the toast for the notification's observers.
    retain();
    removeFromParentAndCleanup(true);
    // replyFailed never makes a toast with 99; this branch serves callers that set the code
    // themselves with setResponseResult.
    if (result == 99) {
        const std::function<eng::Scene*()>& factory = titleSceneFactory();
        // If the factory or cCiScene gives null, the running scene simply stays.
        eng::Scene* title = factory ? factory() : cCiScene::create();
        if (title) eng::Director::getInstance()->replaceScene(title);
    } else {
        eng::NotificationCenter::getInstance()->postNotification("hintclose", this);
    }
    release();
}

void cHintLayer::replyFailed(int result, const std::string& error, eng::Node* parent) {
    // Codes 99 and 98 never show the error text, not even when there is no session node to tell.
    if (result == 99) {
        if (g_ResumeDelegate) g_ResumeDelegate->onSessionExpired();
    } else if (result == 98) {
        if (g_ResumeDelegate) g_ResumeDelegate->onSessionExpiredByAnotherDevice();
    } else if (cHintLayer* hint = show(parent, error, 1)) {
        hint->setResponseResult(result);
    }
}
