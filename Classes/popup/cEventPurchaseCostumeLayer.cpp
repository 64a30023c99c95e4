/*
 * Builds a picture popup from an event number, a scene file name or a character's catalogue
 * record. The other two ways in end in the show that takes a string, so its name check covers them
 * all. Either button plays the "exit" animation, and the completion callback then closes the
 * popup. The name check is also used by cEventPurchaseInductionLayer for its own layouts.
 */
#include "Classes/popup/cEventPurchaseCostumeLayer.h"

#include "Classes/data/cItemData.h"

#include "engine/platform/Log.h"

#include <cstdio>
#include <cstring>

cEventPurchaseCostumeLayer* cEventPurchaseCostumeLayer::create() {
    auto* p = new cEventPurchaseCostumeLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cEventPurchaseCostumeLayerLoader* cEventPurchaseCostumeLayerLoader::loader() {
    auto* l = new cEventPurchaseCostumeLayerLoader();
    l->autorelease();
    return l;
}

cEventPurchaseCostumeLayer::~cEventPurchaseCostumeLayer() { dropAnimationManager(m_animationManager, this); }

bool cEventPurchaseCostumeLayer::isSafeSceneName(const std::string& name) {
    // Single dots and inner slashes pass, so "event_ccb/event_3_popup.ccbi" is accepted, while
    // "/a.ccbi" fails on its first character and "a/../b.ccbi" on the double dot.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        // The ranges are spelled out so that the result does not depend on the locale. Spaces,
        // backslashes, colons and bytes outside ASCII are all refused.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '/' || c == '-';
        if (!ok) return false;
    }
    return true;
}

cEventPurchaseCostumeLayer* cEventPurchaseCostumeLayer::show(eng::Node* parent, int eventType) {
    char file[48];
    // The longest int, -2147483648, takes 11 characters; with 27 of fixed text and the terminator
    // that makes 39, which fits the 48 bytes.
    std::snprintf(file, sizeof file, "event_ccb/event_%d_popup.ccbi", eventType);
    return show(parent, std::string(file));
}

cEventPurchaseCostumeLayer* cEventPurchaseCostumeLayer::show(eng::Node* parent, const std::string& sceneFile) {
    if (!isSafeSceneName(sceneFile)) {
        eng::log("[W] cEventPurchaseCostumeLayer - refused scene name \"%s\"", sceneFile.c_str());
        return nullptr;
    }
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cEventPurchaseCostumeLayer*>(readLayout(
        sceneFile, parent, "cEventPurchaseCostumeLayer", cEventPurchaseCostumeLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cEventPurchaseCostumeLayer - %s does not give the preview", sceneFile.c_str());
        return nullptr;
    }
    // The manager is stored only once the cast has succeeded, because it is kept in a member of
    // the popup itself.
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cEventPurchaseCostumeLayer* cEventPurchaseCostumeLayer::showCharacter(eng::Node* parent, unsigned code) {
    const cItemData::sItem* item = g_itemdata.get(code);
    if (!item || item->filename.empty()) return nullptr;
    return show(parent, "event_ccb/" + item->filename);
}

void cEventPurchaseCostumeLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
}

void cEventPurchaseCostumeLayer::runExit() {
    // If the sequence cannot be started, no completion callback can be expected for it, so the
    // popup closes directly.
    if (!runSequence(m_animationManager, "exit")) close(this);
}

void cEventPurchaseCostumeLayer::onOk(eng::Ref*, unsigned int) { runExit(); }

void cEventPurchaseCostumeLayer::onNo(eng::Ref*, unsigned int) { runExit(); }

eng::SEL_MenuHandler cEventPurchaseCostumeLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) {
    return nullptr;
}

eng::SEL_CCControlHandler cEventPurchaseCostumeLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                   const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cEventPurchaseCostumeLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNo", cEventPurchaseCostumeLayer::onNo);
    return nullptr;
}

void cEventPurchaseCostumeLayer::completedAnimationSequenceNamed(const char* name) {
    // Other sequences report their end here too, so the name decides. The null test protects
    // strcmp.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}
