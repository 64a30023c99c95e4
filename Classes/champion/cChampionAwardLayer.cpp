/*
 * Lists the results of an earlier tour for the player and their app friends, with score, character
 * and medal. setData() builds the static s_rankList from the reply, and show() sorts it and reads
 * the layout, so setData() or setAwardList() has to come first. The row methods then look entries
 * up by index in that same list rather than in a copy held by the popup. Replacing the list while
 * a popup is open therefore changes what its rows show.
 */
#include "Classes/champion/cChampionAwardLayer.h"

#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cItemData.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

using namespace acctjson;

// Belongs to the class and not to one popup, so it outlasts each popup until the next setData() or
// setAwardList() replaces it.
std::vector<cChampionAwardLayer::sTourAward> cChampionAwardLayer::s_rankList;

namespace {
const char* const kSource = "Classes/popup/cChampionAwardLayer";
const int kMemberLine = 77;
const int kTagScore = 2006;
const int kTagScoreUnder = 2007;
const int kTagCharacter = 2008;
const int kTagBadge = 2009;
float s_pictureScale = 0.0f;

// A user id given as text or as a number.
bool idText(const Json::Value& e, const char* key, std::string& out) {
    if (getS(e, key, out)) return true;
    uint32_t n;
    // A numeric id is turned into its decimal text, 4711 into "4711", so it can be compared with
    // the ids of friends and player, which are strings.
    if (getU(e, key, n)) {
        out = std::to_string(n);
        return true;
    }
    return false;
}
} // namespace

void cChampionAwardLayer::setData(const Json::Value& earlierTour) {
    // Cleared before the reply is looked at: one without a "ranking" array leaves the list empty,
    // and show() then returns null instead of old results.
    s_rankList.clear();
    const Json::Value* ranking = array(earlierTour, "ranking");
    if (!ranking) return;
    const accountlinks::LocalUser me = accountlinks::localUser();
    for (const Json::Value& e : *ranking) {
        sTourAward a;
        // "usn" is tried only when "userid" is neither text nor a number.
        if (!idText(e, "userid", a.userId)) idText(e, "usn", a.userId);
        a.percentage = I(e, "percentage");
        a.character = I(e, "character");
        a.score = I(e, "score");
        accountlinks::AppFriend f;
        if (accountlinks::appFriend(a.userId, f)) {
            a.name = f.nickname;
            a.pictureUrl = f.profileImageUrl;
            a.pictureFile = f.imageFile;
        } else if (!a.userId.empty() && a.userId == me.userId) {
            // The player is not expected among the friends and is matched by id; the test for an
            // empty id keeps an entry without one from matching a local user without one.
            a.name = me.nickname;
            a.pictureUrl = me.profileImageUrl;
            a.pictureFile = me.imageFile;
        } else {
            // Somebody who is neither friend nor player has no name or picture here and is left
            // out, so the places shown count only the people listed.
            continue;
        }
        s_rankList.push_back(a);
    }
}

void cChampionAwardLayer::setAwardList(const std::vector<sTourAward>& list) {
    // show() passes s_rankList itself, so the argument may be the very list being replaced;
    // working on a copy leaves it untouched until the sort is done.
    std::vector<sTourAward> copy = list;
    // The order is that of sTourAward's own comparison; entries that compare equal keep the order
    // they came in.
    std::stable_sort(copy.begin(), copy.end());
    s_rankList = std::move(copy);
}

const char* cChampionAwardLayer::badgeFrame(int percentage) {
    static const char* const kFrames[] = {"lb_tmedal_6.png", "lb_tmedal_7.png", "lb_tmedal_8.png", "lb_tmedal_9.png",
                                          "lb_tmedal_10.png"};
    const int bracket = cAccount::getMedal(percentage);
    // Brackets 0 to 4 pick the five frames, so 0 gives "lb_tmedal_6.png" and 4 gives
    // "lb_tmedal_10.png". Any other bracket means no medal and gives null.
    return bracket >= 0 && bracket < 5 ? kFrames[bracket] : nullptr;
}

cChampionAwardLayer::cChampionAwardLayer() : cChampionTableLayer(kSource, kMemberLine) {}

cChampionAwardLayer* cChampionAwardLayer::create() {
    auto* p = new cChampionAwardLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cChampionAwardLayerLoader* cChampionAwardLayerLoader::loader() {
    auto* l = new cChampionAwardLayerLoader();
    l->autorelease();
    return l;
}

bool cChampionAwardLayer::init() { return cPopupLayer::init(); }

cChampionAwardLayer* cChampionAwardLayer::show(eng::Node* owner) {
    if (s_rankList.empty()) return nullptr;
    // setData() appends in the order of the reply, so sorting happens here, before any row is
    // read.
    setAwardList(s_rankList);
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionAwardLayer*>(
        readLayout(kLayout, owner, "cChampionAwardLayer", cChampionAwardLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cChampionAwardLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cChampionTableLayer::Picture cChampionAwardLayer::pictureOf(int row) const {
    // A row outside the list gets an empty picture instead of an access past the end of the
    // vector.
    if (row < 0 || row >= rowCount()) return {};
    const sTourAward& a = s_rankList[static_cast<size_t>(row)];
    return {a.pictureFile, a.pictureUrl};
}

void cChampionAwardLayer::updateCellNode(int row, eng::Node* node) {
    if (!node || row < 0 || row >= rowCount()) return;
    const sTourAward& a = s_rankList[static_cast<size_t>(row)];
    // The place shown is the row counted from 1, so row 0 is place 1; it follows from the sort and
    // is not read from the reply.
    fillCommon(node, row, a.userId, a.name, row + 1, {a.pictureFile, a.pictureUrl}, s_pictureScale);
    const std::string score = cStringUtil::getStringFromInt(a.score);
    for (int tag : {kTagScore, kTagScoreUnder})
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(node->findDescendantByTag(tag))) label->setString(score);
    if (auto* icon = dynamic_cast<eng::Sprite*>(node->findDescendantByTag(kTagCharacter)))
        if (eng::SpriteFrame* frame = g_itemdata.getCharacterIcon(a.character, true)) icon->setDisplayFrame(frame);
    if (auto* badge = dynamic_cast<eng::Sprite*>(node->findDescendantByTag(kTagBadge))) {
        const char* frame = badgeFrame(a.percentage);
        eng::SpriteFrame* picture = frame ? eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame) : nullptr;
        if (picture) badge->setDisplayFrame(picture);
        // Set both ways, so a node hidden for an entry without a medal shows its badge again when
        // filled for one that has it.
        badge->setVisible(frame != nullptr);
    }
}
