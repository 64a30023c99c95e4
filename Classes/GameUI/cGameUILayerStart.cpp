// What the HUD offers around the playing time: the super item before the round, the game's
// tutorial pages or its update notice, the strip of items and pet in use, and the offer to
// buy time when the clock ran out close below the player's own best.
#include "Classes/GameUI/cGameItemSlotLayer.h"
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cGameUpdateLayer.h"
#include "Classes/GameUI/cItemUseLayer.h"
#include "Classes/GameUI/cTimePurchaseLayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cChallenge.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/scheduler/Scheduler.h"

#include <string>

namespace {
eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

eng::Node* rootOf(eng::Node* node) {
    while (node && node->getParent()) node = node->getParent();
    return node;
}
} // namespace

// --- the super-item offer ---

bool cGameUILayer::showItemPopup() {
    if (!m_bonusGame && showItemPopupLine()) return true;
    if (m_gameTimer) m_gameTimer->onStartReady();
    return true;
}

bool cGameUILayer::showItemPopupLine() {
    const int gameType = cMainmenuLayer::getGameType();
    if (!g_Setting.isSuperItem(gameType, g_Challenge.isChallengeGame())) return false;
    eng::Scene* scene = runningScene();
    cItemUseLayer* offer = scene ? cItemUseLayer::show(this, m_gameLayer1, m_gameLayer2) : nullptr;
    if (!offer) return false;
    g_SoundLobby.playBtn();
    scene->addChild(offer, kPopupZ);
    m_itemUseLayer = offer;
    const int owned = cItemData::getSuperItemIdx(static_cast<uint32_t>(g_Account.getLineMagicItemCode()));
    const uint32_t code = cItemData::getSuperItemcode(g_GameType.getSuperItem(gameType, owned));
    offer->SetAni(code);
    offer->setAddItem(code);
    return true;
}

void cGameUILayer::CloseItemPopup() {
    m_itemUseLayer = nullptr;
    if (!m_gameTimer) return;
    m_gameTimer->SetExtendTime(static_cast<float>(g_Account.getExtendTime()));
    if (g_Account.getStartZunk() != 0) setCombo(static_cast<unsigned>(g_Account.getStartZunk() - 1));
    m_gameTimer->onStartReady();
}

// --- tutorial and update notice ---

bool cGameUILayer::showTutorial(bool forced, bool second) {
    const int gameType = cMainmenuLayer::getGameType();
    if (forced) {
        // Both reads count: the play is counted and the next-time mark is set again.
        const bool early = g_Setting.IncreaseGameCount(gameType);
        if (!early && !g_Setting.isShowTutorialWhenNextPlay(gameType)) return showUpdate(forced, second);
    }
    m_updateInstead = false;
    m_tutorialForced = forced;
    m_tutorialOpen = !forced;
    return openTutorial();
}

bool cGameUILayer::openTutorial() {
    eng::Scene* scene = runningScene();
    if (!scene) {
        m_tutorialOpen = m_tutorialForced = false;
        return false;
    }
    if (!m_tutorialForced) return openTutorialNow();
    // The round-start pages are asked for in the round's entry frames: they are built at the
    // start of the next frame, under the loading picture until then, so the player never sees
    // the round without them. Anything that needs them sooner builds them then.
    if (m_tutorialPending) return true;
    m_tutorialPending = true;
    // Found again by the round's number, not held: a HUD gone by then is not touched.
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([round = m_roundSerial]() {
        cGameUILayer* hud = g_GameUILayer;
        if (!hud || hud->m_roundSerial != round || !hud->m_tutorialPending) return;
        if (hud->isRunning()) hud->openPendingTutorial();
        hud->m_tutorialPending = false;
    });
    return true;
}

bool cGameUILayer::openTutorialNow() {
    m_tutorialPending = false;
    eng::Scene* scene = runningScene();
    cGameTutorialLayer* tutorial = scene ? cGameTutorialLayer::createCCbi(this) : nullptr;
    if (!tutorial) {
        m_tutorialOpen = m_tutorialForced = false;
        return false;
    }
    scene->addChild(tutorial, kPopupZ);
    m_tutorialLayer = tutorial;
    tutorial->show(cMainmenuLayer::getGameType());
    return true;
}

void cGameUILayer::openPendingTutorial() {
    if (!m_tutorialPending) return;
    // Pages that cannot be built after all start the round, as a refusal at the ask did.
    if (!openTutorialNow() && m_tuCloseTarget && m_tuClose) (m_tuCloseTarget->*m_tuClose)();
}

bool cGameUILayer::showUpdate(bool /*forced*/, bool /*second*/) {
    const int gameType = cMainmenuLayer::getGameType();
    if (!cGameUpdateLayer::IsUpdateExist(gameType)) return false;
    VUMPTime notice;
    notice.Set(cGameUpdateLayer::GetUpdateTime(gameType).c_str());
    if (notice < g_Setting.getGameUpdateTime(gameType)) return false;   // seen already
    if (g_Setting.getGameUpdateType(gameType) == 0) g_Setting.setGameUpdateType(gameType, 1);
    VUMPTime now;
    now.SetCurrentTime();
    g_Setting.setGameUpdateTime(gameType, now);
    m_updateInstead = true;
    m_updateForced = true;
    m_updateOpen = false;
    if (openUpdate()) return true;
    // Without its scene file the notice cannot be closed by a touch: the round goes on.
    m_updateInstead = m_updateForced = false;
    return false;
}

bool cGameUILayer::openUpdate() {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load("gm_etc_ccb/update_text.ccbi", this, &manager, "cGameUpdate",
                                             cGameUpdateLayerBuilderLoader::loader());
    auto* notice = dynamic_cast<cGameUpdateLayer*>(root);
    eng::Scene* scene = runningScene();
    if (notice && scene) {
        notice->setAnimationManager(manager);
        scene->addChild(notice);
        notice->setPosition(eng::Point(0, 0));
        notice->show(cMainmenuLayer::getGameType());
        eng::assignRetained(m_updateLayer, notice);
    }
    eng::safeRelease(manager);
    return m_updateLayer != nullptr;
}

bool cGameUILayer::closeUpdate() {
    if (!m_updateLayer) return false;
    m_updateOpen = m_updateForced = false;
    m_updateLayer->removeFromParentAndCleanup(true);
    eng::safeRelease(m_updateLayer);
    startPauseRearmDelay();
    return true;
}

bool cGameUILayer::tutorialTakesTouch(eng::Ref* game, const std::function<void()>& ready) {
    if (isShowTutorialForce()) {
        if (closeTutorial(true) && ready) ready();
        return true;
    }
    if (isPauseTutorial()) {
        if (closeTutorial(true)) backToPause(game);
        return true;
    }
    return false;
}

bool cGameUILayer::closeTutorial(bool nextPage) {
    if (m_updateInstead) return closeUpdate();
    openPendingTutorial();
    if (!m_tutorialLayer) return false;
    if (nextPage && m_tutorialLayer->setNextPage()) return false;
    m_tutorialOpen = m_tutorialForced = false;
    cGameTutorialLayer* pages = m_tutorialLayer;
    m_tutorialLayer = nullptr;
    pages->close();
    startPauseRearmDelay();
    return true;
}

bool cGameUILayer::touchTutorialAndUpdate() {
    if (isShowTutorialForce()) {
        if (!closeTutorial(true)) return false;
        if (m_tuCloseTarget && m_tuClose) (m_tuCloseTarget->*m_tuClose)();
        return true;
    }
    if (m_pauseTutorial) {
        if (!closeTutorial(true)) return false;
        backToPause(nullptr);
        return true;
    }
    return false;
}

void cGameUILayer::backToPause(eng::Ref* sender) {
    // The pages stood in for the pause popup, which comes back whatever the re-arm delay.
    m_pauseRearmed = true;
    onPause(sender);
}

void cGameUILayer::setTuClose(eng::Ref* target, eng::SEL_CallFunc callback) {
    m_tuCloseTarget = target;
    m_tuClose = callback;
}

// --- the round starts ---

cGameItemSlotLayer* cGameUILayer::buildItemStrip(uint32_t petSerial) {
    const char* file = petSerial != 0 ? "game_ccb/using_items_pet.ccbi" : "game_ccb/using_items.ccbi";
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(file, this, &manager, "cGameItemSlot", cGameItemSlotLayerBuilderLoader::loader());
    auto* strip = dynamic_cast<cGameItemSlotLayer*>(root);
    if (!strip) {
        eng::safeRelease(manager);
        return nullptr;
    }
    if (petSerial != 0) {
        strip->setPetId(g_Account.getCurrentPetId());
        strip->setText(g_petdata.getCheerString());
    }
    strip->setAnimationManager(manager);
    eng::safeRelease(manager);
    return strip;
}

void cGameUILayer::prepareItemStrip() {
    const uint32_t petSerial = g_Account.getCurrentPetSerial();
    if (m_itemStripShown || m_itemSlotAhead || (g_Account.getCheckedItemlist().empty() && petSerial == 0)) return;
    cGameItemSlotLayer* strip = buildItemStrip(petSerial);
    if (!strip) return;
    // Unattached, its timelines and the pet's stay paused until the round start shows it.
    strip->preparePet();
    eng::assignRetained(m_itemSlotAhead, strip);
    m_itemSlotAheadPet = petSerial;
}

void cGameUILayer::buildLater(eng::Node* target, eng::SEL_SCHEDULE builder, float delay) {
    if (!target || !builder) return;
    target->scheduleOnce(builder, delay);
    target->retain();
    m_laterBuilders.push_back({target, builder});
}

void cGameUILayer::scheduleBuilder(eng::Node* target, eng::SEL_SCHEDULE builder, float delay) {
    if (g_GameUILayer) g_GameUILayer->buildLater(target, builder, delay);
    else if (target) target->scheduleOnce(builder, delay);
}

bool cGameUILayer::runLaterBuilder() {
    if (m_laterBuilders.empty()) return false;
    const LaterBuilder b = m_laterBuilders.front();
    m_laterBuilders.erase(m_laterBuilders.begin());
    eng::Node* scene = runningScene();
    // Only a game of this HUD's round, still in it (one registered with a HUD on its way out
    // keeps its own one-shot).
    if (scene && rootOf(this) == scene && b.target->isRunning() && rootOf(b.target) == scene)
        (b.target->*b.builder)(0);
    b.target->release();
    return true;
}

void cGameUILayer::dropLaterBuilders() {
    for (const LaterBuilder& b : m_laterBuilders) b.target->release();
    m_laterBuilders.clear();
}

void cGameUILayer::gameStart() {
    // Their own one-shots make them from here on, as without the pages.
    dropLaterBuilders();
    closeTutorial(false);
    finishUi();   // the round starts: everything play may use, and before the item strip
    const uint32_t petSerial = g_Account.getCurrentPetSerial();
    cGameItemSlotLayer* ahead = m_itemSlotAhead;
    m_itemSlotAhead = nullptr;   // the reference moves to the strip shown, or goes below
    if (m_itemStripShown || (g_Account.getCheckedItemlist().empty() && petSerial == 0)) {
        eng::safeRelease(ahead);
        return;
    }
    // The strip made behind the how-to page, unless the pet changed since.
    if (ahead && m_itemSlotAheadPet != petSerial) eng::safeRelease(ahead);
    cGameItemSlotLayer* strip = ahead ? ahead : buildItemStrip(petSerial);
    if (!strip) return;
    eng::assignRetained(m_itemSlot, strip);
    eng::safeRelease(ahead);
    addChild(strip);
    strip->setPosition(eng::Point(eng::Director::getInstance()->getWinSize().width / 2, 95));
    strip->setVisible(true);
    strip->setAni("Default Timeline");
    PetTextSetting();
    m_itemStripShown = true;
}

void cGameUILayer::PetTextSetting() {
    if (!m_itemSlot) return;
    const cPetData::sData* pet = g_petdata.getData(g_Account.getCurrentPetId());
    if (!pet) return;
    std::string text;
    const std::string gameName = cMainmenuLayer::getGameName(cMainmenuLayer::getGameType());
    const char* allGames = VUMPString::GetPetString(15);
    if ((pet->targetGameName == gameName || (allGames && pet->targetGameName == allGames)) && pet->scoreBonus != 0)
        text += VUMPString::FormatPet(17, pet->scoreBonus) + "\n";
    if (pet->effectCategory == 1) {
        const char* seconds = nullptr;
        for (unsigned effect : pet->effects) {
            switch (effect) {
            case 2: seconds = "5"; break;
            case 5: seconds = "10"; break;
            case 52: seconds = "7"; break;
            case 61: seconds = "4"; break;
            case 55: seconds = "2"; break;
            default: break;
            }
            if (seconds) break;
        }
        if (seconds) text += VUMPString::FormatPet(16, seconds) + "\n";
    }
    if (pet->coinBonus != 0) text += VUMPString::FormatPet(18, std::to_string(pet->coinBonus)) + "\n";
    if (text.empty()) text = g_petdata.getCheerString();
    m_itemSlot->setText(text);
}

// --- the offer to buy time ---

bool cGameUILayer::checkTimePopup(unsigned score) {
    const uint32_t best = g_GameScoreRank.getBeforeScore();
    const float ratio = g_Config.getTimePlusRatio();
    const bool due = best == 0 || (static_cast<float>(score) >= static_cast<float>(best) * ratio && score < best);
    if (!due) return false;
    // Among rounds that end close below the own best, every third one gets the offer; without
    // a listed best every round does, and the counter is left for the close rounds.
    if (best != 0 && !g_Account.getExtendedPopupCnt()) {
        g_Account.addExtendedPopupCnt();
        return false;
    }
    return showTimePopup();
}

bool cGameUILayer::showTimePopup() {
    if (m_timeOfferMade) return false;
    m_timeOfferShown = true;
    eng::Scene* scene = runningScene();
    cTimePurchaseLayer* offer = scene ? cTimePurchaseLayer::show(this, m_gameLayer1, m_gameLayer2) : nullptr;
    if (!offer) return false;
    if (m_gameTimer) m_gameTimer->onShowTimePopup();
    g_SoundLobby.playBtn();
    m_timeOfferMade = true;
    scene->addChild(offer, kPopupZ);
    m_timePurchaseLayer = offer;
    return true;
}

void cGameUILayer::timePurchased() {
    m_timePurchaseLayer = nullptr;
    setEnablePause(true);
    m_playing = true;
    m_ending = false;   // the round goes on and will end again
    if (m_gameTimer) m_gameTimer->onTimePurchased();
}
