#pragma once
// The inbox: a modal popup of the lobby listing what friends and the game server sent the player
// (lives, gifts, items, friends' requests, challenge results, pet tickets, care rewards, notices),
// one row per message with a claim button, and a claim-all button.
//
// The rows come from the "viewmessage" reply, read once by setData into sMessage records; every
// text is composed there (so a row only shows it) and every read of the reply checks the JSON
// type first: a reply is outside input. Claims go to the server as "checkmessage"; its reply
// updates the account, shows what was received as toasts, removes the message and opens the
// follow-up popup of its kind (the gift for a friend's request, the challenge result inside the
// inbox, the care reward). A pet ticket opens the pet gacha instead, which removes the message
// itself once its draw has succeeded.
//
// Sections of the source: construction and the scene file; the list (setData and lookups);
// the rows; claims and their reply; refresh and closing.
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class ControlButton;
class LabelTTF;
}
class cMainmenuLayer;
class cPetgatcharPopupLayer;

// One inbox message, held by value in the inbox's list.
struct sMessage {
    std::string profileUrl;    // the sender's picture address; empty for a sender who is no app friend
    std::string pictureFile;   // the sender's stored picture; empty likewise
    std::string text;          // the row text
    int reciveMessageTime = 0;
    int kind = 0;              // from the first letter of "msgkey"
    int subType = 0;
    uint32_t value = 0;        // an amount, a game type or a variant, by kind
    uint32_t serial = 0;       // the server's number of the message
    std::string fusn;          // the sender's user id; may be empty
    std::string nickname;
    uint32_t friendCoin = 0;   // a challenge's result ("contents"); 0 for other messages
    uint32_t friendScore = 0;
    uint32_t myCoin = 0;
    uint32_t myScore = 0;
    uint32_t bonusCoin = 0;
    bool claimed = false;      // its claim was sent
    int gachaGrade = 0;        // kind 10: the digit of "msgkey"

    // Rows go largest serial first.
    bool operator<(const sMessage& other) const { return serial > other.serial; }
};

class cMessageLayer : public cPopupLayer,
                      public cFriendTable,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/message.ccbi";
    static constexpr const char* kRowLayout = "lb_ccb/message_cell.ccbi";
    static constexpr const char* kSheet = "lb_tps/lb_message.plist";
    static constexpr const char* kGachaFrame = "lb_gotcha18.png";
    static constexpr int kFrameTag = 20000;
    static constexpr int kResultZ = 10;   // the challenge result inside the inbox
    // Texts are cut to this many bytes (at a character boundary).
    static constexpr size_t kTextBytes = 255;
    static constexpr int kMaxClientValues = 8;

    // Kinds named in the code (the rest are numbers of the reply's letter table).
    enum Kind {
        kNone = 0,
        kLife = 1,
        kGift = 2,
        kBegging = 3,
        kInvited = 4,
        kChallengeWin = 8,
        kChallengeLose = 9,
        kPetTicket = 10,
        kFirstItem = 12,
        kLastItem = 16,
        kCareGift = 17,
        kCareCombo = 18,
        kPet = 19,
        kNotice = 23,
    };

    static cMessageLayer* create();
    // Built for the "viewmessage" reply, not attached; null when the layout does not give it.
    static cMessageLayer* show(eng::Node* parent, const Json::Value& reply);
    void SetMainmenuLayer(cMainmenuLayer* layer) { m_mainmenu = layer; }
    ~cMessageLayer() override;

    // --- the list ---
    void setData(const Json::Value& reply);
    // The text of a client message entry ("cli_message_value": a UI text number, then up to
    // seven text arguments); the server's "message" text when the list is empty or too long.
    static std::string getClientMessage(const Json::Value& entry);
    // Removes the first message with the serial; the index it had, or -1.
    int eraseMsg(int serial);
    int eraseMsg(const char* serial);
    const sMessage* getMsg(uint32_t serial) const;
    static bool isItem(int kind) { return kind >= kFirstItem && kind <= kLastItem; }
    static uint32_t getItem(int kind);
    static bool isNewGamePlayed(const sMessage& message) { return message.kind == kLife && message.value == 3; }
    static bool isEventFootStamp(const sMessage& message) { return message.value > 4; }
    const std::vector<sMessage>& getMessages() const { return m_messages; }
    // Replaces the list as it stands (kept in the given order).
    void setMessages(std::vector<sMessage> messages) { m_messages = std::move(messages); }
    bool isTable() const { return !m_messages.empty(); }

    // --- the popup ---
    void setControl();
    void onRefresh();
    void onOk(eng::Ref* sender, unsigned int event);
    bool isClosing() const { return m_closing; }

    // --- rows and claims ---
    void onGet(eng::Ref* sender, unsigned int event);
    void onGift(eng::Ref* sender, unsigned int event) { onGet(sender, event); }
    void onBegging(eng::Ref* sender, unsigned int event) { onGet(sender, event); }
    void onItem(eng::Ref* sender, unsigned int event);
    void onGacha(eng::Ref* sender, unsigned int event);
    void onChallengeResultWin(eng::Ref* sender, unsigned int event);
    void onChallengeResultLose(eng::Ref* sender, unsigned int event) { onChallengeResultWin(sender, event); }
    // The message of the row holding the button, or null.
    sMessage* getMessageByNode(eng::Ref* button);
    // The pet ticket's draw (gacha kind grade + 1) on the main menu, tied to this inbox and the
    // message; null for grade 0, a claimed message or without a main menu.
    cPetgatcharPopupLayer* openPetGacha(const sMessage& message);
    void checkMessage(sMessage* message);
    void onAllGet(eng::Ref* sender, unsigned int event);
    void onGetN(eng::Node* node, void* data);
    void requestChallengeStatus();
    void onChallengeInfoN(eng::Node* node, void* data);

    // --- the table ---
    unsigned int rowCount() const override { return static_cast<unsigned>(m_messages.size()); }
    bool rowPicture(int index, std::string& url, std::string& file) const override;
    eng::Node* createCellNode() override;
    void updateCellNode(int index, eng::Node* rowNode) override;

    eng::LabelTTF* getNoting() const { return mNoting; }
    eng::ControlButton* getAllGet() const { return mAllGet; }
    eng::Node* getAllGetNode() const { return mAllGetNode; }
    eng::Node* getAllGetText() const { return mAllGetText; }
    eng::Node* getAllGetTextUnder() const { return mAllGetTextUnder; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cMessageLayer"; }

private:
    // The layer the inbox's toasts and follow-up popups go on: the global main menu, else the
    // one that opened the inbox, else the current main layer.
    eng::Node* mainLayer() const;
    eng::Node* frameNode() const { return getChildByTag(kFrameTag); }
    void showClaimAll(bool on);
    void sendCheck(const std::string& serial);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    std::vector<sMessage> m_messages;
    cMainmenuLayer* m_mainmenu = nullptr;                     // not owned
    bool m_closing = false;

    eng::LabelTTF* mNoting = nullptr;
    eng::ControlButton* mAllGet = nullptr;
    eng::Node* mAllGetNode = nullptr;
    eng::Node* mAllGetText = nullptr;
    eng::Node* mAllGetTextUnder = nullptr;
};

class cMessageLayerLoader : public eng::CustomLayerLoader<cMessageLayer> {
public:
    static cMessageLayerLoader* loader();
};
