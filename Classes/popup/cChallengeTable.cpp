/*
 * Turns the app friends into sorted rows and feeds them to a table view with two friend slots per
 * cell. create collects the rows, createWith sorts them through initUsers and then builds the
 * view, which asks back through createCellNode, updateCellNode and rowPicture. Slots point
 * straight into m_users, so the vector must not change while slots are showing its rows.
 */
#include "Classes/popup/cChallengeTable.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/popup/cChallengeCell.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstring>

namespace {
// Bytes outside A to Z pass unchanged, so "ANNA" becomes "anna" while multi-byte characters keep
// their case.
std::string folded(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Byte order as unsigned bytes (bytes of multi-byte UTF-8 characters sort after ASCII).
int compareBytes(const std::string& a, const std::string& b) {
    // The common length is compared first and the shorter text wins a tie: "ann" comes before
    // "anna", and an empty name before both.
    const size_t n = std::min(a.size(), b.size());
    const int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
} // namespace

bool challengeUserLess(const sChallengeUser& a, const sChallengeUser& b) {
    const int byName = compareBytes(folded(a.nickname), folded(b.nickname));
    if (byName != 0) return byName < 0;
    // Ids are compared as text, not as numbers: for "Bob" with id 17 and "bob" with id 5 the names
    // tie and "17" comes first.
    return compareBytes(a.userId, b.userId) < 0;
}

cChallengeTable* cChallengeTable::create() {
    const std::string& me = g_Kakao.getLocalUser().userId;
    std::vector<sChallengeUser> rows;
    for (const sAppFriend* f : g_Kakao.getAppFriends()) {
        if (!f || f->userId == me) continue;
        sChallengeUser row;
        row.userId = f->userId;
        row.nickname = f->nickname;
        row.pictureFile = f->imageFile;
        row.profileUrl = f->profileImageUrl;
        row.messageBlocked = f->isblockmessage();
        rows.push_back(row);
    }
    return createWith(rows);
}

cChallengeTable* cChallengeTable::createWith(const std::vector<sChallengeUser>& rows) {
    if (rows.empty()) return nullptr;
    auto* table = new cChallengeTable();
    if (!table->init()) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    // The rows must be in place before buildTable, since rowCount and the cell methods read
    // m_users.
    table->initUsers(rows);
    if (eng::TableView* view = table->buildTable(table)) view->setVisible(true);
    return table;
}

void cChallengeTable::initUsers(const std::vector<sChallengeUser>& rows) {
    m_users = rows;
    std::sort(m_users.begin(), m_users.end(), challengeUserLess);
}

eng::Point cChallengeTable::rowNodePosition(int slot) const {
    // With a width of 400 the slots are centred at x 100 and 300; the height 75 is halved as an
    // integer, giving y 37.
    const int width = static_cast<int>(getCellWidth());
    const int x = slot == 0 ? width / 4 : width * 3 / 4;
    return eng::Point(static_cast<float>(x), static_cast<float>(getCellHeight() / 2));
}

bool cChallengeTable::rowPicture(int index, std::string& url, std::string& file) const {
    // On false, url and file are left as the caller passed them.
    if (index < 0 || static_cast<size_t>(index) >= m_users.size()) return false;
    url = m_users[static_cast<size_t>(index)].profileUrl;
    file = m_users[static_cast<size_t>(index)].pictureFile;
    return true;
}

eng::Node* cChallengeTable::createCellNode() {
    eng::Node* root = g_CCBIDataManager.load(kRowLayout, this, nullptr, "cChallengeCell",
                                             cChallengeCellBuilderLoader::loader());
    auto* node = dynamic_cast<cChallengeCell*>(root);
    if (!node) {
        eng::log("[W] cChallengeTable - %s does not give a friend slot", kRowLayout);
        return nullptr;
    }
    node->checkMembers();
    node->setTable(this);
    return node;
}

void cChallengeTable::updateCellNode(int index, eng::Node* rowNode) {
    auto* slot = dynamic_cast<cChallengeCell*>(rowNode);
    if (!slot) return;
    // The right slot of the last row stays empty with an odd number of friends.
    const bool shown = index >= 0 && static_cast<size_t>(index) < m_users.size();
    // Five friends fill indexes 0 to 4, so index 5, the right half of the third cell, is hidden. A
    // reused slot is made visible again here when it gets a real row.
    slot->setVisible(shown);
    if (!shown) return;
    slot->onRefresh(&m_users[static_cast<size_t>(index)], index);
    updatePicture(index, slot);
}

eng::Node* cChallengeTable::rowNodeOf(int row) const {
    eng::TableView* view = getTable();
    if (!view || row < 0) return nullptr;
    // Row 5 is the child with tag 1 in cell 2. The view gives no cell for a row that is scrolled
    // out of sight, hence the null result.
    eng::TableViewCell* cell = view->cellAtIndex(static_cast<unsigned int>(row / 2));
    return cell ? cell->getChildByTag(row % 2) : nullptr;
}
