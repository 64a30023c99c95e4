// The HUD's next friend to beat: name, score, ranks and profile picture, moved up one entry
// each time the player's score passes the goal; the player shows as the leader when nobody
// is left above.
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/layer/cProfileImageStore.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"


namespace {
// The scale the picture sprite had in the layout when the first picture was shown; every HUD
// of the process sizes its pictures from it.
float s_profileBaseScale = 0;

// Zero doubles as the mark for "not taken yet", so only the first sprite with a nonzero scale
// counts. Later calls change nothing, which keeps an already rescaled picture from becoming the
// base.
void takeBaseScale(eng::Sprite* sprite) {
    if (s_profileBaseScale == 0 && sprite) s_profileBaseScale = sprite->getScale();
}
} // namespace

float cGameUILayer::getProfileBaseScale() { return s_profileBaseScale; }
// Back at zero, the next picture shown takes the base from its sprite again.
void cGameUILayer::resetProfileBaseScale() { s_profileBaseScale = 0; }

std::string cGameUILayer::getRankString(unsigned rank) { return cLocaleFormat::rank(rank); }

// A null goal means nobody is left to beat. The entry found is copied into m_goal, and each widget
// is checked on its own because any may be absent.
void cGameUILayer::setNextGoalScore(unsigned score) {
    const sGameRankData* goal = g_GameScoreRank.getNextGoal(score);
    m_hasGoal = goal != nullptr;
    if (goal) {
        m_goal = *goal;
        if (mFriendScore) mFriendScore->setString(cStringUtil::getStringFromUInt(m_goal.score));
        if (mFriendRank) mFriendRank->setString(getRankString(static_cast<unsigned>(m_goal.rank)));
        // The player stands directly below the goal: a friend ranked 3 gives 3 and 4 here.
        if (mMyRank) mMyRank->setString(getRankString(static_cast<unsigned>(m_goal.rank) + 1));
        if (mFriendImage) mFriendImage->setVisible(true);
        const sGameRankProfile& profile = g_GameScoreRank.getNextGoalProfileImage();
        // A missing file name or address settles for the default picture, and a stored file saves
        // the request. Otherwise the former picture stays up while the download runs.
        if (profile.imageFile.empty() || profile.imageUrl.empty()) setDefaultProfilImage();
        else if (cProfileImageStore::has(profile.imageFile)) showProfileFromStore(profile.imageFile);
        else downloadImage(profile.imageUrl, profile.imageFile);
        if (mFriendName) mFriendName->setString(profile.name, 1);
        return;
    }
    // Clears the beaten friend's values, since m_goal would otherwise still hold them.
    m_goal = sGameRankData();
    const sLocalUser& me = g_Kakao.getLocalUser();
    if (mFriendName) mFriendName->setString(me.nickname, 1);
    if (mFriendScore) mFriendScore->setString(cStringUtil::getStringFromUInt(score));
    if (mFriendRank) mFriendRank->setString(getRankString(1));
    if (mMyRank) mMyRank->setString(getRankString(1));
    // The player's own picture comes from the store alone; no download is started for it.
    if (cProfileImageStore::has(me.imageFile)) showProfileFromStore(me.imageFile);
    else setDefaultProfilImage();
}

void cGameUILayer::showProfileFromStore(const std::string& fileName) {
    if (eng::Texture2D* texture = cProfileImageStore::load(fileName)) setTextureProfileImage(texture);
    else setDefaultProfilImage();
}

void cGameUILayer::setTextureProfileImage(eng::Texture2D* texture) {
    if (!mFriendImage) return;
    // Has to come before updateProfileScale changes the sprite's scale.
    takeBaseScale(mFriendImage);
    if (texture) {
        mFriendImage->setVisible(true);
        mFriendImage->setTexture(texture);
        const eng::Size size = texture->getContentSize();
        // The former picture may have had another size, so the rect is set to cover the whole new
        // texture.
        mFriendImage->setTextureRect(eng::Rect(0, 0, size.width, size.height));
    } else {
        mFriendImage->setVisible(false);
    }
    // Scaling from the base, not the sprite's current scale, keeps successive pictures from
    // compounding.
    updateProfileScale(mFriendImage, s_profileBaseScale);
}

// Without the sprite or the frame, whatever is displayed stays unchanged.
void cGameUILayer::setDefaultProfilImage() {
    if (!mFriendImage) return;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName("none.png");
    if (!frame) return;
    takeBaseScale(mFriendImage);
    mFriendImage->setDisplayFrame(frame);
    updateProfileScale(mFriendImage, s_profileBaseScale);
}

void cGameUILayer::downloadImage(const std::string& address, const std::string& fileName) {
    // A refused request brings the default picture at once; an accepted one leaves the choice to
    // onHttpRequestProfileCompleted.
    if (!cProfileImageStore::request(address, fileName, this,
                                     httpresponse_selector(cGameUILayer::onHttpRequestProfileCompleted)))
        setDefaultProfilImage();
}

void cGameUILayer::onHttpRequestProfileCompleted(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    // A reply without a usable texture ends in the default picture, so the previous friend's face
    // does not linger beside the new name.
    if (eng::Texture2D* texture = cProfileImageStore::storeReply(response)) setTextureProfileImage(texture);
    else setDefaultProfilImage();
}
