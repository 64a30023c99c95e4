#include "Classes/popup/cChampionHallofFameLayer.h"

#include "Classes/core/cKakao.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

using namespace acctjson;

std::vector<cChampionHallofFameLayer::sHallofFame> cChampionHallofFameLayer::s_rankList;

namespace {
const char* const kSource = "Classes/popup/cChampionHallofFameLayer";
const int kMemberLine = 114;
const int kTagFirstCount = 2006;
const char* const kKinds[] = {"m1", "m2", "m3", "m4", "m5"};
float s_pictureScale = 0.0f;

bool idText(const Json::Value& e, const char* key, std::string& out) {
    if (getS(e, key, out)) return true;
    uint32_t n;
    if (getU(e, key, n)) {
        out = std::to_string(n);
        return true;
    }
    return false;
}

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
} // namespace

bool cChampionHallofFameLayer::before(const sHallofFame& a, const sHallofFame& b) {
    for (int k = 0; k < 5; ++k)
        if (a.medals[k] != b.medals[k]) return a.medals[k] > b.medals[k];
    const int names = lowered(a.name).compare(lowered(b.name));
    if (names != 0) return names < 0;
    return a.userId.compare(b.userId) < 0;
}

void cChampionHallofFameLayer::setHallofFameList(const std::vector<sHallofFame>& list) {
    std::vector<sHallofFame> copy = list;
    std::stable_sort(copy.begin(), copy.end(), before);
    for (size_t i = 0; i < copy.size(); ++i) copy[i].rank = static_cast<int>(i) + 1;
    s_rankList = std::move(copy);
}

cChampionHallofFameLayer* cChampionHallofFameLayer::show(eng::Node* owner, const Json::Value& detail) {
    s_rankList.clear();
    const accountlinks::LocalUser me = accountlinks::localUser();
    if (const Json::Value* ranking = array(detail, "ranking")) {
        for (const Json::Value& e : *ranking) {
            sHallofFame h;
            if (!idText(e, "userid", h.userId)) idText(e, "usn", h.userId);
            for (int k = 0; k < 5; ++k) h.medals[k] = I(e, kKinds[k]);
            accountlinks::AppFriend f;
            if (accountlinks::appFriend(h.userId, f)) {
                h.name = f.nickname;
                h.pictureUrl = f.profileImageUrl;
                h.pictureFile = f.imageFile;
            } else if (!h.userId.empty() && h.userId == me.userId) {
                h.name = me.nickname;
                h.pictureUrl = me.profileImageUrl;
                h.pictureFile = me.imageFile;
            } else {
                continue;
            }
            s_rankList.push_back(h);
        }
    }
    return show(owner);
}

cChampionHallofFameLayer* cChampionHallofFameLayer::show(eng::Node* owner) {
    if (s_rankList.empty()) return nullptr;
    setHallofFameList(s_rankList);
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionHallofFameLayer*>(
        readLayout(kLayout, owner, "cChampionHallofFameLayer", cChampionHallofFameLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cChampionHallofFameLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cChampionHallofFameLayer::cChampionHallofFameLayer() : cChampionTableLayer(kSource, kMemberLine) {}

cChampionHallofFameLayer* cChampionHallofFameLayer::create() {
    auto* p = new cChampionHallofFameLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cChampionHallofFameLayerLoader* cChampionHallofFameLayerLoader::loader() {
    auto* l = new cChampionHallofFameLayerLoader();
    l->autorelease();
    return l;
}

bool cChampionHallofFameLayer::init() { return cPopupLayer::init(); }

int cChampionHallofFameLayer::get(const std::string& userId) const {
    for (size_t i = 0; i < s_rankList.size(); ++i)
        if (s_rankList[i].userId == userId) return static_cast<int>(i);
    return -1;
}

int cChampionHallofFameLayer::focusOffset(int row, int rows) {
    const int view = static_cast<int>(kTableHeight);
    const int top = view - kCellHeight * rows;
    if (row < 0) return std::min(top, 0);
    const int wanted = view - kCellHeight * (rows - row) - kFocusBelowTop;
    return std::min(std::max(top, wanted), 0);
}

void cChampionHallofFameLayer::setFocus(int row) {
    if (!m_table) return;
    m_table->setContentOffset(eng::Point(0, static_cast<float>(focusOffset(row, rowCount()))), false);
}

void cChampionHallofFameLayer::myFocus() {
    if (kCellHeight * rowCount() > static_cast<int>(kTableHeight)) setFocus(get(g_Kakao.getLocalUser().userId));
}

cChampionTableLayer::Picture cChampionHallofFameLayer::pictureOf(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    const sHallofFame& h = s_rankList[static_cast<size_t>(row)];
    return {h.pictureFile, h.pictureUrl};
}

void cChampionHallofFameLayer::updateCellNode(int row, eng::Node* node) {
    if (!node || row < 0 || row >= rowCount()) return;
    const sHallofFame& h = s_rankList[static_cast<size_t>(row)];
    fillCommon(node, row, h.userId, h.name, h.rank, {h.pictureFile, h.pictureUrl}, s_pictureScale);
    char text[16];
    for (int k = 0; k < 5; ++k)
        if (auto* label = dynamic_cast<eng::LabelTTF*>(node->findDescendantByTag(kTagFirstCount + k))) {
            std::snprintf(text, sizeof text, "%d", h.medals[k]);
            label->setString(text);
        }
}
