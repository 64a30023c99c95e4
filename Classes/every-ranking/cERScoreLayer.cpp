/*
 * Builds the popup of one other player's games and fills it from their ranking row and the
 * server's reply. show() reads the layout, hands the timeline manager to the base class and then
 * calls setValue(), which sorts the games and gives them out slot by slot. Binding the layout's
 * nodes, closing and releasing are all inherited from cGameScoresPopup.
 */
#include "Classes/every-ranking/cERScoreLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/base/JsonRead.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace jr = eng::jsonread;

namespace {
// The scale of the first popup's picture, kept for every later one.
float s_profileScale = 0.0f;
} // namespace

cERScoreLayer* cERScoreLayer::create() {
    auto* p = new cERScoreLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERScoreLayerLoader* cERScoreLayerLoader::loader() {
    auto* l = new cERScoreLayerLoader();
    l->autorelease();
    return l;
}

bool cERScoreLayer::init() { return cPopupLayer::init(); }

cERScoreLayer* cERScoreLayer::show(eng::Node* owner, const sWeekRank& row, const Json::Value& reply) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERScoreLayer*>(readLayout(kLayout, owner, kLayoutClass, cERScoreLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERScoreLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->keepManager(manager);
    popup->setValue(row, reply);
    return popup;
}

void cERScoreLayer::setValue(const sWeekRank& row, const Json::Value& reply) {
    std::vector<sData> games;
    if (const Json::Value* list = jr::array(reply, "gamescores"))
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sData d;
            d.gameType = jr::I(e, "game");
            d.score = jr::U(e, "score");
            games.push_back(d);
        }
    // sData's operator< is reversed, so this puts the highest score first, and equal scores keep
    // the reply's order. Of eight games the two lowest get no slot; with two games, slots 2 to 5
    // show their no-play group.
    std::stable_sort(games.begin(), games.end());
    for (int i = 0; i < kSlots; ++i) {
        if (static_cast<size_t>(i) >= games.size()) {
            showSlot(i, false);
            continue;
        }
        showSlot(i, true, games[static_cast<size_t>(i)].gameType, games[static_cast<size_t>(i)].score);
    }
    erui::setName(mName, row.nickname);
    if (mProfile && cProfileImageStore::has(row.imageFile)) {
        // Zero means that no scale has been read yet. It is read before showPicture() gets the
        // sprite, and a player without a stored picture leaves the sprite untouched.
        if (s_profileScale == 0.0f) s_profileScale = mProfile->getScale();
        erui::showPicture(mProfile, row.imageFile, s_profileScale);
    }
}
