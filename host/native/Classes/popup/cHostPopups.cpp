#include "host/native/Classes/popup/cHostPopups.h"

#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CARETutorial.h"
#include "Classes/careSystem/CAREUILayer.h"
#include "Classes/careSystem/cCareComboMessagePopupLayer.h"
#include "Classes/careSystem/cCareTutorialBonusLayer.h"
#include "Classes/careSystem/cCareTutorialLayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/every-ranking/cERCongratulationLayer.h"
#include "Classes/every-ranking/cERGetMissionLayer.h"
#include "Classes/every-ranking/cERRankLayer.h"
#include "Classes/every-ranking/cERRankupEffect.h"
#include "Classes/every-ranking/cERRankupLayer.h"
#include "Classes/every-ranking/cERScoreLayer.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetBookPopupLayer.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/pet/cPetRareEventLayer.h"
#include "Classes/pet/cPetTutorialLayer.h"
#include "Classes/popup/cEventPurchaseCostumeLayer.h"
#include "Classes/popup/cGiftTableLayer.h"
#include "Classes/popup/cMissionLayer.h"
#include "Classes/popup/cMissionListInvitePopupNew.h"
#include "Classes/popup/cNewAttendenceEventLayer.h"
#include "Classes/popup/cPurchaseInductionLayer.h"
#include "Classes/popup/cShopMagicLayer.h"
#include "Classes/popup/cSleepAwake.h"
#include "Classes/popup/cWXAttendanceLayer.h"
#include "Classes/popup/cWXFriendInviteLayer.h"
#include "Classes/champion/cChampionAwardLayer.h"
#include "Classes/champion/cChampionFinishLayer.h"
#include "Classes/champion/cChampionLayer.h"
#include "Classes/champion/cChampionMedalGet.h"
#include "Classes/champion/cChampionResultLayer.h"
#include "Classes/champion/cChampionRegisterLayer.h"
#include "Classes/popup/cChampionHallofFameLayer.h"
#include "Classes/regional_competition/cRCInfoLayer.h"
#include "Classes/regional_competition/cRCRankLayer.h"
#include "Classes/regional_competition/cRCRegionSelectLayer.h"
#include "Classes/regional_competition/cRCRewardInfoLayer.h"
#include "Classes/regional_competition/cRCScoreLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "host/native/engine/platform/HostActions.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <json/json.h>
#include <string>

namespace {

// Adds the popup to the current main layer; false without one or without the popup.
template <class Build>
bool openOnMainLayer(Build build) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return false;
    eng::Node* popup = build(main);
    if (!popup) return false;
    main->addChild(popup);
    return true;
}

// The first node of the kind in the subtree, or nullptr.
template <class T>
T* findIn(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (eng::Node* child : node->getChildren())
        if (T* found = findIn<T>(child)) return found;
    return nullptr;
}

// The how-to pages of game `type`, opened on the main menu, turned to the last and closed, then
// the next game's in the next frame, up to type 40; `chosen` is the lobby's game, put back after
// each.
void tourGameTutorials(int type, int chosen) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main || type > 40) return;
    cMainmenuLayer::setGameType(type);
    if (cGameTutorialLayer* pages = cGameTutorialLayer::createCCbi(main)) {
        main->addChild(pages);
        pages->show(type);
        while (pages->setNextPage() > 0) {
        }
        pages->close();
    }
    cMainmenuLayer::setGameType(chosen);
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [type, chosen] { tourGameTutorials(type + 1, chosen); });
}

} // namespace

void registerHostPopups() {
    // The gacha machines are out of service, so the game never reads their table: this hands
    // the archive's table to the reader and then takes the ranking panel's gacha-shop road
    // ("gachaInfo", then the machine list or the closed-gacha box).
    eng::HostActions::add("cGachaListLayer", [] {
        cWeekRankLayer* ranking = findIn<cWeekRankLayer>(getCurrentMainLayer());
        if (!ranking || !g_gacha.loadArchiveTable()) return false;
        ranking->onGachaShop(nullptr, 0);
        return true;
    });
    // The gift list offers the catalogue's first ruby pack at its store price.
    eng::HostActions::add("cGiftTableLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            const cItemData::sItem* pack = g_itemdata.getItem_Milk(0);
            if (!pack) return nullptr;
            return cGiftTableLayer::show(main, pack->getValue(), pack->price[cItemData::kPriceWon], pack->getSku(),
                                         std::to_string(pack->getValue()));
        });
    });
    eng::HostActions::add("cShopMagicLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            return cShopMagicLayer::show(main, cShopMagicLayer::kTabExItem, main);
        });
    });
    eng::HostActions::add("cPurchaseInductionLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPurchaseInductionLayer::show(main); });
    });
    // The mission popups of the other editions.
    eng::HostActions::add("cMissionListInvitePopupNew", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cMissionListInvitePopupNew::show(main); });
    });
    eng::HostActions::add("cMissionLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cMissionLayer::show(main); });
    });
    eng::HostActions::add("cPayUserPurchaseInductionLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPayUserPurchaseInductionLayer::show(main); });
    });
    eng::HostActions::add("cPetInventoryLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetInventoryLayer::show(main); });
    });
    eng::HostActions::add("cPetBookPopupLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetBookPopupLayer::load(main); });
    });
    eng::HostActions::add("cPetTutorialLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetTutorialLayer::load(main); });
    });
    eng::HostActions::add("cPetRareEventLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cPetRareEventLayer::show(main); });
    });
    // The boards of the other editions, which no screen of this one opens.
    eng::HostActions::add("cNewAttendenceEventLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cNewAttendenceEventLayer::show(main); });
    });
    eng::HostActions::add("cSleepAwake", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cSleepAwake::show(main); });
    });
    eng::HostActions::add("cWXFriendInviteLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cWXFriendInviteLayer::show(main, main); });
    });
    // The care scene's popups, on its UI layer (the current main layer while it runs).
    eng::HostActions::add("cCAREComboBookLayer", [] {
        auto* ui = dynamic_cast<CAREUILayer*>(getCurrentMainLayer());
        if (!ui) return false;
        ui->onShowComboBook();
        return true;
    });
    // The book with every combo complete: its overlay, then the reward popup.
    eng::HostActions::add("cCAREComboRewardLayer", [] {
        auto* ui = dynamic_cast<CAREUILayer*>(getCurrentMainLayer());
        if (!ui) return false;
        g_Account.setIsCareComboAllClear(true);
        ui->onShowComboBook();
        return true;
    });
    eng::HostActions::add("cCAREComboCompleteLayer", [] {
        auto* ui = dynamic_cast<CAREUILayer*>(getCurrentMainLayer());
        if (!ui) return false;
        ui->showComboSuccessPopup(3);
        return true;
    });
    eng::HostActions::add("cCareComboMessagePopupLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cCareComboMessagePopupLayer::show(main, "cash", 3); });
    });
    // The tutorial's pages, guide balloons and closing popup shown in a scene past its tutorial:
    // no callback, so the scene's own flow is left alone.
    eng::HostActions::add("cCareTutorialLayer", [] {
        auto* ui = dynamic_cast<CAREUILayer*>(getCurrentMainLayer());
        if (!ui || !ui->getMainLayer()) return false;
        const std::string name = ui->getMainLayer()->getPlayerName();
        cCareTutorialLayer* pages = cCareTutorialLayer::load(ui, name.c_str(), nullptr, nullptr);
        if (!pages) return false;
        ui->addChild(pages);
        return true;
    });
    eng::HostActions::add("cCareTutorialBonusLayer", [] {
        auto* ui = dynamic_cast<CAREUILayer*>(getCurrentMainLayer());
        if (!ui || !ui->getMainLayer()) return false;
        const std::string name = ui->getMainLayer()->getPlayerName();
        cCareTutorialBonusLayer* closing = cCareTutorialBonusLayer::show(ui, name.c_str(), nullptr, nullptr);
        if (!closing) return false;
        ui->addChild(closing);
        return true;
    });
    eng::HostActions::add("CARETutorial", [] {
        auto* ui = dynamic_cast<CAREUILayer*>(getCurrentMainLayer());
        if (!ui || !ui->getMainLayer()) return false;
        CARETutorial* guide = CARETutorial::create();
        if (!guide) return false;
        ui->addChild(guide);
        guide->setName(ui->getMainLayer()->getPlayerName().c_str());
        for (int step = 0; step <= 3; ++step) guide->setStep(step);
        guide->removeFromParentAndCleanup(true);
        return true;
    });
    eng::HostActions::add("cWXAttendanceLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cWXAttendanceLayer::show(main, main); });
    });
    // The all-player ranking's popups that only a week's end or a rank-up opens: every reward
    // kind, the mission, the rank-up effect and both forms of its reward, last week's ranking
    // and a friend's best games.
    eng::HostActions::add("cERCongratulationLayer", [] {
        bool any = false;
        for (int kind = 0; kind < 4; ++kind)
            any |= openOnMainLayer([kind](eng::Layer* main) -> eng::Node* {
                Json::Value reward(Json::objectValue);
                reward["medal"] = kind == 1 ? "" : "G";
                reward["rank"] = kind == 3 ? 7 : 3;
                reward["percentage"] = 0.5;
                reward["playCount"] = 120;
                return cERCongratulationLayer::show(main, reward, kind);
            });
        return any;
    });
    eng::HostActions::add("cERGetMissionLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            Json::Value mission(Json::objectValue);
            mission["type"] = "coin";
            mission["mission_score"] = 25000;
            mission["amount"] = 3000;
            return cERGetMissionLayer::show(main, mission);
        });
    });
    eng::HostActions::add("cERRankupEffect", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cERRankupEffect::show(main); });
    });
    eng::HostActions::add("cERRankupLayer", [] {
        const bool rank = openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cERRankupLayer::show(main, 5, 0, 1); });
        const bool percent =
            openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cERRankupLayer::show(main, 0, 8.5f, 0); });
        return rank && percent;
    });
    eng::HostActions::add("cERRankLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            Json::Value page(Json::objectValue);
            page["currentPage"] = 1;
            Json::Value row(Json::objectValue);
            row["userid"] = g_Kakao.getLocalUser().userId;
            row["score"] = 5000;
            row["rank"] = 10;
            row["percentage"] = 12.5;
            page["everyRankScoreList"].append(row);
            return cERRankLayer::show(main, page, 0);
        });
    });
    eng::HostActions::add("cERScoreLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            sWeekRank row;
            row.nickname = "Mimi";
            Json::Value reply(Json::objectValue);
            const int games[][2] = {{13, 12400}, {1, 8800}, {3, 15100}};
            for (const auto& g : games) {
                Json::Value e(Json::objectValue);
                e["game"] = g[0];
                e["score"] = g[1];
                reply["gamescores"].append(e);
            }
            return cERScoreLayer::show(main, row, reply);
        });
    });
    // The regional competition is out of service: its popups are opened on the archive's
    // regions and a sample region of me and two others, one hiding the profile.
    auto sampleRegion = [] {
        g_rcdata.loadArchiveAreas();
        Json::Value reply(Json::objectValue);
        const char* const ids[] = {"u-mimi", "u-bo"};
        const unsigned scores[] = {18450, 9200};
        for (int i = 0; i < 2; ++i) {
            Json::Value e(Json::objectValue);
            e["userid"] = ids[i];
            e["name"] = ids[i];
            e["show_info"] = i == 0 ? 1 : 0;
            e["score"] = scores[i];
            e["character"] = 3;
            reply["userlist"].append(e);
        }
        Json::Value me(Json::objectValue);
        me["userid"] = g_Kakao.getLocalUser().userId;
        me["score"] = 12000;
        reply["userlist"].append(me);
        reply["ranking"] = 2;
        g_rcdata.onRanking(reply);
        if (g_rcdata.getCurrentRegion() == 0) g_rcdata.setCurrentRegion(1);
        Json::Value info(Json::objectValue);
        const int games[][2] = {{13, 12400}, {1, 8800}, {3, 15100}};
        for (const auto& g : games) {
            Json::Value e(Json::objectValue);
            e["game"] = g[0];
            e["score"] = g[1];
            info["gamescores"].append(e);
        }
        g_rcdata.onFriendInfo("u-mimi", info);
    };
    eng::HostActions::add("cRCRankLayer", [sampleRegion] {
        sampleRegion();
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cRCRankLayer::show(main); });
    });
    eng::HostActions::add("cRCRegionSelectLayer", [sampleRegion] {
        sampleRegion();
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cRCRegionSelectLayer::show(main, nullptr); });
    });
    eng::HostActions::add("cRCRegionCloseLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cRCRegionCloseLayer::show(main, nullptr); });
    });
    // The tournament popup in both states: the record's registered score, and before any entry.
    eng::HostActions::add("cChampionLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cChampionLayer::show(main); });
    });
    eng::HostActions::add("cChampionLayerNoEntry", [] {
        cAccount::sChampion& record = g_Account.getChampion();
        const int score = record.score;
        record.score = 0;
        const bool opened =
            openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cChampionLayer::show(main); });
        record.score = score;
        return opened;
    });
    eng::HostActions::add("cChampionRegisterLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            const unsigned score = static_cast<unsigned>(std::max(0, g_Account.getChampionGameScore())) + 100;
            return cChampionRegisterLayer::show(main, score, g_Account.getChampionGameType());
        });
    });
    eng::HostActions::add("cChampionCashNeedLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cChampionCashNeedLayer::show(main); });
    });
    eng::HostActions::add("cChampionRegistedLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            return cChampionRegistedLayer::show(main, 12345, g_Account.getChampionGameType());
        });
    });
    // The tables of the tournament: me and the stand-in's friends.
    auto sampleTourRows = [](const char* score) {
        Json::Value rows(Json::arrayValue);
        const char* const ids[] = {"u-mimi", "u-bo", ""};
        for (int i = 0; i < 3; ++i) {
            Json::Value e(Json::objectValue);
            e["userid"] = ids[i][0] ? ids[i] : g_Kakao.getLocalUser().userId.c_str();
            e[score] = 3000 - 1000 * i;
            e["percentage"] = 5 + 30 * i;
            e["character"] = 3;
            e["m" + std::to_string(i + 1)] = 2;
            rows.append(e);
        }
        return rows;
    };
    eng::HostActions::add("cChampionAwardLayer", [sampleTourRows] {
        Json::Value tour(Json::objectValue);
        tour["ranking"] = sampleTourRows("score");
        cChampionAwardLayer::setData(tour);
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cChampionAwardLayer::show(main); });
    });
    eng::HostActions::add("cChampionHallofFameLayer", [sampleTourRows] {
        Json::Value reply(Json::objectValue);
        reply["ranking"] = sampleTourRows("m4");
        return openOnMainLayer([reply](eng::Layer* main) -> eng::Node* { return cChampionHallofFameLayer::show(main, reply); });
    });
    // The ended tournament's popups (the finished one only runs for another social target).
    eng::HostActions::add("cChampionMedalGet", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cChampionMedalGet::show(main, 4, 2); });
    });
    eng::HostActions::add("cChampionResultLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cChampionResultLayer::show(main, 12500, 3, 3); });
    });
    eng::HostActions::add("cChampionFinishLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* {
            // The server's message in the player's language, as a finished tournament's login brings it.
            return cChampionFinishLayer::show(main, VUMPString::Get(707), false);
        });
    });
    eng::HostActions::add("cRCInfoLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cRCInfoLayer::show(main); });
    });
    eng::HostActions::add("cRCRewardInfoLayer", [] {
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cRCRewardInfoLayer::show(main); });
    });
    eng::HostActions::add("cRCScoreLayer", [sampleRegion] {
        sampleRegion();
        return openOnMainLayer([](eng::Layer* main) -> eng::Node* { return cRCScoreLayer::show(main, "u-mimi"); });
    });
    // Every game's how-to pages, each page turned to the last: what the round starts show on the
    // first plays, without playing forty rounds. One game a frame, as a player opens them (each
    // popup's attach and close walk the whole main menu): the lobby's chosen game is back after
    // each, and a main menu gone ends the walk.
    eng::HostActions::add("cGameTutorialLayer", [] {
        if (!getCurrentMainLayer()) return false;
        tourGameTutorials(1, cMainmenuLayer::getGameType());
        return true;
    });
    // Every character's preview the catalogue names, one after another, as the character
    // popups' help buttons open them.
    eng::HostActions::add("cEventPurchaseCostumeLayer", [] {
        eng::Layer* main = getCurrentMainLayer();
        if (!main) return false;
        bool any = false;
        for (unsigned code = 1; code < 200; ++code) {
            const cItemData::sItem* item = g_itemdata.get(code);
            if (!item || item->filename.empty()) continue;
            cEventPurchaseCostumeLayer* preview = cEventPurchaseCostumeLayer::showCharacter(main, code);
            if (!preview) continue;
            main->addChild(preview);
            preview->closePopup();
            any = true;
        }
        return any;
    });
}
