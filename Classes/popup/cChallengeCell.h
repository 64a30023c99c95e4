#pragma once
// One friend slot of the challenge friend list: the friend's picture, nickname and challenge
// button. The button checks lives (with the partner-game offer while its mission's last stage is
// open) and coins, asks for confirmation (with a warning for a friend who takes no game
// messages) and starts the challenge round with "startgame" naming the friend; the record marks
// the challenge as sent once the server agrees, and the lobby starts the game.
#include "Classes/popup/cChallengeTable.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class ControlButton;
class LabelTTF;
class Sprite;
}
class cRequest;

class cChallengeCell : public eng::Layer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver {
public:
    static constexpr const char* kFootstampLayout = "result_ccb/popup_footstamp.ccbi";
    static constexpr int kBannerId = 3;
    static constexpr int kLivesTab = 2;

    static cChallengeCell* create();
    ~cChallengeCell() override;
    bool init() override;

    void setTable(cChallengeTable* table) { m_table = table; }
    cChallengeTable* getTable() const { return m_table; }
    float getProfileScale() const;
    // Shows the row's friend (the picture is the table's part).
    void onRefresh(sChallengeUser* record, int row);
    const sChallengeUser* getRecord() const { return m_record; }
    int getRow() const { return m_row; }

    void onTogether(eng::Ref* sender, unsigned int event);
    void onChallengeToUser();
    void onChallengeToUserN(eng::Node* node, void* data);
    void onBuyLife();
    void onButtonExternGame();
    void onExternalGameN(eng::Node* node, void* data);

    // The keys of a challenge round's "startgame" for the friend (tests read the order).
    static void putStartKeys(cRequest& request, const std::string& friendId, int game);

    // Raises the layout's assertion box when a member is missing.
    void checkMembers() const;

    eng::LabelTTF* getNickLabel() const { return mNick; }
    eng::Sprite* getPicture() const { return mProfile; }
    eng::ControlButton* getButton() const { return mTogether; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cChallengeCell"; }

private:
    eng::LabelTTF* mNick = nullptr;           // retained
    eng::Sprite* mProfile = nullptr;          // retained; tag 2, the table's picture slot
    eng::ControlButton* mTogether = nullptr;  // retained
    cChallengeTable* m_table = nullptr;       // not owned
    sChallengeUser* m_record = nullptr;       // the table's, not owned
    int m_row = -1;
    // The friend the pending "startgame" names: a recycled slot may show another row by the
    // time the reply lands.
    sChallengeUser m_challenged;
    bool m_partnerInstalled = false;
};

class cChallengeCellBuilderLoader : public eng::CustomLayerLoader<cChallengeCell> {
public:
    static cChallengeCellBuilderLoader* loader();
};
