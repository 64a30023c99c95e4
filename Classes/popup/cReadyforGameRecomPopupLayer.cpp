/*
 * Reads the popup from its layout, fills one of its two node groups and closes it through an exit
 * timeline. show fills the texts first and then hands over the animation manager, which reports
 * finished timelines back to the popup. onOk raises m_exiting and turns touch dispatch off while
 * "Exit" plays; the end of that timeline closes the popup and turns touches on again. onExit drops
 * the manager and covers a popup removed before the timeline ends.
 */
#include "Classes/popup/cReadyforGameRecomPopupLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/textures/TextureCache.h"

#include <cstring>

cReadyforGameRecomPopupLayerLoader* cReadyforGameRecomPopupLayerLoader::loader() {
    auto* l = new cReadyforGameRecomPopupLayerLoader();
    l->autorelease();
    return l;
}

cReadyforGameRecomPopupLayer* cReadyforGameRecomPopupLayer::create() {
    auto* p = new cReadyforGameRecomPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cReadyforGameRecomPopupLayer::~cReadyforGameRecomPopupLayer() { dropAnimationManager(m_animationManager, this); }

cReadyforGameRecomPopupLayer* cReadyforGameRecomPopupLayer::show(eng::Node* owner, bool invitation, int number) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cReadyforGameRecomPopupLayer*>(
        readLayout(kLayout, owner, "cPopupLayer", cReadyforGameRecomPopupLayerLoader::loader(), &manager));
    if (!popup) return nullptr;
    if (manager) manager->setDelegate(popup);
    popup->setTagging(invitation, number);
    popup->setAnimationManager(manager);
    return popup;
}

void cReadyforGameRecomPopupLayer::setTagging(bool invitation, int number) {
    // Only the labels of the chosen group are written; the other group keeps its layout text and
    // is hidden below. With invitation true and number 5, label 10003 gets text 581 formatted with
    // 5.
    if (eng::LabelTTF* count = findDescendantLabel(invitation ? kTagInviteCount : kTagRewardCount))
        count->setString(VUMPString::Format(581, number));
    const std::string game = cMainmenuLayer::getGameName(cMainmenuLayer::getGameType());
    // The invitation sets the game's name into text 580, while the reward notice shows the bare
    // name.
    if (eng::LabelTTF* name = findDescendantLabel(invitation ? kTagInviteName : kTagRewardName))
        name->setString(invitation ? VUMPString::Format(580, game) : game);
    if (eng::Node* group = findDescendantByTag(kTagInvite)) group->setVisible(invitation);
    if (eng::Node* group = findDescendantByTag(kTagReward)) group->setVisible(!invitation);
}

void cReadyforGameRecomPopupLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

eng::SEL_CCControlHandler cReadyforGameRecomPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                       const char* pSelectorName) {
    if (pTarget == this && pSelectorName && std::strcmp(pSelectorName, "onOk") == 0)
        return cccontrol_selector(cReadyforGameRecomPopupLayer::onOk);
    return nullptr;
}

void cReadyforGameRecomPopupLayer::onOk(eng::Ref*, unsigned int) {
    // m_exiting is not reset here, so a second press during the timeline neither restarts it nor
    // repeats the sound.
    if (m_exiting) return;
    m_exiting = true;
    g_SoundLobby.playBtn();
    setTouchDispatch(false);
    // Without an exit timeline the popup closes at once, so touches never stay off.
    if (!runSequence(m_animationManager, "Exit")) completedAnimationSequenceNamed("Exit");
}

void cReadyforGameRecomPopupLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "Exit") != 0) return;
    // close can give up the last reference to the popup; the extra one keeps the object alive
    // until touches are back on.
    retain();
    close(this);
    setTouchDispatch(true);
    release();
}

void cReadyforGameRecomPopupLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    if (m_exiting) setTouchDispatch(true);   // a popup taken away mid-exit gives touches back
    eng::TextureCache::getInstance()->removeUnusedTextures();
}
