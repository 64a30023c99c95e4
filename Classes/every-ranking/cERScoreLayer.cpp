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
const char* const kSource = "Classes/every-ranking/cERScoreLayer";
const int kMemberLine = 160;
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
    // The layout's root class is the regional score popup's: the two popups share it.
    auto* popup = dynamic_cast<cERScoreLayer*>(
        readLayout(kLayout, owner, "cRCScoreLayer", cERScoreLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERScoreLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setValue(row, reply);
    return popup;
}

cERScoreLayer::~cERScoreLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mName);
    eng::safeRelease(mProfile);
    for (int i = 0; i < kSlots; ++i) {
        eng::safeRelease(mScoreNode[i]);
        eng::safeRelease(mNoplayNode[i]);
        eng::safeRelease(mScore[i]);
        eng::safeRelease(mIcon[i]);
        eng::safeRelease(mTitle[i]);
    }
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
    std::stable_sort(games.begin(), games.end());
    for (int i = 0; i < kSlots; ++i) {
        const bool filled = static_cast<size_t>(i) < games.size();
        erui::show(mScoreNode[i], filled);
        erui::show(mNoplayNode[i], !filled);
        if (!filled) continue;
        const sData& d = games[static_cast<size_t>(i)];
        // Only the game types 1 to 40 have an icon and a name of their own.
        const std::string icon = cMainmenuLayer::getGameIcon(d.gameType);
        if (!icon.empty()) erui::setFrame(mIcon[i], icon);
        erui::setText(mTitle[i], cMainmenuLayer::getGameName(d.gameType));
        erui::setText(mScore[i], cStringUtil::getStringFromUInt(d.score));
    }
    erui::setName(mName, row.nickname);
    if (mProfile && cProfileImageStore::has(row.imageFile)) {
        if (s_profileScale == 0.0f) s_profileScale = mProfile->getScale();
        erui::showPicture(mProfile, row.imageFile, s_profileScale);
    }
}

void cERScoreLayer::onEnter() { cPopupLayer::onEnter(); }

void cERScoreLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cERScoreLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cERScoreLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cERScoreLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cERScoreLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cERScoreLayer::onClose);
    return nullptr;
}

bool cERScoreLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mName") return bindMember(mName, pNode, kSource, fn, kMemberLine);
    if (name == "mProfile") return bindMember(mProfile, pNode, kSource, fn, kMemberLine);
    for (int i = 0; i < kSlots; ++i) {
        const std::string n = std::to_string(i + 1);
        if (name == "mScoreNode" + n) return bindMember(mScoreNode[i], pNode, kSource, fn, kMemberLine);
        if (name == "mNoplayNode" + n) return bindMember(mNoplayNode[i], pNode, kSource, fn, kMemberLine);
        if (name == "mScore" + n) return bindMember(mScore[i], pNode, kSource, fn, kMemberLine);
        if (name == "mIcon" + n) return bindMember(mIcon[i], pNode, kSource, fn, kMemberLine);
        if (name == "mTitle" + n) return bindMember(mTitle[i], pNode, kSource, fn, kMemberLine);
    }
    return false;
}
