/*
 * Shows how many friends the player has invited, with a stamp for each count reached and a
 * character beside it. The invite count picks one of two layouts in show, and the same threshold
 * picks the character in onEnter. Binding happens while the layout is read, so checkMembers and
 * setData run after that and before the popup is handed out. Closing goes through the exit
 * timeline, whose end calls close.
 */
#include "Classes/popup/cMissionListInvitePopup.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "jni/../../Classes/popup/cMissionListInvitePopup";
// show compares layouts by pointer against this constant, so layoutFor has to return these very
// pointers and not copies of the text.
const char* const kLayoutFirst = "lb_ccb/dailymission_invite.ccbi";
const char* const kLayoutSecond = "lb_ccb/dailymission_invite2.ccbi";
const int kCharacterFirst = 21;
const int kCharacterSecond = 44;
const float kCharacterX = -110.0f;
const float kCharacterY = -238.0f;
const float kCharacterScale = 0.5f;
} // namespace

// The out-of-class definition gives the array storage, which language versions before C++17 need
// once it is indexed at run time.
constexpr uint32_t cMissionListInvitePopup::kStampCounts[];

cMissionListInvitePopupLoader* cMissionListInvitePopupLoader::loader() {
    auto* l = new cMissionListInvitePopupLoader();
    l->autorelease();
    return l;
}

cMissionListInvitePopup* cMissionListInvitePopup::create() {
    auto* p = new cMissionListInvitePopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cMissionListInvitePopup::init() { return cPopupLayer::init(); }

// The characters are unloaded as well as the bound nodes released. Unload must happen here because
// onExit gives up just the managers of the slots.
cMissionListInvitePopup::~cMissionListInvitePopup() {
    dropAnimationManager(m_animationManager, this);
    for (sCCBINode& slot : m_character) slot.Unload();
    eng::safeRelease(mInviteCnt);
    eng::safeRelease(mCharacterNode);
    eng::safeRelease(mCharacterNode2);
    eng::safeRelease(mCharacterNode3);
    eng::safeRelease(mCharacterExplain);
    eng::safeRelease(mCharacterExplainNew);
    eng::safeRelease(mPetNode);
    for (eng::Node*& stamp : mStamp) eng::safeRelease(stamp);
}

// --- what the popup shows ---

const char* cMissionListInvitePopup::layoutFor(uint32_t invites) {
    // The limit itself belongs to the second stage: a count equal to kSecondStageFrom already gets
    // the second layout, one less still gets the first.
    return invites >= kSecondStageFrom ? kLayoutSecond : kLayoutFirst;
}

int cMissionListInvitePopup::characterFor(uint32_t invites) {
    // Uses the same comparison as layoutFor, so for a given count the character and the layout
    // belong to the same stage.
    return invites >= kSecondStageFrom ? kCharacterSecond : kCharacterFirst;
}

cMissionListInvitePopup* cMissionListInvitePopup::show(eng::Node* owner) {
    const char* layout = layoutFor(g_Account.getInvites());
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cMissionListInvitePopup*>(
        readLayout(layout, owner, kLoaderName, cMissionListInvitePopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cMissionListInvitePopup - %s does not give the popup", layout);
        return nullptr;
    }
    // The first stage's title from the tables; the second stage's layout has its own words.
    if (layout == kLayoutFirst) popup->setCaption("title", VUMPString::Get(271));   // "Invite friends"
    // Needs the members bound by readLayout. A gap is reported without stopping, and setData then
    // skips whatever is null.
    popup->checkMembers();
    popup->setData();
    popup->setAnimationManager(manager);
    return popup;
}

void cMissionListInvitePopup::checkMembers() const {
    bool whole = mInviteCnt && mCharacterNode && mCharacterNode2 && mCharacterNode3 && mCharacterExplain &&
                 mCharacterExplainNew && mPetNode;
    // One missing stamp is enough to make the layout count as incomplete; the report does not say
    // which member is absent.
    for (eng::Node* stamp : mStamp) whole = whole && stamp;
    if (!whole) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", __LINE__);
}

void cMissionListInvitePopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cMissionListInvitePopup::setData() {
    const uint32_t invites = g_Account.getInvites();
    if (mInviteCnt) mInviteCnt->setString(cTextFormat::formatText("%d", invites));
    // A stamp shows once its count is reached, equality included: with 10 invites, a stamp for 10
    // is visible and a stamp for 11 is hidden. Stamps are also hidden explicitly, so the layout's
    // initial visibility does not matter.
    for (int i = 0; i < kStamps; ++i)
        if (mStamp[i]) mStamp[i]->setVisible(kStampCounts[i] <= invites);
}

// --- the steps of the node ---

void cMissionListInvitePopup::clearCharacters() {
    for (sCCBINode& slot : m_character) slot.Unload();
}

// Loads the character on entering the scene and not in show. The slots are emptied first, so
// entering a second time does not stack another character on the old one.
void cMissionListInvitePopup::onEnter() {
    cPopupLayer::onEnter();
    clearCharacters();
    if (mCharacterExplain) mCharacterExplain->setVisible(true);
    if (mCharacterExplainNew) mCharacterExplainNew->setVisible(false);
    // Without its parent node the character is left out, while the count and the stamps still
    // show.
    if (!mCharacterNode3) return;
    const std::string file = g_itemdata.getCharacterCCBI(static_cast<uint32_t>(characterFor(g_Account.getInvites())));
    sCCBINode& slot = m_character[0];
    // A failed load is logged and ends the method here, because the lines below use slot.node.
    if (!slot.Load(file, this, mCharacterNode3)) {
        eng::log("[W] cMissionListInvitePopup - no character in %s", file.c_str());
        return;
    }
    // Scale and position can be set only after Load has filled slot.node; the default animation
    // starts last.
    slot.node->setScale(kCharacterScale);
    slot.node->setPosition(eng::Point(kCharacterX, kCharacterY));
    slot.SetAni(cItemData::getCharacterDefaultAni(), false);
}

void cMissionListInvitePopup::onExit() {
    cPopupLayer::onExit();
    // Releases the slots' animation managers but leaves the character nodes loaded; those go with
    // the next onEnter or with the destructor.
    for (sCCBINode& slot : m_character) slot.ReleaseManager();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cMissionListInvitePopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // No timeline name is passed, so the helper's default applies, and it has to be the "exit"
    // that completedAnimationSequenceNamed waits for.
    closeThroughExit(m_animationManager, m_closing);
}

// --- the layout ---

void cMissionListInvitePopup::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

bool cMissionListInvitePopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                        eng::Node* pNode) {
    // Variables meant for another target, such as the owner, are refused here so that their names
    // cannot land in this popup's members.
    if (pTarget != this) return false;
    const std::string name = pMemberVariableName;
    if (name == "mInviteCnt") return bindMember(mInviteCnt, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mCharacterNode") return bindMember(mCharacterNode, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mCharacterNode2") return bindMember(mCharacterNode2, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mCharacterNode3") return bindMember(mCharacterNode3, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mCharacterExplain") return bindMember(mCharacterExplain, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mCharacterExplainNew")
        return bindMember(mCharacterExplainNew, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mPetNode") return bindMember(mPetNode, pNode, kSource, __FUNCTION__, __LINE__);
    // Layout names count from 1 and the array from 0: "mStamp1" fills mStamp[0]. Names past
    // kStamps are not matched and return false.
    for (int i = 0; i < kStamps; ++i)
        if (name == "mStamp" + std::to_string(i + 1)) return bindMember(mStamp[i], pNode, kSource, __FUNCTION__, __LINE__);
    return false;
}

eng::SEL_MenuHandler cMissionListInvitePopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMissionListInvitePopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    // "onOk" is the one control this popup answers; any other selector resolves to nullptr.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionListInvitePopup::onOk);
    return nullptr;
}
