/*
 * Draws one row of the ranking list and carries out what its buttons do. The table hands a row and
 * its index to onRefresh, which keeps both and draws the row as a friend ranking or as an
 * every-ranking entry; the version without arguments first brings the row up to date from the
 * player data. Buttons send a request whose reply comes back to a handler of the cell. By then the
 * list may have changed, so the handlers find their row again by user id or state, or work on a
 * copy. They change account, friend and row first and redraw afterwards, because drawing reads
 * those values.
 */
#include "Classes/layer/cWeekRankCell.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/every-ranking/cERScoreLayer.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/popup/cHiddenGameEntryPopup.h"
#include "Classes/popup/cGiftLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cRankRewardInfoLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"

#include <climits>
#include <cstdio>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

using namespace acctjson;

// Shared by the cells: the profile sprite's scale as first met, where 0 means not taken yet. See
// takeBaseScale.
float cWeekRankCell::s_baseScale = 0.0f;

namespace {

// onSendLife stamps lifeSentTime with this clock and refreshFriendRank compares against it, so
// both must keep using the same one.
uint32_t nowSeconds() { return static_cast<uint32_t>(eng::Clock::now()); }

// Compares user ids, so it also works for every-ranking rows, where the row's state is not
// consulted.
bool isLocalUser(const std::string& userId) { return userId == g_Kakao.getLocalUser().userId; }

// An unknown frame name leaves the sprite showing what it showed before.
void showFrame(eng::Sprite* sprite, const char* frameName) {
    if (!sprite) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
        sprite->setDisplayFrame(frame);
}

// Both arguments must be non-null; the callers check them. The rectangle is set to the whole
// texture because the sprite may still carry the rectangle of a frame or picture of another size.
void showTexture(eng::Sprite* sprite, eng::Texture2D* texture) {
    sprite->setTexture(texture);
    const eng::Size size = texture->getContentSize();
    sprite->setTextureRect(eng::Rect(0, 0, size.width, size.height));
}

// The nodes are bound by name from the layout, so one that the layout does not have stays null and
// is skipped here.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The row background takes the enable switch when it is a control.
void setEnabled(eng::Node* node, bool enabled) {
    if (auto* control = dynamic_cast<eng::Control*>(node)) control->setEnabled(enabled);
}

// Call it after the account has taken the coins, so that an observer reading the balance sees the
// new one.
void postChangeCash() { eng::NotificationCenter::getInstance()->postNotification("changecash"); }

} // namespace

// Each state gets a sprite of its own even when the names are equal, since a node can have only
// one parent. A frame name that gives no sprite leaves that state's earlier background in place.
void setButtonFrames(eng::ControlButton* button, const char* normal, const char* highlighted, const char* disabled) {
    if (!button) return;
    const std::pair<const char*, unsigned int> states[] = {
        {normal, eng::kControlStateNormal}, {highlighted, eng::kControlStateHighlighted},
        {disabled, eng::kControlStateDisabled}};
    for (const auto& s : states)
        if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(s.first))
            button->setBackgroundSpriteForState(sprite, s.second);
}

// The result is autoreleased, so a caller who wants to keep it must retain it or add it to a
// parent. A cell whose init fails has not reached the autorelease pool yet and is deleted
// directly.
cWeekRankCell* cWeekRankCell::create() {
    auto* cell = new cWeekRankCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

cWeekRankCellBuilderLoader* cWeekRankCellBuilderLoader::loader() {
    auto* l = new cWeekRankCellBuilderLoader();
    l->autorelease();
    return l;
}

// Gives up the cell's references to the nodes bound in onAssignCCBMemberVariable. The two lists
// must match: a member bound there and left out here would leak, one released here without having
// been retained would be freed too early. Null members are skipped.
cWeekRankCell::~cWeekRankCell() {
    eng::Node* members[] = {mBg, mIcon, mIconpet, mNick, mNickSelected, mText, mProfile, mCover, mRank, mRankUnder,
                            mScore, mScoreUnder, mScoreOld, mScoreUnderOld, mLife, mGiftBtn, mCoolTimeNode, mCoolTime, mStatus,
                            m100Coin, mRankRewardInfo, mGetCoin, mRootDefault, mQuelbo, mFriendRankNode,
                            mEveryRankNode, mMyNode, mOthersNode, mCalcNode, mMyRank, mMyPercent, mOthersRank,
                            mCharacter};
    for (eng::Node* node : members) eng::safeRelease(node);
}

bool cWeekRankCell::init() { return eng::Layer::init(); }
void cWeekRankCell::onEnter() { eng::Layer::onEnter(); }
void cWeekRankCell::onExit() { eng::Layer::onExit(); }

// Popups and request overlays hang on the main menu and not on the cell, where they would scroll
// along with the row. It is null while there is no main menu, so test it before adding a child.
eng::Node* cWeekRankCell::getRootNode() { return g_MainmenuLayer; }

void cWeekRankCell::replyFailed(int result, const std::string& error, eng::Node* toastParent) {
    cHintLayer::replyFailed(result, error, toastParent);
}

// Above 60 seconds the parts are hours and minutes, and left-over seconds are dropped: 3725 gives
// 1 and 2. Otherwise the first part is 0 and the second counts seconds: 45 gives 0 and 45.
void cWeekRankCell::coolTimeParts(uint32_t remaining, int& first, int& second) {
    if (remaining > 60) {
        first = static_cast<int>(remaining / 3600);
        second = static_cast<int>((remaining % 3600) / 60);
    } else {
        first = 0;
        second = static_cast<int>(remaining % 60);
    }
}

// Used by replies, which know only a user id: the row may have moved or gone since the request was
// sent. Without a table the index is -1 and the result null, so callers must test the pointer
// before using either.
sWeekRank* cWeekRankCell::findRow(const std::string& userId, int& index) const {
    index = m_table ? m_table->get(userId) : -1;
    return m_table ? m_table->getRow(index) : nullptr;
}

// The cell that now shows the user need not be this one. A row without a cell at the moment is
// left alone; it is drawn from its data when it gets one.
void cWeekRankCell::refreshRowOf(const std::string& userId) const {
    int index = -1;
    if (!findRow(userId, index)) return;
    if (cWeekRankCell* node = m_table->getNode(index)) node->onRefresh();
}

// --- drawing ---

void cWeekRankCell::onRefresh(sWeekRank* row, int index) {
    if (!row) return;
    // The row is borrowed, not copied: the button handlers read it later through m_row, and
    // drawing may change its state.
    m_row = row;
    m_index = index;
    // A cell is reused for other rows, so what an earlier row switched on is reset first.
    // onRefreshMy turns mCharacter on again for the local player.
    show(mRootDefault, true);
    show(mQuelbo, false);
    show(mCharacter, false);
    if (row->every) refreshEveryRank();
    else refreshFriendRank();
}

void cWeekRankCell::onRefresh() {
    if (!m_row || !m_table) return;
    // The row is updated from the local player or the app friend before it is drawn. A user who is
    // neither, such as a stranger in the every-ranking, is redrawn from the row as it stands.
    if (isLocalUser(m_row->userId)) {
        m_table->updateMy(*m_row);
    } else if (const sAppFriend* player = g_Kakao.getAppFriend(m_row->userId)) {
        m_table->update(*player, *m_row);
    }
    onRefresh(m_row, m_index);
}

void cWeekRankCell::runSequence(const char* name) {
    if (m_animation) m_animation->runAnimationsForSequenceNamed(name);
}

// The order matters: the general parts are drawn first, the cool time is settled next because it
// can change row.state, the celebrity branch then overrides rank and reward, and the send button
// comes last because it depends on the final state.
void cWeekRankCell::refreshFriendRank() {
    sWeekRank& row = *m_row;
    show(mFriendRankNode, true);
    show(mEveryRankNode, false);
    // Ranks up to 10 get the "ani" sequence; from 11 on the plain one runs.
    runSequence(row.rank > 10 ? "Default Timeline" : "Default Timeline ani");
    char rankText[16];
    std::snprintf(rankText, sizeof rankText, "%u", row.rank);
    const std::string scoreText = cStringUtil::getStringFromUInt(row.score);
    if (mNick) mNick->setString(row.nickname, 1);
    if (mNickSelected) mNickSelected->setString(row.nickname, 1);
    const bool buttons = g_Config.IsAbleWeekRankBtn();
    // With the row buttons switched off in the configuration, everything that belongs to sending
    // lives is hidden and the icon moves over. The cool time block further down is skipped as
    // well, and onRefreshSend returns at once.
    if (!buttons) {
        show(mCoolTimeNode, false);
        show(mStatus, false);
        show(mLife, false);
        if (mLife) mLife->setEnabled(false);
        if (mIcon) mIcon->setPositionX(168);
    }
    const sAppFriend* player = g_Kakao.getAppFriend(row.userId);
    // A sleeping friend shows a text in place of the score. A row whose user is no app friend has
    // no player and takes the score branch.
    if (player && player->isSleeper()) {
        show(mText, true);
        show(mScore, false);
        show(mScoreUnder, false);
    } else {
        show(mText, false);
        show(mScore, true);
        show(mScoreUnder, true);
        if (mScore) mScore->setString(scoreText);
        if (mScoreUnder) mScoreUnder->setString(scoreText);
        show(m100Coin, false);
    }
    if (mRank) mRank->setString(rankText);
    if (mRankUnder) mRankUnder->setString(rankText);
    // This test goes by the row's state and also covers the blocked variant of the player's own
    // row, while "local" below compares user ids. A new state for the own row has to be added
    // here.
    const bool mine = row.state == sWeekRank::kMe || row.state == sWeekRank::kMeBlocked;
    show(mBg, mine);
    show(mLife, !mine && buttons);
    // Gifts go to friends who play, and not to a row that blocks them.
    show(mGiftBtn, !mine && buttons && !row.blockGift && row.state != sWeekRank::kCeleb && player);
    drawProfileFromFile();
    // Only the first three ranks carry the reward button; the celebrity branch below hides it
    // again whatever the rank is.
    if (row.rank <= 3) {
        show(mRankRewardInfo, true);
        setButtonFrames(mRankRewardInfo, "lb_reward01.png", "lb_reward01.png", "lb_reward01.png");
    } else {
        show(mRankRewardInfo, false);
    }
    const bool local = isLocalUser(row.userId);
    if (mIcon)
        if (eng::SpriteFrame* icon = g_itemdata.getCharacterIcon(row.character, local)) mIcon->setDisplayFrame(icon);
    if (mIconpet && row.pet != 0) cPetData::setUIPetMinipc(row.pet, mIconpet);
    if (buttons) {
        if (row.state == sWeekRank::kCoolTime) {
            const uint32_t now = nowSeconds();
            // Sent at 1000 with a cool time of 3600, the row waits until 4600. At 1600 the
            // remaining 3000 seconds are shown as 0 and 50. The comparison also keeps the unsigned
            // subtraction below from wrapping. A send time of 0 counts as not waiting.
            if (row.lifeSentTime != 0 && now < row.lifeSentTime + getCoolTime()) {
                int first = 0, second = 0;
                coolTimeParts(row.lifeSentTime + getCoolTime() - now, first, second);
                if (mCoolTime) mCoolTime->setString(VUMPString::Format(500, first, second));
                show(mCoolTimeNode, true);
            } else {
                show(mCoolTimeNode, false);
                // The wait is over, and the row itself is changed, so that onRefreshSend below no
                // longer hides the button.
                row.state = sWeekRank::kSendable;
            }
        } else {
            show(mCoolTimeNode, false);
        }
    }
    // The celebrity row shows a cover picture instead of a rank. This has to follow the rank and
    // reward code above, which would otherwise show those parts again.
    if (row.state == sWeekRank::kCeleb) {
        show(mCover, true);
        show(mRank, false);
        show(mRankUnder, false);
        show(mRankRewardInfo, false);
        setEnabled(mBg, false);
        if (cProfileImageStore::has(row.coverFile)) {
            updateCover(cProfileImageStore::getFullPath(row.coverFile));
        } else {
            showFrame(mCover, "none.png");
            // The flag tells the two pictures of a row apart: true asks for the cover, false in
            // drawProfileFromFile for the profile picture. Until the download is there, the
            // placeholder frame stays.
            if (m_table) m_table->downloadImage(m_index, true);
        }
    } else {
        show(mCover, false);
        show(mRank, true);
        show(mRankUnder, true);
        setEnabled(mBg, true);
    }
    if (local) {
        onRefreshMy();
        onRefreshNickname(true);
    } else {
        onRefreshSend();
        onRefreshNickname(false);
    }
}

// Expects m_row to be set, as onRefresh does before drawing. The steps go from general to special,
// and later ones override the button set up by earlier ones.
void cWeekRankCell::onRefreshSend() {
    if (!g_Config.IsAbleWeekRankBtn() || !mLife) return;
    const sWeekRank& row = *m_row;
    setButtonFrames(mLife, "lb_exchange_btn01.png", "lb_exchange_btn01.png", "lb_exchange_btn02.png");
    if (row.blockLife) {
        mLife->setEnabled(false);
        show(mStatus, true);
        showFrame(mStatus, "lb_send_not.png");
    } else {
        // The same button may still carry this action from an earlier refresh, or onRequestScore
        // from an every-ranking row. Without clearing the targets, one tap could run several
        // actions.
        mLife->removeAllTargets();
        mLife->addTargetWithActionForControlEvents(this, cccontrol_selector(cWeekRankCell::onSend),
                                                    eng::kControlEventTouchUpInside);
        mLife->setEnabled(true);
        show(mStatus, false);
    }
    // Comes after the branch above because that one enables the button again for a friend who
    // accepts lives.
    if (row.state == sWeekRank::kCoolTime) {
        mLife->setEnabled(false);
        mLife->setVisible(false);
    }
    // A sleeping friend who has not been woken yet gets the coin picture on the button; the action
    // stays onSend, which chooses the wake-up question by the same two fields.
    if (row.sleeper && !row.wakeupSended)
        setButtonFrames(mLife, "lb_200coin.png", "lb_200coin.png", "lb_exchange_btn02.png");
}

// The player cannot send a life to himself, so the send button and its status give way to the
// character button.
void cWeekRankCell::onRefreshMy() {
    show(mLife, false);
    show(mStatus, false);
    show(mCharacter, true);
}

// Both labels hold the same name, and exactly one of them is visible; the selected one marks the
// player's own row.
void cWeekRankCell::onRefreshNickname(bool mine) {
    show(mNick, !mine);
    show(mNickSelected, mine);
}

void cWeekRankCell::refreshEveryRank() {
    sWeekRank& row = *m_row;
    show(mFriendRankNode, false);
    show(mEveryRankNode, true);
    const std::string rankText = cEveryRanking::getRankText(row.rank, false);
    const std::string scoreText = cStringUtil::getStringFromUInt(row.score);
    if (mNick) mNick->setString(row.nickname, 1);
    if (mNickSelected) mNickSelected->setString(row.nickname, 1);
    // The casts give the list a single element type; the members have different node classes, from
    // which the type could not be deduced.
    for (eng::Node* node : {static_cast<eng::Node*>(mCoolTimeNode), static_cast<eng::Node*>(mStatus),
                            static_cast<eng::Node*>(mText), static_cast<eng::Node*>(m100Coin),
                            static_cast<eng::Node*>(mRankRewardInfo)})
        show(node, false);
    if (mScore) mScore->setString(scoreText);
    if (mScoreUnder) mScoreUnder->setString(scoreText);
    const bool local = isLocalUser(row.userId);
    show(mBg, local);
    drawProfileFromFile();
    if (mIcon)
        if (eng::SpriteFrame* icon = g_itemdata.getCharacterIcon(row.character, local)) mIcon->setDisplayFrame(icon);
    if (mIconpet && row.pet != 0) cPetData::setUIPetMinipc(row.pet, mIconpet);
    if (local) {
        onRefreshMy();
        onRefreshNickname(true);
        runSequence("Default Timeline ani");
        show(mMyNode, true);
        show(mOthersNode, false);
        const std::string percent = cLocaleFormat::percent(row.percentage, 1);
        if (mMyRank) mMyRank->setString(rankText);
        if (mMyPercent) mMyPercent->setString(percent);
        show(mMyRank, true);
        show(mMyPercent, true);
        show(mCalcNode, false);
        // The own row shows the live score, which can be ahead of the one the ranking was made
        // with. With 1000 in the row and 1200 live, 1200 is drawn, and since rank and percentage
        // belong to the 1000, mCalcNode is shown in their place.
        const uint32_t current = g_Kakao.getLocalUser().score;
        const std::string currentText = cStringUtil::getStringFromUInt(current);
        if (mScore) mScore->setString(currentText);
        if (mScoreUnder) mScoreUnder->setString(currentText);
        if (row.score != current) {
            show(mMyRank, false);
            show(mMyPercent, false);
            show(mCalcNode, true);
        }
        show(mLife, false);
    } else {
        // The life button serves as an info button in this ranking, so it is made visible again at
        // the end of the branch, after its frames and target have been exchanged.
        onRefreshLifeToInfo();
        onRefreshNickname(false);
        runSequence("Default Timeline");
        show(mMyNode, false);
        show(mOthersNode, true);
        if (mOthersRank) mOthersRank->setString(rankText);
        show(mLife, true);
    }
}

void cWeekRankCell::onRefreshLifeToInfo() {
    if (!mLife) return;
    setButtonFrames(mLife, "lb_info_btn.png", "lb_info_btn.png", "lb_info_btn.png");
    // A cell that drew a friend row before still has onSend on this button; unless it is removed,
    // a tap for information would also open the question about sending a life.
    mLife->removeAllTargets();
    mLife->addTargetWithActionForControlEvents(this, cccontrol_selector(cWeekRankCell::onRequestScore),
                                                eng::kControlEventTouchUpInside);
    mLife->setEnabled(true);
}

// --- pictures ---

void cWeekRankCell::takeBaseScale() {
    // Must run before updateProfileScale is applied to the sprite, while it still has the scale
    // from the layout. Later calls keep the first value, so repeated refreshes do not build on an
    // already adjusted scale. The exact comparison with 0 is fine because 0 is the initial value,
    // not a computed one.
    if (s_baseScale == 0.0f && mProfile) s_baseScale = mProfile->getScale();
}

void cWeekRankCell::drawProfileFromFile() {
    if (!mProfile) return;
    takeBaseScale();
    // The result is null for a row without a profile picture, for a missing file and for a file
    // that was no picture and has been removed. All three show the placeholder and pass the index
    // to the table's download.
    eng::Texture2D* texture = m_row->isProfile() ? cProfileImageStore::load(m_row->imageFile) : nullptr;
    if (texture) {
        showTexture(mProfile, texture);
    } else {
        showFrame(mProfile, "none.png");
        if (m_table) m_table->downloadImage(m_index, false);
    }
    // Applied after the picture has been set, for the placeholder too, so the scale is worked out
    // for what the sprite now shows.
    updateProfileScale(mProfile, s_baseScale);
}

void cWeekRankCell::updateProfile(const std::string& path) {
    if (!mProfile) return;
    takeBaseScale();
    // An empty path means there is no picture and only brings up the placeholder. A file that does
    // not load is removed, so that the store no longer finds it and a later drawing can ask for it
    // again.
    eng::Texture2D* texture = path.empty() ? nullptr : eng::TextureCache::getInstance()->addImage(path);
    if (texture) {
        showTexture(mProfile, texture);
    } else {
        if (!path.empty()) cFileUtil::remove(path);
        showFrame(mProfile, "none.png");
    }
    updateProfileScale(mProfile, s_baseScale);
}

void cWeekRankCell::updateCover(const std::string& path) {
    // Nothing changes for an empty path, so a caller may pass the result of getFullPath for a row
    // without a cover name.
    if (!mCover || path.empty()) return;
    if (eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path)) showTexture(mCover, texture);
    else cFileUtil::remove(path);
}

// --- actions ---

void cWeekRankCell::onGift(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* root = getRootNode();
    // A row without a user id has nobody to receive the gift. The gift layer may also decline to
    // open, and then nothing is added.
    if (!m_row || !root || m_row->userId.empty()) return;
    if (cGiftLayer* gift = cGiftLayer::show(root, m_row->userId)) root->addChild(gift);
}

// Only asks; a request leaves when the player confirms. The celebrity has its own event request, a
// sleeper not yet woken gets the wake-up question, and everyone else the ordinary one. For users
// who block messages the two-text popup is used instead, and the confirmation then sends without
// the wake-up mark.
void cWeekRankCell::onSend(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!m_row) return;
    eng::Node* root = getRootNode();
    if (!root) return;
    const sWeekRank& row = *m_row;
    if (row.state == sWeekRank::kCeleb) {
        cPopupOkCancel::show(root, this, callfunc_selector(cWeekRankCell::onEventSendOk), nullptr, nullptr,
                             VUMPString::Format(256, row.nickname));
        return;
    }
    const std::string name = g_Kakao.getReduceName(row.userId);
    const eng::Color3B blue(0, 0, 255);
    if (row.sleeper) {
        if (row.wakeupSended)
            cPopupOkCancel::show(root, this, callfunc_selector(cWeekRankCell::onSendOk), nullptr, nullptr,
                                 VUMPString::Format(229, name));
        else if (!row.blockMessage)
            cPopupOkCancel::show(root, this, callfunc_selector(cWeekRankCell::onSendOkWakeup), nullptr, nullptr,
                                 VUMPString::Format(219, name));
        else
            cPopupOkCancel2::show(root, this, callfunc_selector(cWeekRankCell::onSendOkWakeNoMessage),
                                  VUMPString::Format(172, name), VUMPString::Get(224), blue);
    } else if (!row.blockMessage) {
        cPopupOkCancel::show(root, this, callfunc_selector(cWeekRankCell::onSendOk), nullptr, nullptr,
                             VUMPString::Format(158, name));
    } else {
        cPopupOkCancel2::show(root, this, callfunc_selector(cWeekRankCell::onSendOk), VUMPString::Format(172, name),
                              VUMPString::Get(171), blue);
    }
}

// The popup callbacks take no argument, so the choice of handler carries whether the life is also
// a wake-up. A sleeper who blocks messages gets a plain life.
void cWeekRankCell::onSendOk() { sendLife(false); }
void cWeekRankCell::onSendOkWakeup() { sendLife(true); }
void cWeekRankCell::onSendOkWakeNoMessage() { sendLife(false); }

void cWeekRankCell::sendLife(bool wakeup) {
    if (!m_row) return;
    // The user id given here comes back as the response's tag, and onSendLife finds friend and row
    // by it.
    cRequest request("message", m_row->userId);
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.put("to", m_row->userId);
    request.put("key", "sendlife");
    request.put("value", 1);
    // The key is sent only for a wake-up and is left out otherwise.
    if (wakeup) request.put("wakeup", 1);
    request.send(this, callfuncND_selector(cWeekRankCell::onSendLife), true, getRootNode());
}

void cWeekRankCell::onSendLife(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    const std::string userId = response.getTag();
    int index = -1;
    // The row may be null when the list was replaced while the request was under way. The friend's
    // data is still updated then; the uses of the row below are guarded.
    sWeekRank* row = findRow(userId, index);
    eng::Node* root = getRootNode();
    if (result != 0) {
        // These two results mark the friend as blocked and redraw the row at once. Result 6 brings
        // its own text from the server; the others use a fixed text with the nickname, which is
        // empty if the row has gone.
        if (result == 3 || result == 6) {
            if (sAppFriend* player = g_Kakao.getAppFriend(userId)) {
                player->blockSave = true;
                refreshRowOf(userId);
            }
        }
        const std::string nickname = row ? row->nickname : std::string();
        const std::string text = result == 6 ? response.getError() : VUMPString::Format(17, nickname);
        if (root)
            if (cHintLayer* hint = cHintLayer::show(root, text, 1)) hint->setResponseResult(result);
        return;
    }
    const Json::Value& detail = response.getValue();
    // Done before the friend is looked up and before the block flags are read below, so the
    // decisions rest on what the server has just said.
    g_Kakao.updateBlock(userId, detail);
    sAppFriend* player = g_Kakao.getAppFriend(userId);
    if (!player) return;
    int bonus = 0;
    if (const Json::Value* event = object(detail, "wakeup-event")) {
        bonus = static_cast<int>(U(*event, "addcoin"));
        g_Account.takeCoin(*event);
        postChangeCash();
    }
    // The newer wake-up reward replaces the bonus of the event above instead of adding to it;
    // without a "new-wakeup" part the bonus becomes 0.
    if (g_Account.isNewWakeup()) bonus = checkNewWakeup(detail);
    player->lifeSentTime = nowSeconds();
    // Worked out before wakeupSended is set, since it depends on that flag still being false.
    const bool wakesUp = row && row->sleeper && !row->wakeupSended && !row->blockMessage;
    if (wakesUp) {
        // Row and friend are both marked, because the next refresh updates the row from the
        // friend. The coins for an ordinary life are looked for only when this was not a wake-up.
        row->wakeupSended = true;
        player->wakeupSended = true;
    } else if (jr::has(detail, "lifesend_addCoin")) {
        g_Account.takeCoin(detail, "lifesend_coin", true);
        postChangeCash();
    }
    const std::string name = g_Kakao.getReduceName(userId);
    if (root) cHintLayer::show(root, bonus != 0 ? VUMPString::Format(220, name, bonus) : VUMPString::Format(16, name), 1);
    // The row's flag decides while the row exists, otherwise the friend's own. A user who blocks
    // messages still gets the life, but no message popup is opened.
    const bool acceptsMessages = row ? !row->blockMessage : !player->isblockmessage();
    if (acceptsMessages) {
        const bool wakeupTime = g_Account.isNewWakeup() || g_Account.GetWakeup2Time();
        std::string text;
        if (bonus != 0) text = VUMPString::Get(wakeupTime ? 462 : 221);
        else if (wakeupTime) text = VUMPString::Get(467);
        else text = VUMPString::Format(7, g_Kakao.getLocalUser().nickname);
        g_Kakao.messageCurPopup(userId, text, VUMPString::Get(393), this, nullptr);
    }
    g_Account.setDailyPoint(detail);
    // Comes after all changes to the friend, so that the redraw picks up the new send time and
    // flags.
    refreshRowOf(userId);
    // The cast gives null for a null root as well, so the roulette part is skipped without a main
    // menu. Hint and popup are stored first and shown together with the offer.
    if (auto* menu = dynamic_cast<cMainmenuLayer*>(root)) {
        const cRouletteGacha::sProgress gacha = g_rouletteGacha.ReadProgress(detail);
        if (!gacha.hint.empty()) menu->storeHint(cHintLayer::get(menu, gacha.hint));
        if (gacha.offer) {
            if (cHiddenGameEntryPopup* popup = cHiddenGameEntryPopup::show(menu, "")) menu->storePopup(popup);
            menu->showStorePopup();
        }
    }
}

// Returns the coins for the wake-up itself, which the caller shows as its bonus, and 0 when the
// reply has no such part. The rewards for reaching a count are separate and get popups of their
// own.
int cWeekRankCell::checkNewWakeup(const Json::Value& detail) {
    const Json::Value* n = object(detail, "new-wakeup");
    if (!n) return 0;
    const int result = I(*n, "wakeup-addcoin", 0);
    g_Account.onReciveByMessage(detail);
    // Every one of these is shown; out of range they read 0 (no popup, no count).
    const int count = IIn(*n, "count", 0, INT_MAX, 0);
    const int bonus = IIn(*n, "wakeup-bonus-addcoin", 0, INT_MAX, 0);
    const int cash = IIn(*n, "addcash", 0, INT_MAX, 0);
    const int lives = IIn(*n, "addlife", 0, INT_MAX, 0);
    const int character = I(*n, "newchar", 0);
    const int pet = I(*n, "newpet", 0);
    g_Account.GetMission().wakeupCount = count;
    eng::Node* root = getRootNode();
    if (root) {
        // The rewards are independent of each other: one reply can carry several, and each that is
        // not 0 opens its own popup with the count.
        if (bonus != 0) cPopupOk::show(root, VUMPString::Format(463, count, bonus));
        if (cash != 0) cPopupOk::show(root, VUMPString::Format(464, count, cash));
        if (lives != 0) cPopupOk::show(root, VUMPString::Format(465, count, lives));
        if (character != 0) {
            g_Account.addCharacter(static_cast<uint32_t>(character));
            cPopupOk::show(root, VUMPString::Format(466, count, g_itemdata.getName(static_cast<uint32_t>(character))));
        }
        if (pet != 0) {
            const int serial = I(*n, "pet-serial", 0);
            g_Account.addPet(static_cast<uint32_t>(serial), cAccount::sPet(pet, 0, 0, 0));
            const char* petName = g_petdata.getPetName(pet);
            // A pet code without a name gives a null pointer, which std::string must not be built
            // from, so an empty name is used.
            cPopupOk::show(root, VUMPString::Format(588, count, std::string(petName ? petName : "")));
        }
    }
    postChangeCash();
    return result;
}

// This request has no user id as its tag; onEventSend finds the celebrity row by its state
// instead.
void cWeekRankCell::onEventSendOk() {
    cRequest request("event");
    request.put("type", "celeb");
    request.send(this, callfuncND_selector(cWeekRankCell::onEventSend), true, this);
}

void cWeekRankCell::onEventSend(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    eng::Node* root = getRootNode();
    if (result != 0) {
        replyFailed(result, response.getError(), root);
        return;
    }
    const Json::Value& detail = response.getValue();
    // The celebrity row is the one row in state 5, wherever the list stands now.
    sWeekRank* row = nullptr;
    int index = -1;
    // The table is tested in the loop condition, so without one the search ends at once with no
    // row, and the steps below that need a row are skipped.
    for (int i = 0; m_table && i < m_table->getRankListSize(); ++i)
        if (m_table->getRow(i)->state == sWeekRank::kCeleb) {
            row = m_table->getRow(i);
            index = i;
            break;
        }
    const std::string nickname = row ? row->nickname : std::string();
    const std::string text = VUMPString::Format(258, nickname, IIn(detail, "addcoin", 0, INT_MAX, 0));
    g_Account.setInvietEvent(detail);
    if (root) cHintLayer::show(root, text, 1);
    postChangeCash();
    // Blocks the send button of this row from now on, and the event friend is marked as well. The
    // redraw passes row and index directly, which draws the row as changed here without updating
    // it from the player data first.
    if (row) row->blockLife = true;
    if (sEventFriend* event = g_Kakao.getEventFriend()) event->lifeSent = true;
    if (row && m_table)
        if (cWeekRankCell* node = m_table->getNode(index)) node->onRefresh(row, index);
}

void cWeekRankCell::onRequestScore(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!m_row) return;
    // A copy is kept because the popup opens only when the reply arrives, and by then this cell
    // may show another user. A further tap replaces the copy.
    m_scoreRow = std::make_shared<sWeekRank>(*m_row);
    cRequest request("friendinfo", m_row->userId);
    request.put("fusn", m_row->userId);
    request.send(this, callfuncND_selector(cWeekRankCell::onRequestScoreN), true, getCurrentMainLayer());
}

void cWeekRankCell::onRequestScoreN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // Fetched again here, since the screen can have changed since the request was sent. Without a
    // main layer or a kept row, no popup is made.
    eng::Node* main = getCurrentMainLayer();
    if (cERScoreLayer* popup = main && m_scoreRow ? cERScoreLayer::show(main, *m_scoreRow, response.getValue()) : nullptr)
        main->addChild(popup);
}

// Target and handler come from the caller, so other screens can collect the coins too and pass the
// reply to applyPetCoins. False means that the current pet's coins are not at their maximum and
// nothing was sent, so no reply will come.
bool cWeekRankCell::requestPetCoins(eng::Node* target, eng::SEL_CallFuncND reply, eng::Node* overlayParent) {
    const uint32_t serial = g_Account.getCurrentPetSerial();
    if (!g_petdata.IsCoinMax(serial)) return false;
    cRequest request("pet/getcoin");
    request.put("serial", static_cast<int>(serial));
    request.send(target, reply, true, overlayParent);
    return true;
}

// The second half of requestPetCoins, to be called from its reply handler. A failure is shown on
// toastParent and gives false; success is shown on the current main layer.
bool cWeekRankCell::applyPetCoins(void* data, eng::Node* toastParent) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        replyFailed(result, response.getError(), toastParent);
        return false;
    }
    const Json::Value& detail = response.getValue();
    g_Account.onPet_GetCoin(detail);
    postChangeCash();
    const int added = IIn(detail, "addcoin", 0, INT_MAX, 0);
    // The coins are already booked at this point. A serial that matches no pet only leaves out the
    // popup, and the result is still true.
    if (const cAccount::sPet* pet = g_Account.getPet(U(detail, "serial"))) {
        const char* petName = g_petdata.getPetName(pet->itemCode);
        if (eng::Node* main = getCurrentMainLayer())
            cPopupOk::show(main, VUMPString::FormatPet(7, std::string(petName ? petName : ""), added));
    }
    return true;
}

void cWeekRankCell::onGetCoin(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    requestPetCoins(this, callfuncND_selector(cWeekRankCell::onGetCoinN), getRootNode());
}

void cWeekRankCell::onGetCoinN(eng::Node*, void* data) { applyPetCoins(data, getRootNode()); }

void cWeekRankCell::onRankRewardInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!g_MainmenuLayer) return;
    if (cRankRewardInfoLayer* info = cRankRewardInfoLayer::show(g_MainmenuLayer)) g_MainmenuLayer->addChild(info);
}

void cWeekRankCell::onMyInfo(eng::Ref*, unsigned int) {
    // The row's control leads to the main menu's own action: the profile of the player.
    if (g_MainmenuLayer) g_MainmenuLayer->onMyInfo(nullptr);
}

void cWeekRankCell::onCharacter(eng::Ref*, unsigned int) {
    if (!g_MainmenuLayer) return;
    if (cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(g_MainmenuLayer, false)) g_MainmenuLayer->addChild(popup);
}

// Gives layout controls that need no action of their own a handler to resolve to.
void cWeekRankCell::onNothing(eng::Ref*, unsigned int) {}

eng::SEL_MenuHandler cWeekRankCell::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

// The strings are the selector names written in the layout and must be spelt exactly as there.
// "onLife" leads to nothing because the life button gets its action in onRefreshSend or
// onRefreshLifeToInfo. Null at the end means the name is not known here.
eng::SEL_CCControlHandler cWeekRankCell::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNoting", cWeekRankCell::onNothing);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLife", cWeekRankCell::onNothing);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onProfile", cWeekRankCell::onNothing);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onQuelbo", cWeekRankCell::onNothing);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRankRewardInfo", cWeekRankCell::onRankRewardInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetCoin", cWeekRankCell::onGetCoin);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGift", cWeekRankCell::onGift);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMy", cWeekRankCell::onMyInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharacter", cWeekRankCell::onCharacter);
    return nullptr;
}

// Called by the layout reader for each named node. A matching line checks the type, retains the
// node and returns true; the destructor releases it. A name missing from the layout leaves its
// member null, which is why the drawing code tests them.
bool cWeekRankCell::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBg", eng::Node*, mBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mIcon", eng::Sprite*, mIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mIconpet", eng::Sprite*, mIconpet);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNick", eng::LabelTTF*, mNick);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNickSelected", eng::LabelTTF*, mNickSelected);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mProfile", eng::Sprite*, mProfile);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCover", eng::Sprite*, mCover);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRank", eng::LabelBMFont*, mRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRankUnder", eng::LabelBMFont*, mRankUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mScore", eng::LabelBMFont*, mScore);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mScoreUnder", eng::LabelBMFont*, mScoreUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mScoreOld", eng::LabelBMFont*, mScoreOld);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mScoreUnderOld", eng::LabelBMFont*, mScoreUnderOld);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLife", eng::ControlButton*, mLife);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGiftBtn", eng::ControlButton*, mGiftBtn);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoolTimeNode", eng::Node*, mCoolTimeNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoolTime", eng::LabelTTF*, mCoolTime);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mStatus", eng::Sprite*, mStatus);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m100Coin", eng::Sprite*, m100Coin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRankRewardInfo", eng::ControlButton*, mRankRewardInfo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGetCoin", eng::ControlButton*, mGetCoin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRootDefault", eng::Node*, mRootDefault);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mQuelbo", eng::Node*, mQuelbo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFriendRankNode", eng::Node*, mFriendRankNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryRankNode", eng::Node*, mEveryRankNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMyNode", eng::Node*, mMyNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOthersNode", eng::Node*, mOthersNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCalcNode", eng::Node*, mCalcNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMyRank", eng::LabelTTF*, mMyRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMyPercent", eng::LabelTTF*, mMyPercent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mOthersRank", eng::LabelTTF*, mOthersRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacter", eng::Node*, mCharacter);
    // Tells the reader that this class has no member of that name.
    return false;
}
