#pragma once
// The friends a player may challenge: every app friend but the player, sorted by nickname
// (ASCII folded to lower case, then byte by byte; ties by the smaller user id), two friends side
// by side in each table row. Built once when the friend list opens; it does not follow later
// changes of the friend list. Pictures come from the shared profile picture store.
#include "Classes/popup/cFriendTable.h"

#include "engine/node/Node.h"

#include <string>
#include <vector>

struct sChallengeUser {
    std::string userId;   // sent as "fusn"
    std::string nickname;
    std::string pictureFile;
    std::string profileUrl;
    bool messageBlocked = false;

    bool isProfileImage() const { return !pictureFile.empty(); }
    bool ismessageblock() const { return messageBlocked; }
};

// The order of the rows: the folded nicknames compared as unsigned bytes, then the user ids.
bool challengeUserLess(const sChallengeUser& a, const sChallengeUser& b);

class cChallengeTable : public eng::Node, public cFriendTable {
public:
    static constexpr const char* kRowLayout = "lb_ccb/togethercell.ccbi";

    // The table of the app friends but the player; null when there is nobody to list.
    static cChallengeTable* create();
    // The table of these rows (sorted); null for none.
    static cChallengeTable* createWith(const std::vector<sChallengeUser>& rows);

    // Replaces the rows by a sorted copy.
    void initUsers(const std::vector<sChallengeUser>& rows);
    const std::vector<sChallengeUser>& getUsers() const { return m_users; }
    // The row node that shows row r now (child r % 2 of the cell at r / 2), or null.
    eng::Node* rowNodeOf(int row) const;

    int getCellHeight() const override { return 75; }
    int getTableHeight() const override { return 334; }
    int getTableY() const override { return 271; }
    float getCellWidth() const override { return 400; }
    float getTableX() const override { return 40; }
    int rowsPerCell() const override { return 2; }
    eng::Point rowNodePosition(int slot) const override;

    unsigned int rowCount() const override { return static_cast<unsigned int>(m_users.size()); }
    bool rowPicture(int index, std::string& url, std::string& file) const override;
    eng::Node* createCellNode() override;
    void updateCellNode(int index, eng::Node* rowNode) override;

    const char* getClassName() const override { return "cChallengeTable"; }

private:
    std::vector<sChallengeUser> m_users;
};
