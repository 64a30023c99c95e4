/*
 * Shows a player's profile: picture, scores, medals, character and pet. show loads the layout and
 * setData copies the profile into mData, decides through mOwn whether it is the local player's,
 * and fills the labels. The character panel is drawn from mData, while the pet panel reads the
 * account. Buttons open further popups or send requests; their results come back through callbacks
 * or the "changecharacter" notification, and the matching refresh method redraws its panel.
 * Closing goes through the "exit" sequence, guarded by mClosing.
 */
#include "Classes/popup/cUserInfoLayer.h"

#include "Classes/careSystem/cCareInfoReply.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cItemData.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetInfoLayer.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/pet/cPetLevelUpLayer.h"
#include "Classes/pet/cPetLevelUpRequest.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"

#include <cstring>
#include <utility>

namespace {

// These small helpers accept null, so a layout that lacks a member loses only that piece of the
// display and the filling code needs no checks.
void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}

// A template because the popup uses both LabelTTF and LabelBMFont, and both are set in the same
// way.
template <class L>
void setText(L* label, const std::string& text) {
    if (label) label->setString(text);
}

void setEnabled(eng::MenuItem* item, bool on) {
    if (item) item->setEnabled(on);
}


std::string number(long long n) { return cTextFormat::formatText("%d", n); }

std::string percentText(int p) { return cLocaleFormat::percent(p); }

// The reply parent of a failed request: the layer the player sees.
eng::Node* toastParent() { return getCurrentMainLayer(); }

} // namespace

cUserInfoLayer* cUserInfoLayer::create() {
    auto* p = new cUserInfoLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // Init failed before autorelease, so nobody else would free the object.
    delete p;
    return nullptr;
}

cMyInfoLayerLoader* cMyInfoLayerLoader::loader() {
    auto* l = new cMyInfoLayerLoader();
    l->autorelease();
    return l;
}

cUserInfoLayer::~cUserInfoLayer() {
    dropAnimationManager(mAnimationManager, this);
    // The popup holds a reference to each of these: the layout members from their binding, the two
    // bars from makeBar and the figure from onRefreshCharacter. A new retained member has to be
    // added here or it leaks. Unbound ones are null and skipped.
    eng::Ref* held[] = {mCharacterBar, mPetBar, mFigure, mProfile, mNickName, mTitle, mWeekScore, mWeekScoreUnder,
                        mBestScore, mBestScoreUnder, mRankNode, mOlympicNode, mRankMenu, mOlympicMenu, mCharacterName,
                        mCharacterNameUnder, mCharacterText, mCharacterLevel, mMaxLevel_, mMaxLevel, mMaxLevelUnder,
                        mCharacterLevelNode, mCharacterNode, mPetName, mPetNameUnder, mPetGrade, mPetGradeBg,
                        mPetDesc, mPetNode, mPetLevel, mPetLevelText, mPetLevelUp, mMaxLevel_Pet, mPetLevelPercent,
                        mPetLevelPercentUnder, mPetLevelNode};
    for (eng::Ref* r : held)
        if (r) r->release();
    for (int i = 0; i < 3; ++i) {
        eng::Ref* row[] = {mWeekMedal[i], mWeekMedalUnder[i], mTab[i], mTapText[i], mTapTextUnder[i], mMedalNode[i]};
        for (eng::Ref* r : row)
            if (r) r->release();
    }
    for (eng::LabelTTF* l : mMedal)
        if (l) l->release();
    for (eng::LabelTTF* l : mEveryMedal)
        if (l) l->release();
}

cUserInfoLayer* cUserInfoLayer::show(eng::Ref* owner, const Json::Value& profile) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cUserInfoLayer*>(readLayout(kLayout, owner, "cMyInfoLayer", cMyInfoLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cUserInfoLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // Runs after the layout has bound the members, which setData needs for its labels. The popup
    // is returned unattached; the caller adds it to the scene.
    popup->setAnimationManager(manager);
    popup->setData(profile);
    return popup;
}

void cUserInfoLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

// --- filling ---

eng::ProgressTimer* cUserInfoLayer::makeBar(eng::Node* holder) {
    // No holder means no bar; the refresh methods check for a null bar before setting it.
    if (!holder) return nullptr;
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("lb_level04.png");
    if (!sprite) sprite = eng::Sprite::create();   // a missing frame still gives a bar to set
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    if (!bar) return nullptr;
    bar->setType(eng::kProgressTimerTypeBar);
    // Midpoint (0, 0) with change rate (1, 0) makes the bar grow from its left edge and only in
    // width: at 40 percent the left 40 percent of the sprite is drawn at full height.
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    // Puts the middle of the bar's left edge on the holder's origin.
    bar->setAnchorPoint(eng::Point(0, 0.5f));
    bar->setPosition(eng::Point(0, 0));
    holder->addChild(bar);
    // A reference of the popup's own besides the holder's, given back in the destructor.
    bar->retain();
    return bar;
}

void cUserInfoLayer::setPicture() {
    // The picture file comes from the facade; the store maps its name inside its own folder,
    // so an id holding ".." or a leading "/" cannot point the load anywhere else.
    const std::string file = g_Kakao.getImageFile(mData.userId);
    // Without a stored picture the sprite keeps the image the layout gave it.
    if (!mProfile || file.empty() || !cProfileImageStore::has(file)) return;
    // Read before the texture is swapped, so the scale the sprite had with its former image can be
    // handed to updateProfileScale.
    const float scale = mProfile->getScale();
    if (eng::Texture2D* texture = cProfileImageStore::load(file)) {
        cFriendTable::showTexture(mProfile, texture);
        updateProfileScale(mProfile, scale);
    }
}

void cUserInfoLayer::setData(const Json::Value& profile) {
    using namespace acctjson;
    mData.userId = S(profile, "usn");
    static const char* const kMedalKeys[3] = {"m1", "m2", "m3"};
    for (int i = 0; i < 3; ++i) mData.medals[i] = U(profile, kMedalKeys[i]);
    mData.weeklyMaxScore = U(profile, "weeklymaxscore");
    mData.maxScore = U(profile, "maxscore");
    mData.character.code = U(profile, "character");
    mData.character.exp = U(profile, "exp");
    mData.character.level = static_cast<uint32_t>(cAccount::sCharacter::readLevel(profile, "level", 1));
    // The empty check matters: with no local user id, a profile without "usn" would otherwise
    // match and be treated as the player's own.
    mOwn = !mData.userId.empty() && mData.userId == g_Kakao.getLocalUser().userId;

    // Needs mData.userId, so it comes after the copying above.
    setPicture();
    if (mNickName) mNickName->setString(g_Kakao.getNickName(mData.userId), eng::kLineBreakModeEllipsis);
    for (int i = 0; i < 3; ++i) {
        setText(mWeekMedal[i], number(mData.medals[i]));
        setText(mWeekMedalUnder[i], number(mData.medals[i]));
    }
    const std::string week = cStringUtil::getStringFromUInt(mData.weeklyMaxScore);
    const std::string best = cStringUtil::getStringFromUInt(mData.maxScore);
    setText(mWeekScore, week);
    setText(mWeekScoreUnder, week);
    setText(mBestScore, best);
    setText(mBestScoreUnder, best);
    // Another player's profile only gets a different title image, and a missing frame leaves the
    // layout's title. The mMedal and mEveryMedal labels are filled for the own profile alone.
    if (!mOwn) {
        if (mTitle)
            if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName("friend_profile.png"))
                mTitle->setDisplayFrame(f);
    } else {
        // The account takes the champion medals from the profile first, because the loop below
        // reads them back from the account.
        g_Account.setChampionMedal(profile);
        for (int i = 0; i < 5; ++i) setText(mMedal[i], number(g_Account.getChampion().medals[i]));
        for (int i = 0; i < 4; ++i) setText(mEveryMedal[i], number(g_everyrank.getMedalCount(i)));
    }
    // Created once and kept, so calling setData again does not stack a second bar on the holder.
    // Both must exist before the refreshes below, which set their percentages.
    if (!mPetBar) mPetBar = makeBar(mPetLevelNode);
    if (!mCharacterBar) mCharacterBar = makeBar(mCharacterLevelNode);
    onRefreshCharacter();
    onRefreshPet();
    setTab(kTabFriend);
}

// Draws whatever mData.character holds, so it serves other players' profiles as well as the own
// one; onChangeCharacter updates mData before calling it.
void cUserInfoLayer::onRefreshCharacter() {
    // An unknown code leaves the name and text as they were; level, percentage and figure are
    // still redrawn.
    const cItemData::sItem* item = g_itemdata.get(mData.character.code);
    if (item) {
        setText(mCharacterName, item->name);
        setText(mCharacterNameUnder, item->name);
        // A partner of 0 means there is none. When the account owns the partner, the hidden text
        // is added on a new line below the normal one.
        const bool partnerOwned = item->partner != 0 && g_Account.getCharacter(item->partner);
        setText(mCharacterText, partnerOwned ? item->text + "\n" + item->hiddenText : item->text);
    }
    const bool atCap = mData.character.level == static_cast<uint32_t>(cAccount::sCharacter::getMaxLevel());
    // At the cap the number gives way to the mMaxLevel_ mark. A layout without that mark keeps
    // showing the number, so the level never just vanishes.
    if (mMaxLevel_ && atCap) {
        showNode(mCharacterLevel, false);
        showNode(mMaxLevel_, true);
    } else {
        setText(mCharacterLevel, number(mData.character.level));
        showNode(mCharacterLevel, true);
        showNode(mMaxLevel_, false);
    }
    // Despite their names, mMaxLevel and mMaxLevelUnder carry this percentage; the cap mark is the
    // separate mMaxLevel_. The same value drives the bar.
    const int p = mData.character.getPercent();
    setText(mMaxLevel, percentText(p));
    setText(mMaxLevelUnder, percentText(p));
    if (mCharacterBar) mCharacterBar->setPercentage(static_cast<float>(p));

    // The old figure goes first, both from the scene and from the popup's own reference. Clearing
    // the pointer matters because the returns below can leave without a new figure, and the
    // destructor would release the old one again.
    if (mFigure) {
        mFigure->removeFromParentAndCleanup(true);
        mFigure->release();
        mFigure = nullptr;
    }
    // A saved costume index outside the list (or none) draws the newest costume.
    mFigureNumber = g_itemdata.getCostumeCode(mData.character.code);
    if (!mCharacterNode) return;
    char file[48];
    // Code 7 gives "pc_ccb/pc_007.ccbi". Even the longest int needs 27 bytes including the
    // terminator, so 48 are enough.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03d.ccbi", mFigureNumber);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* figure = g_CCBIDataManager.load(file, this, &manager);
    // The manager is used only to start the idle sequence and is then released here, also when no
    // figure came with it.
    if (manager) {
        runSequence(manager, "rhythm_default");
        manager->release();
    }
    if (!figure) return;
    mCharacterNode->addChild(figure);
    // Kept so that the next refresh or the destructor can release the figure itself, apart from
    // the reference held by its parent.
    figure->retain();
    mFigure = figure;
    figure->setScale(0.5f);
    figure->setPosition(eng::Point(-13, -20));
}

// Reads the pet in use from the account on each call, so it can double as the callback of the pet
// inventory and as the last step of a level-up. Without such a pet the panel stays unchanged.
void cUserInfoLayer::onRefreshPet() {
    const uint32_t serial = g_Account.getCurrentPetSerial();
    const cAccount::sPet* pet = g_Account.getPet(serial);
    if (!pet) return;
    g_petdata.setUIData(serial, mPetName, mPetLevel, mPetGrade, mPetNode, mPetDesc, mPetGradeBg, true, mPetNameUnder);
    // Copies the string that setUIData has just put into mPetLevel, so it has to follow that call.
    if (mPetLevelText && mPetLevel) mPetLevelText->setString(mPetLevel->getString());
    // Negative experience is taken as 0. Cast directly, -1 would become 4294967295 with a 32-bit
    // unsigned and look like an enormous amount.
    const unsigned exp = static_cast<unsigned>(pet->exp > 0 ? pet->exp : 0);
    // The level is derived from experience, not read from the pet. At the cap the number, its text
    // and the level-up node are hidden and the mMaxLevel_Pet mark takes their place.
    const bool atCap = cPetData::getLevel(exp) == cPetData::getMaxLevel();
    showNode(mPetLevel, !atCap);
    showNode(mPetLevelText, !atCap);
    showNode(mPetLevelUp, !atCap);
    showNode(mMaxLevel_Pet, atCap);
    const int q = cPetData::getPercent(exp);
    setText(mPetLevelPercent, percentText(q));
    setText(mPetLevelPercentUnder, percentText(q));
    if (mPetBar) mPetBar->setPercentage(static_cast<float>(q));
}

// Selecting tab 1 disables mTab[1], shows mTapText[1] and mMedalNode[1] and hides
// mTapTextUnder[1]; tabs 0 and 2 get the reverse. The open tab is disabled so it cannot be chosen
// again. An index outside 0 to 2 would show no medals at all.
void cUserInfoLayer::setTab(int tab) {
    for (int i = 0; i < 3; ++i) {
        const bool on = i == tab;
        setEnabled(mTab[i], !on);
        showNode(mTapText[i], on);
        showNode(mTapTextUnder[i], !on);
        showNode(mMedalNode[i], on);
    }
}

// Switches the view and disables the button of the side now showing. onRank is the exact reverse,
// and mOlympicView must agree with the visible node because the button handlers test it.
void cUserInfoLayer::onOlympic() {
    showNode(mRankNode, false);
    showNode(mOlympicNode, true);
    setEnabled(mOlympicMenu, false);
    setEnabled(mRankMenu, true);
    mOlympicView = true;
}

void cUserInfoLayer::onRank() {
    showNode(mRankNode, true);
    showNode(mOlympicNode, false);
    setEnabled(mOlympicMenu, true);
    setEnabled(mRankMenu, false);
    mOlympicView = false;
}

void cUserInfoLayer::onSelectEvery(eng::Ref*) { setTab(kTabEvery); }
void cUserInfoLayer::onSelectFriend(eng::Ref*) { setTab(kTabFriend); }
void cUserInfoLayer::onSelectOlympic(eng::Ref*) { setTab(kTabOlympic); }

// The layout's "onRank" lands here rather than in onRank itself; a press while the rank side
// already shows is ignored.
void cUserInfoLayer::onRankMenu(eng::Ref*) {
    if (mOlympicView) onRank();
}

void cUserInfoLayer::onOlympicMenu(eng::Ref*) {
    if (!mOlympicView) onOlympic();
}

// Called when "changecharacter" is posted. Another player's profile must not take over the local
// character, hence the mOwn check. If the account has no current character, the one in mData stays
// and is redrawn.
void cUserInfoLayer::onChangeCharacter(eng::Ref*) {
    if (!mOwn) return;
    if (const cAccount::sCharacter* c = g_Account.getCharacter()) mData.character = *c;
    onRefreshCharacter();
}

// --- buttons ---

void cUserInfoLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Only starts the way out; the popup is closed when completedAnimationSequenceNamed hears of
    // the end of "exit" with mClosing set.
    closeThroughExit(mAnimationManager, mClosing);
}

void cUserInfoLayer::onCharacterChange(eng::Ref*, unsigned int) {
    // The character can be changed only from the player's own profile.
    if (!mOwn) return;
    g_SoundLobby.playBtn();
    if (cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(this, false)) addChild(popup);
}

void cUserInfoLayer::onChangePet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!mOwn) return;
    // onRefreshPet is handed over as the callback, so a change made in the inventory shows here
    // without reopening the profile.
    cPetInventoryLayer* popup = cPetInventoryLayer::show(this, this, callfunc_selector(cUserInfoLayer::onRefreshPet));
    if (!popup) return;
    popup->setRootNode(this);
    addChild(popup);
}

void cUserInfoLayer::onCharLevelUp(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Uses the account's current character, not the one displayed from mData. A level equal to
    // kOpenLevelLimit still opens the popup; one above it does nothing beyond the button sound.
    const cAccount::sCharacter* c = g_Account.getCharacter();
    if (!c || c->level > cBuyLevelUpPopup::kOpenLevelLimit) return;
    cBuyLevelUpPopup* popup = cBuyLevelUpPopup::show(this, c->code);
    if (!popup) return;
    addChild(popup);
    popup->setRoot(this);
}

// First step of the pet level-up: ask gets PetLevelUp as its callback, PetLevelUp sends the
// request, and onPetLevelUpN handles the reply. onShop is passed along as the way to the shop.
void cUserInfoLayer::onPetLevelUp(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cPetLevelUpRequest::ask(g_Account.getCurrentPetSerial(), this, callfunc_selector(cUserInfoLayer::PetLevelUp));
}

// The serial is read again rather than remembered from the question, so the request concerns the
// pet in use at this moment.
void cUserInfoLayer::PetLevelUp() {
    // Without a pet in use there is nothing to send (it may have been sold meanwhile).
    cPetLevelUpRequest::send(g_Account.getCurrentPetSerial(), this, callfunc_selector(cUserInfoLayer::onShop),
                             callfuncND_selector(cUserInfoLayer::onPetLevelUpN));
}

// The shop is attached to the current main layer, not to this popup; without a main layer it is
// not attached.
void cUserInfoLayer::onShop() {
    eng::Node* main = getCurrentMainLayer();
    if (cShopLayer* shop = cShopLayer::show(this, cShopLayer::kTabCoin, main))
        if (main) main->addChild(shop);
}

void cUserInfoLayer::onPetLevelUpN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        setTouchDispatch(true);   // the question box left touches off for its exit
        cHintLayer::replyFailed(result, response.getError(), toastParent());
        return;
    }
    // apply has to run before the refresh below, which reads the pet from the account again. A
    // serial of 0 skips the level-up popup but not the refresh.
    const uint32_t serial = cPetLevelUpRequest::apply(response.getValue());
    if (serial != 0)
        if (eng::Node* main = getCurrentMainLayer())
            if (cPetLevelUpLayer* popup = cPetLevelUpLayer::show(this, serial)) main->addChild(popup);
    onRefreshPet();
}

void cUserInfoLayer::onCare(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("catcare/info");
    // The answer arrives in onCareN, which either reports the failure or enters the care screen
    // with the reply's value.
    request.send(this, callfuncND_selector(cUserInfoLayer::onCareN), true, this);
}

void cUserInfoLayer::onCareN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // Prefers the main menu as the parent of the failure message and falls back to the current
        // main layer when there is no main menu.
        cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer ? g_MainmenuLayer : toastParent());
        return;
    }
    cCareInfoReply::enterCare(response.getValue());
}

// --- entering and leaving ---

void cUserInfoLayer::onEnter() {
    // Registered on each entry and removed in onExit, so the pair stays balanced if the popup
    // enters again. Breaking it would leave a destroyed popup registered.
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cUserInfoLayer::onChangeCharacter),
                                                        "changecharacter", nullptr);
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    g_Account.getViewStuffe("myInfo", false);
}

void cUserInfoLayer::onExit() {
    // Gives touch back in case something turned it off, such as the exit of a question box.
    setTouchDispatch(true);
    cPopupLayer::onExit();
    dropAnimationManager(mAnimationManager, this);
    eng::NotificationCenter::getInstance()->removeObserver(this, "changecharacter");
}

void cUserInfoLayer::completedAnimationSequenceNamed(const char* name) {
    // Ends of other sequences are ignored, and "exit" counts only after closing was requested.
    // Nothing may touch the popup after close, since it can be destroyed there.
    if (name && std::strcmp(name, "exit") == 0 && mClosing) close(this);
}

// --- binding ---

eng::SEL_MenuHandler cUserInfoLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectEvery", cUserInfoLayer::onSelectEvery);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectFriend", cUserInfoLayer::onSelectFriend);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectOlympic", cUserInfoLayer::onSelectOlympic);
    // "onRank" and "onOlympic" go to the Menu handlers, which check the current view before
    // calling the methods that bear those names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRank", cUserInfoLayer::onRankMenu);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onOlympic", cUserInfoLayer::onOlympicMenu);
    return nullptr;
}

eng::SEL_CCControlHandler cUserInfoLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cUserInfoLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCare", cUserInfoLayer::onCare);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharacterChange", cUserInfoLayer::onCharacterChange);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangePet", cUserInfoLayer::onChangePet);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharLevelUp", cUserInfoLayer::onCharLevelUp);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPetLevelUp", cUserInfoLayer::onPetLevelUp);
    return nullptr;
}

bool cUserInfoLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Each macro compares one layout name and returns when it matches, so a name reaches a single
    // member. What is bound here is released in the destructor, so the two lists must be kept
    // together.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mProfile", eng::Sprite*, mProfile);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNickName", eng::LabelTTF*, mNickName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTitle", eng::Sprite*, mTitle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mWeekScore", eng::LabelTTF*, mWeekScore);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mWeekScoreUnder", eng::LabelTTF*, mWeekScoreUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBestScore", eng::LabelTTF*, mBestScore);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBestScoreUnder", eng::LabelTTF*, mBestScoreUnder);
    // Names count from 1 while the arrays count from 0: "m3" fills mWeekMedal[2]. The medal and
    // tab text groups below follow the same pattern.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m1", eng::LabelTTF*, mWeekMedal[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m2", eng::LabelTTF*, mWeekMedal[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m3", eng::LabelTTF*, mWeekMedal[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m1Under", eng::LabelTTF*, mWeekMedalUnder[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m2Under", eng::LabelTTF*, mWeekMedalUnder[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m3Under", eng::LabelTTF*, mWeekMedalUnder[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMedal1", eng::LabelTTF*, mMedal[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMedal2", eng::LabelTTF*, mMedal[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMedal3", eng::LabelTTF*, mMedal[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMedal4", eng::LabelTTF*, mMedal[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMedal5", eng::LabelTTF*, mMedal[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryMedal1", eng::LabelTTF*, mEveryMedal[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryMedal2", eng::LabelTTF*, mEveryMedal[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryMedal3", eng::LabelTTF*, mEveryMedal[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryMedal4", eng::LabelTTF*, mEveryMedal[3]);
    // Index 0 is every, 1 friend and 2 olympic. mTapText, mTapTextUnder and mMedalNode must use
    // this same order, since setTab switches all four arrays by one index.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEvery", eng::MenuItemImage*, mTab[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFriend", eng::MenuItemImage*, mTab[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOlympic", eng::MenuItemImage*, mTab[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapText1", eng::LabelTTF*, mTapText[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapText2", eng::LabelTTF*, mTapText[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapText3", eng::LabelTTF*, mTapText[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapTextUnder1", eng::LabelTTF*, mTapTextUnder[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapTextUnder2", eng::LabelTTF*, mTapTextUnder[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapTextUnder3", eng::LabelTTF*, mTapTextUnder[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryMedalNode", eng::Node*, mMedalNode[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFriendMedalNode", eng::Node*, mMedalNode[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOlympicMedalNode", eng::Node*, mMedalNode[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRankNode", eng::Node*, mRankNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOlympicNode", eng::Node*, mOlympicNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRankMenu", eng::MenuItemImage*, mRankMenu);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOlympicMenu", eng::MenuItemImage*, mOlympicMenu);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterName", eng::LabelTTF*, mCharacterName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterNameUnder", eng::LabelTTF*, mCharacterNameUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterText", eng::LabelTTF*, mCharacterText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterLevel", eng::LabelBMFont*, mCharacterLevel);
    // This name differs from the next only by the trailing underscore: this is the cap mark node,
    // the next a label for the percentage.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxLevel_", eng::Node*, mMaxLevel_);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxLevel", eng::LabelTTF*, mMaxLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxLevelUnder", eng::LabelTTF*, mMaxLevelUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterLevelNode", eng::Node*, mCharacterLevelNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterNode", eng::Node*, mCharacterNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetName", eng::LabelTTF*, mPetName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNameUnder", eng::LabelTTF*, mPetNameUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGrade", eng::Sprite*, mPetGrade);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGradeBg", eng::Sprite*, mPetGradeBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetDesc", eng::LabelTTF*, mPetDesc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNode", eng::Node*, mPetNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetLevel", eng::LabelBMFont*, mPetLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetLevelText", eng::LabelBMFont*, mPetLevelText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetLevelUp", eng::Node*, mPetLevelUp);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxLevel_Pet", eng::Node*, mMaxLevel_Pet);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetLevelPercent", eng::LabelTTF*, mPetLevelPercent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetLevelPercentUnder", eng::LabelTTF*, mPetLevelPercentUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetLevelNode", eng::Node*, mPetLevelNode);
    // False tells the caller that the name belongs to none of these members.
    return false;
}

// Finds a bound node by its layout name. The table holds only part of the bound members, without
// the Under labels for instance, so null can mean an unlisted name as well as a node the layout
// did not give.
eng::Node* cUserInfoLayer::member(const std::string& name) const {
    const std::pair<const char*, eng::Node*> named[] = {
        {"mTitle", mTitle}, {"mProfile", mProfile}, {"mNickName", mNickName}, {"mWeekScore", mWeekScore},
        {"mBestScore", mBestScore}, {"m1", mWeekMedal[0]}, {"m2", mWeekMedal[1]}, {"m3", mWeekMedal[2]},
        {"mMedal1", mMedal[0]}, {"mMedal5", mMedal[4]}, {"mEveryMedal1", mEveryMedal[0]},
        {"mEveryMedal4", mEveryMedal[3]}, {"mEvery", mTab[0]}, {"mFriend", mTab[1]}, {"mOlympic", mTab[2]},
        {"mEveryMedalNode", mMedalNode[0]}, {"mFriendMedalNode", mMedalNode[1]}, {"mOlympicMedalNode", mMedalNode[2]},
        {"mRankNode", mRankNode}, {"mOlympicNode", mOlympicNode}, {"mCharacterName", mCharacterName},
        {"mCharacterText", mCharacterText}, {"mCharacterLevel", mCharacterLevel}, {"mMaxLevel_", mMaxLevel_},
        {"mMaxLevel", mMaxLevel}, {"mCharacterNode", mCharacterNode}, {"mPetName", mPetName}, {"mPetLevel", mPetLevel},
        {"mPetLevelText", mPetLevelText}, {"mPetLevelUp", mPetLevelUp}, {"mMaxLevel_Pet", mMaxLevel_Pet},
        {"mPetLevelPercent", mPetLevelPercent}, {"mPetNode", mPetNode}};
    for (const auto& n : named)
        if (name == n.first) return n.second;
    return nullptr;
}
