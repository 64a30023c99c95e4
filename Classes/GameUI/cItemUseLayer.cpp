/*
 * Offers one item for milk and merges it into the items in use once bought. The caller sets the
 * item with setAddItem and the timeline with SetAni, two separate codes. A press goes through
 * buyOrShortfall, onPurchase sends the request, and applyPurchase updates the account from the
 * reply.
 */
#include "Classes/GameUI/cItemUseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/audio/SimpleAudioEngine.h"

#include <cstring>
#include <set>

cItemUseLayerLoader* cItemUseLayerLoader::loader() {
    auto* l = new cItemUseLayerLoader();
    l->autorelease();
    return l;
}

cItemUseLayer* cItemUseLayer::create() {
    auto* p = new cItemUseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cItemUseLayer* cItemUseLayer::show(eng::Node* owner, eng::Layer* gameLayer1, eng::Layer* gameLayer2) {
    cItemUseLayer* p = loadOffer<cItemUseLayer>(kLayout, "cItemUseLayer", cItemUseLayerLoader::loader(), owner,
                                                gameLayer1, gameLayer2);
    if (p) p->setName("itemuse");
    return p;
}

void cItemUseLayer::SetAni(uint32_t code) {
    m_aniCode = code;
    const char* sequence = nullptr;
    switch (code) {
    case 201: sequence = "useitem_time"; break;
    case 204: sequence = "useitem_300bonus"; break;
    case 202: sequence = "useitem_shield"; break;
    // The code is stored even when no timeline belongs to it.
    default: return;
    }
    runSequence(getAnimationManager(), sequence);
}

void cItemUseLayer::onPurchaseButton(eng::Ref*, unsigned int) {
    // A popup that is already closing takes no further purchase.
    if (GetClose()) return;
    g_SoundLobby.playBtn();
    buyOrShortfall(g_Account.getMilk());
}

void cItemUseLayer::onPurchase() {
    cRequest request("startgame2");
    request.put("item", static_cast<int>(m_addItem));
    request.send(this, callfuncND_selector(cRoundOfferLayer::onPurchaseN), true, this);
}

std::vector<uint32_t> cItemUseLayer::mergedItems(const std::list<uint32_t>& checked, uint32_t code, int gameType) {
    // The set removes duplicates and sorts: checked 204, 201 with code 202 gives 201, 202, 204.
    // Buying an item already checked changes nothing. The bought code passes the same isEquip
    // filter as the rest.
    std::set<uint32_t> items(checked.begin(), checked.end());
    items.insert(code);
    std::vector<uint32_t> out;
    for (uint32_t item : items)
        if (cItemData::isEquip(gameType, item)) out.push_back(item);
    return out;
}

void cItemUseLayer::applyPurchase(Json::Value& detail) {
    // Merged into a separate vector before the account's list is cleared, or the items checked
    // earlier would be lost.
    const std::vector<uint32_t> items =
        mergedItems(g_Account.getCheckedItemlist(), m_addItem, cMainmenuLayer::getGameType());
    g_Account.clearCheckedItemlist();
    for (uint32_t item : items) g_Account.addCheckedItemlist(item);
    g_Account.onAddItem(detail);
}

void cItemUseLayer::onClosed(bool) {
    // The purchase flag is ignored, because the HUD waits for the popup to go either way.
    if (g_GameUILayer) g_GameUILayer->CloseItemPopup();
}

void cItemUseLayer::onEnter() {
    cRoundOfferLayer::onEnter();
    // Played only with effects on, like every other sound of the game.
    if (g_Setting.IsEffect()) {
        const std::string path = cFileUtil::getSoundFilePathLocalFullPath(kEnterSound);
        eng::SimpleAudioEngine::getInstance()->playEffect(path.c_str(), false, 0);
    }
}

eng::SEL_CCControlHandler cItemUseLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cRoundOfferLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPurchase", cItemUseLayer::onPurchaseButton);
    return nullptr;
}
