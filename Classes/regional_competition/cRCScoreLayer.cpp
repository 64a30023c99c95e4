/*
 * Fills a popup with one competitor's name, picture and best games. show() stores only the user
 * id; the data is looked up in g_rcdata on entering, so what appears is the state at that moment.
 */
#include "Classes/regional_competition/cRCScoreLayer.h"

#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {
// The first popup's picture scale, kept for every later one (apart from the ranking rows').
float s_profileScale = 0.0f;
} // namespace

cRCScoreLayer* cRCScoreLayer::create() {
    auto* p = new cRCScoreLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRCScoreLayerLoader* cRCScoreLayerLoader::loader() {
    auto* l = new cRCScoreLayerLoader();
    l->autorelease();
    return l;
}

bool cRCScoreLayer::init() { return cPopupLayer::init(); }

cRCScoreLayer* cRCScoreLayer::show(eng::Node* owner, const std::string& userId) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cRCScoreLayer*>(readLayout(kLayout, owner, kLayoutClass, cRCScoreLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRCScoreLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // The manager and the id are set before the popup is attached, because onEnter() already needs
    // the id.
    popup->keepManager(manager);
    popup->setUserId(userId);
    return popup;
}

// Copies the competitor's data into the layout's nodes, leaving them untouched if the id is not in
// the ranking.
void cRCScoreLayer::setUserScore() {
    const cRegionalCompetition::sCompetitor* c = g_rcdata.getCompetitor(m_userId);
    if (!c) return;
    for (int i = 0; i < kSlots; ++i) {
        // With 4 stored games, slots 0 to 3 are filled and the rest are shown empty.
        if (static_cast<size_t>(i) >= c->gameScores.size()) {
            showSlot(i, false);
            continue;
        }
        const cRegionalCompetition::sGameScore& g = c->gameScores[static_cast<size_t>(i)];
        // A game number above 40 is passed on as 0, so 41 becomes 0 while 40 stays.
        showSlot(i, true, g.game <= 40 ? static_cast<int>(g.game) : 0, g.score);
    }
    if (mName)
        mName->setString(cKakao::getSocialTarget() == 4 ? c->name : cStringUtil::getReduceString(c->name.c_str(), 3, false));
    if (!mProfile) return;
    // Must be read before updateProfileScale() below changes the node; 0 marks it as not yet
    // taken.
    if (s_profileScale == 0.0f) s_profileScale = mProfile->getScale();
    // Only a picture already stored is loaded. Otherwise the layout's own picture stays.
    if (eng::Texture2D* texture = cProfileImageStore::has(c->pictureFile) ? cProfileImageStore::load(c->pictureFile) : nullptr)
        cFriendTable::showTexture(mProfile, texture);
    updateProfileScale(mProfile, s_profileScale);
}

void cRCScoreLayer::onEnter() {
    cPopupLayer::onEnter();
    setUserScore();
}
