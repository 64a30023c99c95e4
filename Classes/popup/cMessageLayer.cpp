/*
 * Shows the player's inbox and claims its messages from the server. setData() turns the reply into
 * records in m_messages, and the kind read from a message's key picks the row's text, picture,
 * button and action. A tapped button is traced back to its record by row index; sendCheck() then
 * sends the serial, or "all", and onGetN() books the reply, drops claimed records, refreshes the
 * list and opens what the kind calls for. With an animation manager the rows wait for the end of
 * the opening sequence. Rows and m_messages share one index, so onGetN() calls onRefresh() right
 * after changing the list.
 */
#include "Classes/popup/cMessageLayer.h"

#include "Classes/GameUI/cGameTogetherRank.h"
#include "Classes/careSystem/cCareComboMessagePopupLayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cFrameProbes.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cGiftLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/base/Number.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstring>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

using acctjson::U;

namespace {
const char* const kSource = "Classes/popup/cMessageLayer";
const int kMemberLine = 40;

// Row node tags.
const int kRowText = 3;
const int kRowButton = 4;
const int kRowValue = 5;
const int kRowHidden = 6;
const eng::Color3B kRowTextColour(147, 81, 0);

// The sender's nickname as rows show it.
const float kNickWidth = 220;
const float kNickFontSize = 19;

// The English table's gift text takes the amount before the name; the others the name first.
const int kEnglishLocale = 3;

// Limits a text to kTextBytes bytes; the buffer's extra byte is for the terminating zero.
std::string cut(const std::string& text) {
    char out[cMessageLayer::kTextBytes + 1];
    cStringUtil::copyToBuffer(text, out, sizeof out);
    return out;
}

// The kind of a message from the first letter of its key; grade gets the ticket digit.
int kindOf(char letter, int& grade) {
    // The digits 0 to 2 share one kind and differ only in grade: a key starting with '2' gives
    // kPetTicket with grade 2. Other letters leave grade as the caller had it.
    if (letter >= '0' && letter <= '2') {
        grade = letter - '0';
        return cMessageLayer::kPetTicket;
    }
    switch (letter) {
    case '3': return 11;
    case '4': return 7;
    case '5': return 12;
    case '6': return 13;
    case '7': return 14;
    case '8': return 15;
    case '9': return 16;
    case 'A':
    case 'G': return cMessageLayer::kGift;
    case 'B': return cMessageLayer::kBegging;
    case 'C': return cMessageLayer::kInvited;
    case 'D': return cMessageLayer::kChallengeLose;
    case 'E': return cMessageLayer::kCareGift;
    case 'F': return cMessageLayer::kChallengeWin;
    case 'H': return 20;
    case 'I': return 21;
    case 'J': return 22;
    case 'K': return cMessageLayer::kNotice;
    case 'L': return cMessageLayer::kLife;
    case 'M': return cMessageLayer::kCareCombo;
    case 'P': return 5;
    case 'T': return cMessageLayer::kPet;
    case 'X': return 6;
    // An unlisted letter ends here, and so does the '\0' that setData() passes for an empty key.
    // Such a message still stays in the list.
    default: return cMessageLayer::kNone;
    }
}

// The text a kind composes from the record (serverText for the life kinds that carry their own);
// false for the kinds that show the server's text.
bool composedText(const sMessage& m, const std::string& serverText, std::string& out) {
    // The shortened name goes only into the text; m.nickname keeps its full length.
    const std::string nick = getStringWithEllipsisJni(m.nickname, kNickWidth, kNickFontSize);
    switch (m.kind) {
    case cMessageLayer::kLife:
        // Value 3 has a text without a name, 5 and up keep the server's words, and the rest, such
        // as 0 or 4, name the sender.
        if (m.value == 3) out = VUMPString::Format(484);
        else if (m.value > 4) out = serverText;
        else out = VUMPString::Format(27, nick);
        break;
    case cMessageLayer::kGift:
        out = g_Config.getTargetLocale() == kEnglishLocale ? VUMPString::Format(185, m.value, nick)
                                                            : VUMPString::Format(185, nick, m.value);
        break;
    case cMessageLayer::kBegging: out = VUMPString::Format(108, nick); break;
    case cMessageLayer::kInvited: out = VUMPString::Format(124, nick); break;
    // For the two challenge kinds value is the number of a game, which getGameName() turns into
    // its name, and not an amount.
    case cMessageLayer::kChallengeLose: out = VUMPString::Format(177, nick, cMainmenuLayer::getGameName(static_cast<int>(m.value))); break;
    case cMessageLayer::kChallengeWin: out = VUMPString::Format(176, nick, cMainmenuLayer::getGameName(static_cast<int>(m.value))); break;
    case cMessageLayer::kCareGift: out = VUMPString::Format(583, m.value); break;
    case cMessageLayer::kCareCombo: out = VUMPString::Format(572, m.value); break;
    default: return false;
    }
    out = cut(out);
    return true;
}

// A client message's argument as text: strings as they stand, whole numbers in decimal.
bool argumentText(const Json::Value& v, std::string& out) {
    if (v.isString()) {
        out = jr::textOf(v);
        return true;
    }
    uint32_t u = 0;
    int i = 0;
    // The unsigned reading comes first, so a number above the int range can still become text, and
    // a negative one is left to the signed reading. Other values, such as a list, return false,
    // and getClientMessage() then gives up the whole composed text.
    if (acctjson::toU(v, u)) out = std::to_string(u);
    else if (acctjson::toI(v, i)) out = std::to_string(i);
    else return false;
    return true;
}

// The row's action and button background by kind; no action for kind 0 and unknown kinds.
struct sRowButton {
    eng::SEL_CCControlHandler action;
    const char* frame;
};
// A null frame makes updateCellNode() leave the button without an action, so a new letter in
// kindOf() also needs its kind listed here.
sRowButton rowButton(int kind) {
    const eng::SEL_CCControlHandler get = cccontrol_selector(cMessageLayer::onGet);
    const eng::SEL_CCControlHandler gift = cccontrol_selector(cMessageLayer::onGift);
    const eng::SEL_CCControlHandler item = cccontrol_selector(cMessageLayer::onItem);
    switch (kind) {
    case 1: return {get, "lb_message05.png"};
    case 2: return {gift, "lb_message03.png"};
    case 3: return {cccontrol_selector(cMessageLayer::onBegging), "lb_message02.png"};
    case 5: return {gift, "lb_message08.png"};
    case 6: return {gift, "lb_message06.png"};
    case 7: return {gift, "lb_message07.png"};
    case 8: return {cccontrol_selector(cMessageLayer::onChallengeResultWin), "lb_message01.png"};
    case 9: return {cccontrol_selector(cMessageLayer::onChallengeResultLose), "lb_message01.png"};
    case 10: return {cccontrol_selector(cMessageLayer::onGacha), cMessageLayer::kGachaFrame};
    case 11: return {gift, "lb_cat_gift.png"};
    case 12: return {item, "lb_message_time.png"};
    case 13: return {item, "lb_message_shield.png"};
    case 14: return {item, "lb_message_combo.png"};
    case 15: return {item, "lb_message_magic.png"};
    case 16: return {item, "lb_message_only.png"};
    case 17: return {gift, "lb_message06.png"};
    case 18:
    case 19: return {gift, "lb_message08.png"};
    case 20:
    case 21:
    case 22: return {gift, "lb_cat_gift.png"};
    case 23: return {item, "lb_message_noticebtn.png"};
    default: return {nullptr, nullptr};
    }
}

// The fixed picture of a row, or null for the sender's own picture.
const char* fixedPicture(const sMessage& m) {
    switch (m.kind) {
    case 5: case 6: case 17: case 18: case 12: case 13: case 14: case 15: case 16:
    case 7: case 10: case 11: case 19: case 20: case 21: case 22:
        return "lb_crosspromotion.png";
    case cMessageLayer::kNotice:
        return m.value > 4 ? "lb_crosspromotion.png" : "lb_message_noticeimage.png";
    default:
        // The limit lies between 4 and 5: with value 5 the fixed picture is used, with value 4 the
        // sender's own, unless isNewGamePlayed() holds.
        return cMessageLayer::isNewGamePlayed(m) || m.value > 4 ? "lb_crosspromotion.png" : nullptr;
    }
}

// A zero is not printed for any kind. Kinds missing from the list below do show their value, so a
// new kind whose value is not meant for the player has to be added there.
bool showsValue(const sMessage& m) {
    if (m.value == 0) return false;
    switch (m.kind) {
    case 6: case 7: case 8: case 9: case 11: case 17: case 19: case 20: case 21: case 22: return false;
    default: return true;
    }
}

// Accepts null, so callers can pass scene file members and tables that may be absent.
void setShown(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}
} // namespace

// --- construction and the scene file ---

cMessageLayer* cMessageLayer::create() {
    auto* p = new cMessageLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // Only a successful init() hands the object to the autorelease pool, so a failed one is
    // deleted directly.
    delete p;
    return nullptr;
}

cMessageLayerLoader* cMessageLayerLoader::loader() {
    auto* l = new cMessageLayerLoader();
    l->autorelease();
    return l;
}

cMessageLayer* cMessageLayer::show(eng::Node* parent, const Json::Value& reply) {
    // The sheet is loaded before the layout is read, so that its frames can already be found by
    // name when the scene and the rows are built.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    eng::CCBAnimationManager* manager = nullptr;
    auto* inbox = dynamic_cast<cMessageLayer*>(
        readLayout(kLayout, parent, "cMessageLayer", cMessageLayerLoader::loader(), &manager));
    if (!inbox) {
        eng::log("[W] cMessageLayer - %s does not give the inbox", kLayout);
        return nullptr;
    }
    // Only these three members are reported when missing; mAllGetNode and mAllGetTextUnder may be
    // absent, as they are used only through setShown().
    if (!inbox->mAllGet || !inbox->mAllGetText || !inbox->mNoting)
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
    // The order matters: setControl() chooses between the list and the empty notice by looking at
    // m_messages, which setData() fills, and the rows built below read the same records.
    inbox->setData(reply);
    inbox->setControl();
    keepAnimationManager(inbox->m_animationManager, manager, inbox);
    // Without an opening to wait for, the rows are built now.
    if (!inbox->m_animationManager) inbox->buildTable(inbox);
    return inbox;
}

cMessageLayer::~cMessageLayer() {
    // Repeats the drop of onExit() for an inbox that never entered the scene. The releases after
    // it give back the nodes held since onAssignCCBMemberVariable().
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mNoting);
    eng::safeRelease(mAllGet);
    eng::safeRelease(mAllGetNode);
    eng::safeRelease(mAllGetText);
    eng::safeRelease(mAllGetTextUnder);
}

void cMessageLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cMessageLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Touches are switched on again here, so they work however the inbox leaves the scene.
    setTouchDispatch(true);
}

eng::SEL_MenuHandler cMessageLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMessageLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMessageLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAllGet", cMessageLayer::onAllGet);
    return nullptr;
}

bool cMessageLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Names meant for another owner are refused. A false return tells the reader of the scene file
    // that the member was not taken here.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mAllGet") return bindMember(mAllGet, pNode, kSource, fn, kMemberLine);
    if (name == "mAllGetText") return bindMember(mAllGetText, pNode, kSource, fn, kMemberLine);
    if (name == "mAllGetTextUnder") return bindMember(mAllGetTextUnder, pNode, kSource, fn, kMemberLine);
    if (name == "mNoting") return bindMember(mNoting, pNode, kSource, fn, kMemberLine);
    if (name == "mAllGetNode") return bindMember(mAllGetNode, pNode, kSource, fn, kMemberLine);
    return false;
}

void cMessageLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        // If OK was tapped while the opening was still playing, the rows stay hidden and do not
        // come back during the exit.
        if (!m_closing) {
            // The rows show only once the opening has played: they are built then, in a frame of
            // their own, not in the frame that reads the inbox's scene file.
            if (!m_messages.empty()) buildTable(this);
            // An empty inbox skips buildTable(), and setShown() copes with a missing table.
            setShown(getTable(), true);
            setShown(frameNode(), true);
        }
    } else if (std::strcmp(name, "exit") == 0) {
        // The inbox is closed only when the exit has played to its end.
        close(this);
    }
}

// --- the list ---

void cMessageLayer::setData(const Json::Value& reply) {
    // Cleared first, so a reply without a usable list gives an empty inbox and not the earlier
    // messages.
    m_messages.clear();
    const Json::Value* list = acctjson::array(reply, "messages");
    if (!list) {
        // A missing "messages" passes silently as an empty inbox; only a value of the wrong type
        // is logged.
        if (acctjson::has(reply, "messages")) eng::log("[W] cMessageLayer - \"messages\" is not a list");
        return;
    }
    for (const Json::Value& entry : *list) {
        if (!entry.isObject()) {
            eng::log("[W] cMessageLayer - a message that is not an object is left out");
            continue;
        }
        sMessage m;
        m.value = U(entry, "msgvalue");
        m.serial = U(entry, "serial");
        m.fusn = acctjson::S(entry, "fusn");
        std::string serverText;
        const bool hasText = acctjson::getS(entry, "message", serverText);
        if (hasText) {
            m.text = serverText;
            // The sub type is taken from the server's own words here, before a composed text can
            // replace them further down.
            m.subType = g_Config.getMessageSubType(m.text);
        }
        if (const Json::Value* contents = acctjson::object(entry, "contents")) {
            m.friendCoin = U(*contents, "f-coin");
            m.friendScore = U(*contents, "f-score");
            m.myCoin = U(*contents, "my-coin");
            m.myScore = U(*contents, "my-score");
            m.bonusCoin = U(*contents, "bonus-coin");
        }
        // The sender is looked up before composedText() runs, because that puts m.nickname into
        // the text.
        if (!m.fusn.empty()) {
            if (const sAppFriend* f = g_Kakao.getAppFriend(m.fusn)) {
                m.pictureFile = f->imageFile;
                m.profileUrl = f->profileImageUrl;
                m.nickname = f->nickname;
            } else {
                std::vector<std::string> chars;
                cStringUtil::utf8_vec_from_utf8(m.fusn.c_str(), chars);
                // A sender who is not a known friend is named by the last two characters of the
                // fusn: "abc12" gives "12". The split is by UTF-8 character, so a multi-byte one
                // is not cut in half; a fusn of one character gives an empty argument.
                m.nickname = VUMPString::Format(cChallenge::kTextNamelessPlayer,
                                                chars.size() >= 2 ? chars[chars.size() - 2] + chars[chars.size() - 1] : std::string());
            }
        }
        const std::string key = acctjson::S(entry, "msgkey");
        m.kind = kindOf(key.empty() ? '\0' : key[0], m.gachaGrade);
        // Invitations are dropped here, so they get no row and are not counted when onRefresh()
        // sets the unread number.
        if (m.kind == kInvited) continue;
        std::string composed;
        const bool composes = composedText(m, m.text, composed);
        // A client message is used only when the server sent no text but did send a key. Otherwise
        // a composed text replaces the server's, and kinds that compose nothing keep what the
        // server sent.
        if (!hasText && !acctjson::S(entry, "cli_message_key").empty()) m.text = getClientMessage(entry);
        else if (composes) m.text = composed;
        m_messages.push_back(m);
    }
    // The stable sort keeps messages that compare equal in the order in which the server listed
    // them.
    std::stable_sort(m_messages.begin(), m_messages.end());
}

std::string cMessageLayer::getClientMessage(const Json::Value& entry) {
    // Used whenever the client text cannot be built, so one bad value drops the whole composition
    // and never yields half a sentence. It is empty when the entry has no "message".
    const std::string serverText = acctjson::S(entry, "message");
    const Json::Value* values = acctjson::array(entry, "cli_message_value");
    if (!values || values->empty() || values->size() > static_cast<unsigned>(kMaxClientValues)) return serverText;
    // The first value is the id of the text and the rest are its arguments: ["79", 500] becomes
    // Format(79, "500").
    std::string first;
    if (!argumentText((*values)[0], first)) return serverText;
    bool digits = false;
    const int id = eng::number::leadingInt(first, &digits);
    // Rejects an id without leading digits as well as one outside 0 to 100000, before it reaches
    // the string table.
    if (!digits || id < 0 || id > 100000) return serverText;
    std::vector<std::string> a;
    for (Json::ArrayIndex i = 1; i < values->size(); ++i) {
        std::string arg;
        if (!argumentText((*values)[i], arg)) return serverText;
        a.push_back(arg);
    }
    std::string text;
    // Each argument count needs its own call, because the arguments are passed one by one. The
    // default branch is reached with at least seven, so a[6] exists.
    switch (a.size()) {
    case 0: text = VUMPString::Format(id); break;
    case 1: text = VUMPString::Format(id, a[0]); break;
    case 2: text = VUMPString::Format(id, a[0], a[1]); break;
    case 3: text = VUMPString::Format(id, a[0], a[1], a[2]); break;
    case 4: text = VUMPString::Format(id, a[0], a[1], a[2], a[3]); break;
    case 5: text = VUMPString::Format(id, a[0], a[1], a[2], a[3], a[4]); break;
    case 6: text = VUMPString::Format(id, a[0], a[1], a[2], a[3], a[4], a[5]); break;
    default: text = VUMPString::Format(id, a[0], a[1], a[2], a[3], a[4], a[5], a[6]); break;
    }
    return cut(text);
}

int cMessageLayer::eraseMsg(int serial) {
    // The cast back to unsigned lets serials above the int range match: 3000000000 arrives as
    // -1294967296 and becomes 3000000000 again.
    const uint32_t wanted = static_cast<uint32_t>(serial);
    auto it = std::find_if(m_messages.begin(), m_messages.end(), [&](const sMessage& m) { return m.serial == wanted; });
    // -1 means that no message has this serial; otherwise the result is the row the message had
    // before it was removed.
    if (it == m_messages.end()) return -1;
    const int index = static_cast<int>(it - m_messages.begin());
    m_messages.erase(it);
    return index;
}

int cMessageLayer::eraseMsg(const char* serial) {
    return eraseMsg(eng::number::leadingInt(serial));
}

const sMessage* cMessageLayer::getMsg(uint32_t serial) const {
    // The returned pointer goes into m_messages and is valid only until the list next changes,
    // which is why onGetN() copies the record before erasing it.
    for (const sMessage& m : m_messages)
        if (m.serial == serial) return &m;
    return nullptr;
}

uint32_t cMessageLayer::getItem(int kind) {
    // Turns the five item kinds into catalogue codes, for example kind 14 into 103. Other kinds
    // give 0.
    switch (kind) {
    case 12: return 101;
    case 13: return 102;
    case 14: return 103;
    case 15: return 301;
    case 16: return 400;
    default: return 0;
    }
}

// --- the rows ---

bool cMessageLayer::rowPicture(int index, std::string& url, std::string& file) const {
    // The index comes from outside and may no longer fit the list; false then leaves url and file
    // untouched.
    if (index < 0 || index >= static_cast<int>(m_messages.size())) return false;
    url = m_messages[static_cast<size_t>(index)].profileUrl;
    file = m_messages[static_cast<size_t>(index)].pictureFile;
    return true;
}

eng::Node* cMessageLayer::createCellNode() { return readRowNode(kRowLayout, this); }

void cMessageLayer::updateCellNode(int index, eng::Node* rowNode) {
    // A row index beyond the list is ignored, which leaves the cell as it was.
    if (!rowNode || index < 0 || index >= static_cast<int>(m_messages.size())) return;
    const sMessage& m = m_messages[static_cast<size_t>(index)];
    setShown(rowNode->getChildByTag(kRowHidden), false);
    if (auto* text = dynamic_cast<eng::LabelTTF*>(rowNode->getChildByTag(kRowText))) {
        // Text and colour are set on each pass, since a reused cell still shows those of its
        // former message.
        text->setColor(kRowTextColour);
        text->setString(m.text);
    }
    updatePicture(index, rowNode, fixedPicture(m));
    if (eng::Node* value = rowNode->getChildByTag(kRowValue)) {
        const bool on = showsValue(m);
        // Set both ways, because a reused cell may have hidden the value for its former message or
        // shown it.
        value->setVisible(on);
        if (on)
            if (auto* label = dynamic_cast<eng::LabelProtocol*>(value)) label->setString(std::to_string(m.value));
    }
    auto* button = dynamic_cast<eng::ControlButton*>(rowNode->getChildByTag(kRowButton));
    if (!button) return;
    // A reused cell still holds the action of the row it showed before.
    button->removeTargetWithActionForControlEvents(nullptr, nullptr, eng::kControlEventTouchUpInside);
    const sRowButton looks = rowButton(m.kind);
    if (!looks.frame) return;
    // A pet ticket is only claimable where its art came with the build.
    const bool active =
        looks.action && (m.kind != kPetTicket || cFrameProbes::find(kGachaFrame, cFrameProbes::kPetTicketArt));
    if (active) button->addTargetWithActionForControlEvents(this, looks.action, eng::kControlEventTouchUpInside);
    // A new sprite is made for each state, because one node cannot serve as the background of two.
    // A frame that cannot be found leaves that state's background alone.
    for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted})
        if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(looks.frame))
            button->setBackgroundSpriteForState(sprite, state);
    // For the two challenge kinds and the pet ticket, visibility and enabling are left as they
    // are; the other kinds have both switched on.
    if (m.kind != kChallengeWin && m.kind != kChallengeLose && m.kind != kPetTicket) {
        button->setVisible(true);
        button->setEnabled(true);
    }
}

sMessage* cMessageLayer::getMessageByNode(eng::Ref* button) {
    // A sender that is not a node, or that belongs to no current row, gives null. The pointer must
    // not be kept across a change of m_messages.
    const int index = rowIndexOf(dynamic_cast<eng::Node*>(button));
    if (index < 0 || index >= static_cast<int>(m_messages.size())) return nullptr;
    return &m_messages[static_cast<size_t>(index)];
}

// --- claims and their reply ---

eng::Node* cMessageLayer::mainLayer() const {
    // The lobby given at opening only while it is still the lobby: a reply can come after it has gone.
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getCurrentMainLayer();
}

void cMessageLayer::onGet(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playTutorialCoinCharge();
    sMessage* m = getMessageByNode(sender);
    if (!m) return;
    // A pet needs a free place: with 10 pets and a limit of 10 the player gets a notice, nothing
    // is sent, and the message stays unclaimed.
    if (m->kind == kPet && static_cast<int>(g_Account.getPetInventory().size()) >= g_petdata.getMaxPetCnt()) {
        if (eng::Node* parent = getCurrentMainLayer()) cPopupOk::show(parent, VUMPString::Get(593));
        return;
    }
    checkMessage(m);
}

void cMessageLayer::onItem(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playTutorialCoinCharge();
    checkMessage(getMessageByNode(sender));
}

void cMessageLayer::onChallengeResultWin(eng::Ref* sender, unsigned int event) {
    const sMessage* m = getMessageByNode(sender);
    // The claimed test comes before both requests, so a second tap while the first claim is under
    // way asks for nothing.
    if (!m || m->claimed) return;
    requestChallengeStatus();
    onGet(sender, event);
}

void cMessageLayer::onGacha(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playTutorialCoinCharge();
    if (const sMessage* m = getMessageByNode(sender)) openPetGacha(*m);
}

cPetgatcharPopupLayer* cMessageLayer::openPetGacha(const sMessage& message) {
    // Only grades 1 and 2 open the popup, which is given the grade plus one: grade 2 passes 3. A
    // ticket of grade 0 opens nothing.
    if (message.claimed || (message.gachaGrade != 1 && message.gachaGrade != 2)) return nullptr;
    eng::Node* main = g_MainmenuLayer;
    // Unlike mainLayer() there is no fallback here: without the lobby the popup is not opened.
    if (!main) return nullptr;
    cPetgatcharPopupLayer* popup = cPetgatcharPopupLayer::show(main, message.gachaGrade + 1);
    if (!popup) return nullptr;
    main->addChild(popup);
    // The popup gets the serial and not a pointer to the record, since the list can change while
    // it is open.
    popup->setmessageLayer(this, message.serial);
    popup->setEnterAni();
    return popup;
}

void cMessageLayer::checkMessage(sMessage* message) {
    if (!message) return;
    // Marked before the request goes out, so that a tap arriving before the reply can be
    // recognised. A failed reply clears the mark in onGetN().
    message->claimed = true;
    sendCheck(std::to_string(message->serial));
}

void cMessageLayer::onAllGet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // With nothing to claim no request is sent; only the button sound plays.
    if (m_messages.empty()) return;
    sendCheck("all");
}

void cMessageLayer::sendCheck(const std::string& serial) {
    // The serial goes in twice: as a parameter for the server and as the request's tag, from which
    // onGetN() learns which claim the reply answers.
    cRequest request("checkmessage", serial);
    request.put("usn", g_Kakao.getLocalUser().userId);   // the request layer keeps it off the wire
    request.put("serial", serial);
    request.send(this, callfuncND_selector(cMessageLayer::onGetN), true);
}

void cMessageLayer::onGetN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    const std::string tag = response.getTag();
    if (result != 0) {
        // On failure the list and the account are left alone. For a single claim, only the record
        // whose serial equals the tag is freed again.
        cHintLayer::replyFailed(result, response.getError(), mainLayer());
        // The claim did not happen: the row can be claimed again.
        if (tag != "all")
            for (sMessage& m : m_messages)
                if (std::to_string(m.serial) == tag) m.claimed = false;
        return;
    }
    const Json::Value& d = response.getValue();
    bool hints = true;
    // A claim that paid coins or rubies must say what the balance became; else it is asked again.
    g_Account.takeCoin(d, acctjson::has(d, "addcoin"));
    g_Account.takeMilk(d, acctjson::has(d, "addcash"));
    // The account takes the reply before the list is touched, so the payment is booked even if the
    // record is no longer there.
    g_Account.onReciveByMessage(d);
    sMessage claimed;
    std::string giftFriend;
    if (tag == "all") {
        // Claiming all removes every kind except life, begging and a lost challenge, which stay as
        // rows.
        m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                        [](const sMessage& m) {
                                            return m.kind == kLife || m.kind == kBegging || m.kind == kChallengeLose;
                                        }),
                         m_messages.end());
    } else {
        uint32_t serial = 0;
        eng::number::parseUInt32(tag, serial);
        if (const sMessage* found = getMsg(serial)) {
            // Copied because eraseMsg() destroys the record, while its kind, sender and scores are
            // still needed for the popups below.
            claimed = *found;
            if (claimed.kind == kBegging) giftFriend = claimed.fusn;
            // These kinds open a popup of their own with the result, so the short hints are held
            // back.
            if (claimed.kind == kChallengeWin || claimed.kind == kChallengeLose || claimed.kind == kCareGift ||
                claimed.kind == kCareCombo)
                hints = false;
            eraseMsg(static_cast<int>(serial));
        }
    }
    // Runs before the hints and popups, so the list beneath them already lacks the claimed
    // message.
    onRefresh();

    const uint32_t addlife = U(d, "addlife"), addcash = U(d, "addcash"), addcoin = U(d, "addcoin"),
                   addCharacter = U(d, "addCharacter"), addlifetime = U(d, "addlifetime"), addPet = U(d, "addPet"),
                   cointime = U(d, "cointime"), exptime = U(d, "exptime"), scoretime = U(d, "scoretime"),
                   addtime = U(d, "addtime");
    g_Account.setInventoryFromJson(d);
    eng::Node* main = mainLayer();
    const cItemData::sItem* item = isItem(claimed.kind) ? g_itemdata.get(getItem(claimed.kind)) : nullptr;
    const std::string itemText = item ? VUMPString::Format(566, g_itemdata.getName(getItem(claimed.kind))) : std::string();
    std::string rewardName;
    uint32_t rewardAmount = 0;
    // Records the reward even when hints are off, because the care popup needs it. Each non-zero
    // amount replaces the one before: a reply with addlife 1 and addcoin 500 leaves "coin" and
    // 500. The result tells whether there was anything to report.
    auto note = [&](uint32_t amount, const std::string& text, const char* name, uint32_t noted) {
        if (amount == 0) return false;
        rewardName = name;
        rewardAmount = noted;
        if (hints && main) cHintLayer::show(main, text, 1);
        return true;
    };
    // Names the item for an item message, and is called only when the reply pays coins or a
    // character.
    auto itemHint = [&] {
        if (item && hints && main) cHintLayer::show(main, itemText, 1);
    };
    note(addlife, VUMPString::Format(33, addlife), "life", addlife);
    note(addcash, VUMPString::Format(125, addcash), "cash", addcash);
    if (addcoin) itemHint();
    note(addcoin, VUMPString::Format(79, addcoin), "coin", addcoin);
    if (note(addCharacter, VUMPString::Format(491, g_itemdata.getName(addCharacter)), "character", addCharacter))
        itemHint();
    // The amount is divided by 86400, the seconds of a day, for the text and for the record alike:
    // 259200 gives 3.
    note(addlifetime, VUMPString::Format(85, addlifetime / 86400), "lifetime", addlifetime / 86400);
    const char* petName = addPet ? g_petdata.getPetName(static_cast<int>(addPet)) : "";
    note(addPet, VUMPString::Format(589, petName ? petName : ""), "pet", addPet);
    // For the three time rewards the first argument only decides whether the hint appears; the
    // number shown and recorded is addtime. With cointime 1 and addtime 10 the player reads 10.
    note(cointime, VUMPString::Format(590, addtime), "cointime", addtime);
    note(exptime, VUMPString::Format(590, addtime), "exptime", addtime);
    note(scoretime, VUMPString::Format(590, addtime), "scoretime", addtime);

    // The care popup receives the last reward recorded above and is attached to the main layer,
    // not to the inbox.
    if ((claimed.kind == kCareGift || claimed.kind == kCareCombo) && main)
        if (cCareComboMessagePopupLayer* care = cCareComboMessagePopupLayer::show(this, rewardName, static_cast<int>(rewardAmount)))
            main->addChild(care);
    // giftFriend is filled only by a single begging claim, so claiming all never opens the gift
    // popup.
    if (!giftFriend.empty() && main)
        if (cGiftLayer* gift = cGiftLayer::show(main, giftFriend)) main->addChild(gift);
    // The result is built from the copied record and, unlike the two popups above, becomes a child
    // of the inbox.
    if ((claimed.kind == kChallengeWin || claimed.kind == kChallengeLose) && main)
        if (cGameTogetherRank* result = cGameTogetherRank::show(main, claimed)) {
            result->setMessageLayer(this);
            addChild(result, kResultZ);
        }
    // Posted after every successful claim, whatever it paid.
    eng::NotificationCenter::getInstance()->postNotification("changecash");
}

void cMessageLayer::requestChallengeStatus() {
    cRequest request("challengestatus");
    request.send(this, callfuncND_selector(cMessageLayer::onChallengeInfoN), false);
}

void cMessageLayer::onChallengeInfoN(eng::Node*, void* data) {
    cResponse response(data);
    // A failed status reply is dropped without a message, and the challenge data stays as it was.
    if (response.getSuccess() == 0) g_Challenge.updateChallengeStatus(response.getValue());
}

// --- refresh and closing ---

void cMessageLayer::showClaimAll(bool on) {
    // The parts of the claim-all button are switched together, as mAllGet and its texts may be
    // bound apart from mAllGetNode.
    setShown(mAllGetNode, on);
    setShown(mAllGet, on);
    setShown(mAllGetText, on);
    setShown(mAllGetTextUnder, on);
}

void cMessageLayer::setControl() {
    eng::Node* frame = frameNode();
    // The frame stays hidden until the opening sequence ends; completedAnimationSequenceNamed()
    // shows it.
    setShown(frame, false);
    if (!m_messages.empty()) {
        setShown(mNoting, false);
        if (frame) frame->setZOrder(1);
        return;
    }
    // An empty inbox shows the notice at once and offers nothing to claim.
    showClaimAll(false);
    setShown(mNoting, true);
}

void cMessageLayer::onRefresh() {
    if (m_messages.empty()) {
        // With the last message gone, the table goes too and the inbox takes on the look
        // setControl() gives an empty one. The unread count and the lobby are told as well.
        if (eng::TableView* table = getTable()) table->removeFromParent();
        showClaimAll(false);
        setShown(mNoting, true);
        g_Account.setUnreadMessage(0);
        if (g_MainmenuLayer) g_MainmenuLayer->setAllReadMessage();
        return;
    }
    showFirstRow();
    // The count is that of the rows left, so it must be taken after the claimed ones are erased.
    g_Account.setUnreadMessage(static_cast<uint32_t>(m_messages.size()));
}

void cMessageLayer::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // Frame and rows are hidden before the exit starts, so they do not stay visible while it
    // plays.
    setShown(frameNode(), false);
    setShown(getTable(), false);
    // m_closing is handed over along with the manager; once it is set, further taps on OK and a
    // late end of the opening are ignored.
    closeThroughExit(m_animationManager, m_closing);
}
