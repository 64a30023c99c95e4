/*
 * Lets the player brag to one app friend at a time from a table of friends. The friend list is
 * copied into rows at initialisation, and the table's nodes are filled from those rows. A brag
 * runs as a chain of callbacks: button, confirmation, platform message, its answer, then the
 * server request; the selected id and row are members because the steps share them. Closing
 * switches touches off, plays the exit sequence and closes on its end; leaving the scene switches
 * touches on again.
 */
#include "Classes/popup/cBoastLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cBoastUser.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cBoastFlow.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cBoastLayer";
const int kMemberLine = 70;
} // namespace

cBoastLayer* cBoastLayer::create() {
    auto* p = new cBoastLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cBoastLayerLoader* cBoastLayerLoader::loader() {
    auto* l = new cBoastLayerLoader();
    l->autorelease();
    return l;
}

cBoastLayer* cBoastLayer::show(eng::Node* parent, unsigned value, uint8_t kind) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup =
        dynamic_cast<cBoastLayer*>(readLayout(kLayout, parent, "cBoastLayer", cBoastLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cBoastLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // The layout has been read by now, so the member bindings can be checked. Kinds 3 and 4 also
    // need setObject() from the caller, since their message text uses m_object.
    popup->checkMembers();
    popup->setValue(value, kind);
    return popup;
}

// Repeats the detaching and dropping done in onExit(), because a popup that was built but never
// added to a scene gets no onExit().
cBoastLayer::~cBoastLayer() {
    g_Kakao.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mOk);
    eng::safeRelease(mNothing);
    eng::safeRelease(m_pressed);
}

bool cBoastLayer::init() {
    if (!cPopupLayer::init()) return false;
    initUser();
    return true;
}

void cBoastLayer::setValue(unsigned value, uint8_t kind) {
    m_value = value;
    m_kind = kind;
}

void cBoastLayer::initUser() {
    m_rows.clear();
    // Null entries are skipped, so a row index is not an index into the platform's list.
    for (const sAppFriend* f : g_Kakao.getAppFriends()) {
        if (!f) continue;
        sBoastUser row;
        row.userId = f->userId;
        row.imageFile = f->imageFile;
        row.profileImageUrl = f->profileImageUrl;
        row.nickname = f->nickname;
        row.messageBlocked = f->isblockmessage();
        row.boasted = g_BoastUser.IsBoasted(f->userId);
        m_rows.push_back(row);
    }
}

void cBoastLayer::checkMembers() const {
    if (!mOk || !mNothing) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

// --- entering and leaving ---

void cBoastLayer::onEnter() {
    if (eng::TableView* table = buildTable(this)) {
        table->setBounceable(m_rows.size() > static_cast<size_t>(kBounceAbove));
        if (eng::Node* above = getChildByTag(kAboveTableTag)) reorderChild(above, 1);
    } else if (mNothing) {
        mNothing->setVisible(true);
    }
    g_SoundLobby.playPopupOpen();
    cPopupLayer::onEnter();
    g_Kakao.attachObserver(this);
    // A layout without an opening shows the table at once.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0)
        completedAnimationSequenceNamed("Default Timeline");
}

void cBoastLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    g_Kakao.dettachObserver(this);
    setTouchDispatch(true);
}

// --- the table ---

bool cBoastLayer::rowPicture(int index, std::string& url, std::string& file) const {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return false;
    url = m_rows[static_cast<size_t>(index)].profileImageUrl;
    file = m_rows[static_cast<size_t>(index)].imageFile;
    return true;
}

eng::Point cBoastLayer::rowNodePosition(int slot) const {
    const int width = static_cast<int>(getCellWidth());
    const int height = getCellHeight();
    // Two nodes share a cell 404 wide and 75 high: slot 0 lands at 404 / 4 + 3 = 104 and slot 1 at
    // 303 - 3 = 300, each 98 from the middle. In whole numbers y is 75 / 2 = 37.
    const int x = slot == 0 ? width / 4 + 3 : 3 * width / 4 - 3;
    return eng::Point(static_cast<float>(x), static_cast<float>(height / 2));
}

eng::Sprite* cBoastLayer::pictureSprite(eng::Node* rowNode) const {
    return rowNode ? dynamic_cast<eng::Sprite*>(rowNode->findDescendantByTag(kPictureTag)) : nullptr;
}

eng::Node* cBoastLayer::createCellNode() {
    eng::Node* node = readRowNode(kCellLayout, this);
    if (!node) return nullptr;
    // The handler is attached once, when the node is built, and not per row. onBoast() works out
    // the row from the button, so a node can be refilled for another friend.
    if (auto* button = dynamic_cast<eng::ControlButton*>(node->findDescendantByTag(kButtonTag)))
        button->addTargetWithActionForControlEvents(this, cccontrol_selector(cBoastLayer::onBoast),
                                                    eng::kControlEventTouchUpInside);
    // The first row node ever built gives the scale, whether or not it is filled.
    takeDefaultPictureScale(pictureSprite(node));
    return node;
}

void cBoastLayer::updateCellNode(int index, eng::Node* rowNode) {
    if (!rowNode) return;
    // An odd number of friends leaves a slot empty: with 5 rows the third cell's second slot has
    // index 5, and its node is hidden. Filling it with a real row shows it again.
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        rowNode->setVisible(false);
        return;
    }
    const sBoastUser& row = m_rows[static_cast<size_t>(index)];
    rowNode->setVisible(true);
    updatePicture(index, rowNode);
    if (auto* name = dynamic_cast<eng::LabelTTF*>(rowNode->findDescendantByTag(kNameTag)))
        name->setString(row.nickname, eng::kLineBreakModeEllipsis);
    if (auto* button = dynamic_cast<eng::ControlButton*>(rowNode->findDescendantByTag(kButtonTag)))
        button->setEnabled(!row.messageBlocked && !row.boasted);
}

// --- bragging ---

void cBoastLayer::onBoast(eng::Ref* sender, unsigned int) {
    auto* button = dynamic_cast<eng::ControlButton*>(sender);
    const int index = rowIndexOf(button, rowsPerCell());
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    const sBoastUser& row = m_rows[static_cast<size_t>(index)];
    m_selectedId = row.userId;
    m_selectedRow = index;
    // The button is retained because setRowOpen() may still use it after the table has let its
    // cell go.
    eng::safeRelease(m_pressed);
    m_pressed = button;
    m_pressed->retain();
    // Kind 3 takes text 363, kind 4 takes 365 and any other kind takes 160; messageText() splits
    // the kinds the same way.
    const int text = m_kind == kKindMedal ? 363 : m_kind == kKindLevelUp ? 365 : 160;
    g_SoundLobby.playBtn();
    cPopupOkCancel::show(getParent(), this, callfunc_selector(cBoastLayer::onSend), nullptr, nullptr,
                         VUMPString::Format(text, row.nickname));
}

std::string cBoastLayer::messageText() const {
    const std::string& me = g_Kakao.getLocalUser().nickname;
    if (m_kind == kKindMedal) return VUMPString::Format(367, me, m_object);
    if (m_kind == kKindLevelUp) return VUMPString::Format(368, me, m_object);
    return VUMPString::Format(168, me, cMainmenuLayer::getGameName(cMainmenuLayer::getGameType()), m_value);
}

// Marks the selected row as under way (or open again after a failed message) in the row and
// in its button, wherever the table shows it now.
void cBoastLayer::setRowOpen(bool open) {
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_rows.size())) return;
    // The row data comes first because updateCellNode() reads the button's state from it. For row
    // 5 the cell is 5 / 2 = 2 and the slot 5 % 2 = 1. When the table has no such cell, the data
    // still holds the state for the next time the row is filled.
    m_rows[static_cast<size_t>(m_selectedRow)].boasted = !open;
    eng::TableView* table = getTable();
    eng::TableViewCell* cell = table ? table->cellAtIndex(static_cast<unsigned>(m_selectedRow / rowsPerCell())) : nullptr;
    if (eng::Node* node = cell ? cell->getChildByTag(kRowNodeTag + m_selectedRow % rowsPerCell()) : nullptr)
        updateCellNode(m_selectedRow, node);
    else if (m_pressed)
        m_pressed->setEnabled(open && !m_rows[static_cast<size_t>(m_selectedRow)].messageBlocked);
}

void cBoastLayer::onSend() {
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_rows.size())) return;
    // The row is closed before sending, so its button cannot start a second brag while the answer
    // is awaited. The overlay goes up before the send as well: onMessage() takes it down by tag,
    // and one added after an immediate answer would stay.
    setRowOpen(false);
    g_BoastUser.AddBoastUser(m_selectedId);
    cRequestingLayer::show(this, false, false, cBoastFlow::kMessageOverlayTag);
    cBoastFlow::sendMessage(this, this, m_selectedId, messageText());
}

void cBoastLayer::onMessage(const sKakaoArg& arg) {
    removeChildByTag(cBoastFlow::kMessageOverlayTag, true);
    // Type 0 is a sent message, and only then is the server told. On anything else the row opens
    // again, and the error appears only if there is a main layer to hold it.
    if (arg.type == 0) {
        cHintLayer::show(this, VUMPString::Format(40, g_Kakao.getReduceName(m_selectedId)), 1);
        SendBoast();
        return;
    }
    setRowOpen(true);
    if (eng::Layer* main = getCurrentMainLayer()) cPopupOk::show(main, cBoastFlow::errorText(arg));
}

void cBoastLayer::SendBoast() {
    cBoastFlow::sendBoast("count", "1", this, callfuncND_selector(cBoastLayer::onSendBoastN), this);
}

// The detail is not used here. The row stays closed even if the server refuses, as the message
// itself has gone out.
void cBoastLayer::onSendBoastN(eng::Node*, void* data) {
    Json::Value detail;
    cBoastFlow::boastReplied(data, this, detail);
}

// --- closing ---

void cBoastLayer::onOk(eng::Ref*, unsigned int) {
    // m_exiting is not reset, so a second press cannot restart the closing. The table is hidden
    // before the exit sequence starts, and touches come back in onExit().
    if (m_exiting) return;
    m_exiting = true;
    g_SoundLobby.playBtn();
    setTouchDispatch(false);
    if (eng::TableView* table = getTable()) table->setVisible(false);
    // A layout without the closing sequence closes at once: touches must come back.
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cBoastLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "exit") == 0) {
        close(this);
    } else if (std::strcmp(name, "Default Timeline") == 0) {
        if (eng::TableView* table = getTable()) table->setVisible(true);
    }
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cBoastLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

// onOk is the one control selector resolved by name; the brag buttons sit in the cell layout and
// are wired in createCellNode().
eng::SEL_CCControlHandler cBoastLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cBoastLayer::onOk);
    return nullptr;
}

bool cBoastLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mOk") return bindMember(mOk, pNode, kSource, "onAssignCCBMemberVariable", kMemberLine);
    if (name == "mNothing") return bindMember(mNothing, pNode, kSource, "onAssignCCBMemberVariable", kMemberLine);
    return false;
}
