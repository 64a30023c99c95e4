/*
 * Puts a waiting overlay on a parent node and takes it away when the "requesting" notification
 * arrives. The overlay comes from a layout, or is a bare layer when the layout does not give one,
 * so a failed read still leaves something to show. Listening starts on entry, and only if notify
 * was asked for; m_observing records it so that registering and removing stay paired. The layout
 * file can be read ahead on a worker to spare the first show.
 */
#include "Classes/popup/cRequestingLayer.h"

#include "engine/base/StorageWorker.h"
#include "engine/ccb/CCBReader.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <string>

cRequestingLayer* cRequestingLayer::create() {
    cRequestingLayer* layer = new cRequestingLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // A failed init is deleted directly, since the object has not been handed to the autorelease
    // pool.
    delete layer;
    return nullptr;
}

cRequestingLayerLoader* cRequestingLayerLoader::loader() {
    auto* l = new cRequestingLayerLoader();
    l->autorelease();
    return l;
}

cRequestingLayer* cRequestingLayer::create(eng::Node* parent, bool notify, bool parentPause) {
    const std::string file = downloadedOrTitleLayout("loading_short.ccbi");
    eng::CCBAnimationManager* manager = nullptr;
    // The cast also turns a result of another type into null, so that case gets the bare overlay
    // too.
    cRequestingLayer* layer = dynamic_cast<cRequestingLayer*>(
        readLayout(file, parent, "cRequestingLayer", cRequestingLayerLoader::loader(), &manager));
    if (!layer) {
        eng::log("cRequestingLayer: %s does not give the overlay; showing a bare one", file.c_str());
        layer = create();
        if (!layer) return nullptr;
        // The bare overlay did not come from the layout, so a manager left by that read must not
        // be tied to it.
        manager = nullptr;
    }
    keepAnimationManager(layer->m_animationManager, manager, layer);
    // Set before the overlay is attached, because onEnter reads m_notify to decide whether to
    // listen.
    layer->setNotify(notify);
    layer->setParentPause(parentPause);
    return layer;
}

void cRequestingLayer::readAheadLayout() {
    // The name is resolved here: the lookup's state belongs to the frame thread.
    const std::string path =
        eng::FileUtils::getInstance()->fullPathForFilename(downloadedOrTitleLayout("loading_short.ccbi"));
    if (path.empty()) return;
    // The path is captured by value because the job can run after this function has returned.
    eng::StorageWorker::reads().post([path] { eng::CCBReader::keepFileAt(path); });
}

cRequestingLayer* cRequestingLayer::show(eng::Node* parent, bool notify, bool parentPause, int tag) {
    if (!parent) return nullptr;
    cRequestingLayer* layer = create(parent, notify, parentPause);
    // The tag given here replaces the one set by the constructor.
    if (layer) parent->addChild(layer, 0, tag);
    return layer;
}

cRequestingLayer::cRequestingLayer() { setTag(kTag); }

cRequestingLayer::~cRequestingLayer() {
    stopObserving();
    dropAnimationManager(m_animationManager, this);
}

void cRequestingLayer::onEnter() {
    cPopupLayer::onEnter();
    // Without the m_observing check, an entry while still registered would add the observer a
    // second time.
    if (m_notify && !m_observing) {
        eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cRequestingLayer::onRequesting),
                                                            "requesting", nullptr);
        m_observing = true;
    }
}

void cRequestingLayer::onExit() {
    // A detached overlay no longer answers the notification; entering again registers anew if
    // m_notify is set.
    stopObserving();
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
}

// Closing gives the parent its touches back, resumes what was paused and re-activates the top
// popup of the main layer that waits for it.
void cRequestingLayer::onRequesting(eng::Ref* /*sender*/) {
    // Closing may drop the last other reference, and the object must last until the release below.
    retain();
    stopObserving();
    dropAnimationManager(m_animationManager, this);
    stopAllActions();
    unscheduleAllSelectors();
    close(this);
    release();
}

void cRequestingLayer::stopObserving() {
    // The notification, the exit and the destructor can all come here for one overlay; after the
    // first, the flag makes the others return at once.
    if (!m_observing) return;
    eng::NotificationCenter::getInstance()->removeObserver(this, "requesting");
    m_observing = false;
}

bool cRequestingLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cRequestingLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRequestingLayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }

// The end of an animation does not close the overlay.
void cRequestingLayer::completedAnimationSequenceNamed(const char*) {}
