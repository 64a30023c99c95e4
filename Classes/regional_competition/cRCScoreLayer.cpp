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
const char* const kSource = "Classes/regional_competition/cRCScoreLayer";
const int kMemberLine = 120;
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
    auto* popup = dynamic_cast<cRCScoreLayer*>(readLayout(kLayout, owner, "cRCScoreLayer", cRCScoreLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRCScoreLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setUserId(userId);
    return popup;
}

cRCScoreLayer::~cRCScoreLayer() {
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

void cRCScoreLayer::setUserScore() {
    const cRegionalCompetition::sCompetitor* c = g_rcdata.getCompetitor(m_userId);
    if (!c) return;
    for (int i = 0; i < kSlots; ++i) {
        const bool filled = static_cast<size_t>(i) < c->gameScores.size();
        erui::show(mScoreNode[i], filled);
        erui::show(mNoplayNode[i], !filled);
        if (!filled) continue;
        const cRegionalCompetition::sGameScore& g = c->gameScores[static_cast<size_t>(i)];
        // Only game types 1 to 40 have an icon of their own; the name falls back by itself.
        const int type = g.game <= 40 ? static_cast<int>(g.game) : 0;
        erui::setFrame(mIcon[i], cMainmenuLayer::getGameIcon(type));
        erui::setText(mTitle[i], cMainmenuLayer::getGameName(type));
        erui::setText(mScore[i], cStringUtil::getStringFromUInt(g.score));
    }
    if (mName)
        mName->setString(cKakao::getSocialTarget() == 4 ? c->name : cStringUtil::getReduceString(c->name.c_str(), 3, false));
    if (!mProfile) return;
    if (s_profileScale == 0.0f) s_profileScale = mProfile->getScale();
    if (eng::Texture2D* texture = cProfileImageStore::has(c->pictureFile) ? cProfileImageStore::load(c->pictureFile) : nullptr)
        cFriendTable::showTexture(mProfile, texture);
    updateProfileScale(mProfile, s_profileScale);
}

void cRCScoreLayer::onEnter() {
    cPopupLayer::onEnter();
    setUserScore();
}

void cRCScoreLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cRCScoreLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cRCScoreLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cRCScoreLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRCScoreLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cRCScoreLayer::onClose);
    return nullptr;
}

bool cRCScoreLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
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
