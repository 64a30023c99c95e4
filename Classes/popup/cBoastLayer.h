#pragma once
// The brag popup: every app friend in a table, two friends to a cell, each with a picture, a
// name and a brag button. A button asks for confirmation and sends a brag to that friend (the
// platform message, then "boast"); the popup stays open for the next one. What is bragged about
// is the kind its opener gives: 1 a round's score (the value), 3 a weekly medal and 4 a
// character level-up (the object text). A friend who blocks game messages, or who has been
// bragged to since the last lobby entry (g_BoastUser), has a disabled button; a failed message
// opens the row again (the friend stays in g_BoastUser).
//
// The popup is a platform observer from entering to leaving the scene, and the message answer
// comes back to it (cBoastFlow). While the platform's message popup is open an overlay (tag
// 99995) covers it.
#include "Classes/core/cKakao.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class ControlButton;
class MenuItemImage;
}

struct sBoastUser {
    std::string userId;
    std::string imageFile;
    std::string profileImageUrl;
    std::string nickname;
    bool messageBlocked = false;
    bool boasted = false;
};

class cBoastLayer : public cPopupLayer,
                    public cFriendTable,
                    public cKakaoObserver,
                    public eng::CCBMemberVariableAssigner,
                    public eng::CCBSelectorResolver,
                    public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "result_ccb/boast.ccbi";
    static constexpr const char* kCellLayout = "result_ccb/boastcell.ccbi";
    static constexpr int kKindScore = 1;
    static constexpr int kKindMedal = 3;
    static constexpr int kKindLevelUp = 4;
    static constexpr int kPictureTag = 2002;
    static constexpr int kNameTag = 2003;
    static constexpr int kButtonTag = 2004;
    static constexpr int kAboveTableTag = 20000;
    static constexpr int kBounceAbove = 8;   // friends a table shows without bouncing

    static cBoastLayer* create();
    // Built unattached from the layout; null when the layout does not give it.
    static cBoastLayer* show(eng::Node* parent, unsigned value, uint8_t kind);

    ~cBoastLayer() override;
    bool init() override;
    void setValue(unsigned value, uint8_t kind);
    void setObject(const std::string& text) { m_object = text; }

    unsigned getScore() const { return m_value; }
    int getKind() const { return m_kind; }
    const std::vector<sBoastUser>& getRows() const { return m_rows; }
    const std::string& getSelectedFriend() const { return m_selectedId; }
    // The message text of this popup's kind.
    std::string messageText() const;

    // A row's brag button (the confirmation, then onSend), OK, the confirmed brag.
    void onBoast(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onSend();
    void SendBoast();
    void onSendBoastN(eng::Node* node, void* data);
    void onMessage(const sKakaoArg& arg) override;

    // The table.
    unsigned int rowCount() const override { return static_cast<unsigned>(m_rows.size()); }
    bool rowPicture(int index, std::string& url, std::string& file) const override;
    eng::Node* createCellNode() override;
    void updateCellNode(int index, eng::Node* rowNode) override;
    int getCellHeight() const override { return 75; }
    int getTableHeight() const override { return 486; }
    int getTableY() const override { return 152; }
    float getCellWidth() const override { return 404; }
    float getTableX() const override { return 37; }
    int rowsPerCell() const override { return 2; }
    eng::Point rowNodePosition(int slot) const override;
    eng::Sprite* pictureSprite(eng::Node* rowNode) const override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cBoastLayer"; }

private:
    void initUser();
    void checkMembers() const;
    void setRowOpen(bool open);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    std::vector<sBoastUser> m_rows;
    eng::MenuItemImage* mOk = nullptr;   // retained
    eng::Node* mNothing = nullptr;       // retained
    std::string m_selectedId;
    int m_selectedRow = -1;
    eng::ControlButton* m_pressed = nullptr;   // retained while a brag is under way
    std::string m_object;
    unsigned m_value = 0;
    uint8_t m_kind = 0;
    bool m_exiting = false;
};

class cBoastLayerLoader : public eng::CustomLayerLoader<cBoastLayer> {
public:
    static cBoastLayerLoader* loader();
};
