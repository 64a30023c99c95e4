/*
 * Words a claimed care reward in one line and shows it in a popup with a single OK button. show
 * loads the care pictures, reads the layout, writes the line and attaches the animation manager,
 * in that order. OK only starts the "exit" timeline; the popup is removed when the manager reports
 * that timeline as finished.
 */
#include "Classes/careSystem/cCareComboMessagePopupLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"

#include <cstring>

cCareComboMessagePopupLayerLoader* cCareComboMessagePopupLayerLoader::loader() {
    auto* l = new cCareComboMessagePopupLayerLoader();
    l->autorelease();
    return l;
}

cCareComboMessagePopupLayer* cCareComboMessagePopupLayer::create() {
    auto* p = new cCareComboMessagePopupLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCareComboMessagePopupLayer::init() {
    return eng::Layer::init();
}

cCareComboMessagePopupLayer::~cCareComboMessagePopupLayer() {
    // For a popup that never entered a scene; otherwise onExit has already dropped the manager.
    dropAnimationManager(m_animationManager, this);
}

cCareComboMessagePopupLayer* cCareComboMessagePopupLayer::show(eng::Node* parent, const std::string& kind, int amount) {
    // The lobby opens it, whose sheets do not hold the care pictures (a sheet added is not read again).
    addOptSpriteFramesWithFile("care_tps/care_item.plist");
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCareComboMessagePopupLayer*>(
        readLayout(kLayout, parent, "cPopupLayer", cCareComboMessagePopupLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCareComboMessagePopupLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setTagging(kind, amount);
    popup->setAnimationManager(manager);
    return popup;
}

std::string cCareComboMessagePopupLayer::messageText(const std::string& kind, int amount) {
    // The line is built in two steps: the amount goes into text 575 for "cash" or 574 for any
    // other kind, and the result goes into text 573. For "cash" and 10, text 575 is formatted with
    // 10 and the finished phrase fills 573. The translations of all three must keep their
    // placeholders.
    const std::string inner = VUMPString::Format(kind == "cash" ? 575 : 574, amount);
    return VUMPString::Format(573, inner);
}

void cCareComboMessagePopupLayer::setTagging(const std::string& kind, int amount) {
    // A layout without this label still gives a working popup, only without the message.
    if (eng::LabelTTF* label = findDescendantLabel(kTagMessage)) label->setString(messageText(kind, amount));
}

std::string cCareComboMessagePopupLayer::getText() const {
    const eng::LabelTTF* label = findDescendantLabel(kTagMessage);
    return label ? label->getString() : std::string();
}

void cCareComboMessagePopupLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

eng::SEL_CCControlHandler cCareComboMessagePopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCareComboMessagePopupLayer::onOk);
    return nullptr;
}

void cCareComboMessagePopupLayer::onEnter() {
    cPopupLayer::onEnter();
}

void cCareComboMessagePopupLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // However the popup leaves (its "exit", or taken away with its parent), touches come back.
    setTouchDispatch(true);
    // Frees the textures that only the cache still holds; those in use by other nodes stay.
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void cCareComboMessagePopupLayer::onOk(eng::Ref*, unsigned int) {
    // A further press while the exit runs must not start it again or repeat the sound.
    if (m_closing) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cCareComboMessagePopupLayer::completedAnimationSequenceNamed(const char* name) {
    // The end of any other timeline, such as an opening, must not close the popup.
    if (!name || std::strcmp(name, "exit") != 0) return;
    close(this);
}
