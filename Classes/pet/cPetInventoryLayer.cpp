/*
 * Shows the player's pets in a scrolling table, sorted by importance, with buttons for drawing,
 * combining and browsing pets. refreshPetList() copies the account's inventory into mList, and the
 * table callbacks turn each entry into a row. Touching a row opens the info popup, after a server
 * request if the game data asks for one. Touches and the table stay off until the entry animation
 * ends, and closing runs an exit animation before the stored callback is called. A "changepet"
 * notification rebuilds the list, so mList must always be refreshed before the table reloads.
 */
#include "Classes/pet/cPetInventoryLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/layer/cTableViewEx.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetBookPopupLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetGachaFromPetLayer.h"
#include "Classes/pet/cPetInfoLayer.h"
#include "Classes/pet/cPetInventoryCell.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstring>

namespace {

// Drops the popup quietly if either side is null, so callers can pass the result of show()
// straight in.
void addTo(eng::Node* parent, eng::Node* popup) {
    if (parent && popup) parent->addChild(popup);
}

} // namespace

// Sort order: new pets first, then the pet in use, then higher level, higher grade, and name from
// A to Z. A new level 1 pet therefore stands above the level 30 pet in use. Each key counts only
// when all earlier ones are equal, which gives stable_sort the consistent order it needs.
bool cPetInventoryLayer::sItem::operator<(const sItem& o) const {
    if (isNew != o.isNew) return isNew;
    if (inUse != o.inUse) return inUse;
    if (level != o.level) return level > o.level;
    if (grade != o.grade) return grade > o.grade;
    return name < o.name;
}

cPetInventoryLayer* cPetInventoryLayer::create() {
    auto* p = new cPetInventoryLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetInventoryLayerLoader* cPetInventoryLayerLoader::loader() {
    auto* l = new cPetInventoryLayerLoader();
    l->autorelease();
    return l;
}

cPetInventoryLayer::cPetInventoryLayer() = default;

cPetInventoryLayer::~cPetInventoryLayer() {
    dropAnimationManager(mAnimationManager, this);
    if (mTableView) {
        // The table may outlive this destructor body, since it is still a child of the layer.
        // Clearing both pointers keeps it from calling back into an object that is being
        // destroyed.
        mTableView->setDataSource(nullptr);
        mTableView->setDelegate(nullptr);
        mTableView->release();
    }
    eng::safeRelease(mRareNode);
    eng::safeRelease(mNormalNode);
}

// The parent is only remembered as the root node; adding the popup to the scene is left to the
// caller.
cPetInventoryLayer* cPetInventoryLayer::show(eng::Node* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetInventoryLayer*>(
        readLayout(kLayout, parent, "cPetInventoryLayer", cPetInventoryLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cPetInventoryLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->setRootNode(parent);
    return popup;
}

// Same as above, but also stores a callback that runs after the popup has closed with its exit
// step.
cPetInventoryLayer* cPetInventoryLayer::show(eng::Node* parent, eng::Ref* target, eng::SEL_CallFunc callback) {
    cPetInventoryLayer* popup = show(parent);
    if (popup) popup->setCallback(target, callback);
    return popup;
}

void cPetInventoryLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

// During a rare event the list starts 85 units higher and is 80 units shorter, at the same width.
// onEnter() shows mRareNode under the same condition.
eng::Rect cPetInventoryLayer::tableRect(bool rareEvent) {
    return rareEvent ? eng::Rect(31, 295, 418, 343) : eng::Rect(31, 210, 418, 423);
}

// --- the list ---

void cPetInventoryLayer::refreshPetList() {
    // Cleared before the empty check, so an empty inventory also gives an empty list.
    mList.clear();
    const std::map<uint32_t, cAccount::sPet>& pets = g_Account.getPetInventory();
    if (pets.empty()) return;
    const uint32_t current = g_Account.getCurrentPetSerial();
    // A copy, so entries can be struck off below without changing the account's own list.
    std::list<uint32_t> fresh = g_Account.getNewPetList();
    for (const auto& p : pets) {
        sItem item;
        item.serial = p.first;
        item.petIndex = p.second.itemCode;
        item.inUse = p.first == current;
        auto it = std::find(fresh.begin(), fresh.end(), p.first);
        if (it != fresh.end()) {
            item.isNew = true;
            // A serial appears once in the inventory, so a found entry is no longer needed and
            // later searches get shorter.
            fresh.erase(it);
        }
        // Negative experience counts as 0; the unsigned cast would turn it into a huge value.
        item.level = cPetData::getLevel(static_cast<unsigned>(std::max(p.second.exp, 0)));
        // A pet the catalogue does not know is still listed (grade 0, no name): it is owned.
        if (const cPetData::sData* record = g_petdata.getData(item.petIndex)) {
            item.grade = record->grade;
            item.name = record->name;
        }
        mList.push_back(item);
    }
    // The inventory map runs in ascending serial order and the sort is stable, so pets equal in
    // every key stay in that order.
    std::stable_sort(mList.begin(), mList.end());
}

void cPetInventoryLayer::reloadData() {
    if (mTableView) mTableView->reloadData();
}

// Loads one row from its layout. A failed load is logged and returns null, which leaves a blank
// row in the table instead of stopping it.
cPetInventoryCell* cPetInventoryLayer::createCellNode() {
    auto* cell = dynamic_cast<cPetInventoryCell*>(
        g_CCBIDataManager.load(kCellLayout, this, nullptr, "cPetInventoryCell", cPetInventoryCellLoader::loader()));
    if (!cell) {
        eng::log("[W] cPetInventoryLayer - %s does not give a row", kCellLayout);
        return nullptr;
    }
    // Half the row height places the row at the vertical middle of its table cell.
    cell->setPosition(eng::Point(208, getCellHeight() / 2));
    cell->setTableLayer(this);
    return cell;
}

// Reuses a cell that scrolled out of view when there is one and loads the layout only for a new
// cell. In both cases the row is then filled from mList[idx].
eng::TableViewCell* cPetInventoryLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // The table must always receive a cell, so an index past the end gets an empty one.
    if (idx >= mList.size()) return eng::TableViewCell::create();
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (cPetInventoryCell* node = createCellNode()) {
            // Tag 0 marks the row inside its cell; the lookup below and tableCellTouched() both
            // find it by that tag. The cell's own tag holds the list index.
            node->setTag(0);
            node->setRootLayer(mRootNode);
            cell->addChild(node);
        }
    }
    cell->setTag(static_cast<int>(idx));
    if (auto* node = dynamic_cast<cPetInventoryCell*>(cell->getChildByTag(0)))
        node->onUpdate(mList[idx].serial, mList[idx].petIndex, mList[idx].isNew);
    return cell;
}

// A cell without a row, such as one whose layout failed to load, plays the sound and does nothing
// more.
void cPetInventoryLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    g_SoundLobby.playBtn();
    auto* node = cell ? dynamic_cast<cPetInventoryCell*>(cell->getChildByTag(0)) : nullptr;
    if (!node) return;
    // One setting decides whether fresh details are fetched first or the popup opens at once with
    // what the account already holds.
    if (g_petdata.IsRequestInfoOnView())
        requestPetInfo(node->getSerial());
    else
        openPetInfo(node->getSerial());
}

void cPetInventoryLayer::openPetInfo(uint32_t serial) {
    if (serial == 0) return;
    eng::Node* main = getCurrentMainLayer();
    addTo(main, cPetInfoLayer::show(main, cPetInfoLayer::kModeOwned, 0, serial));
}

void cPetInventoryLayer::requestPetInfo(uint32_t serial) {
    cRequest request("pet/info");
    request.put("serial", static_cast<int>(serial));
    request.send(this, callfuncND_selector(cPetInventoryLayer::requestPetInfoN), true, getCurrentMainLayer());
}

void cPetInventoryLayer::requestPetInfoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // The toast goes on the layer the player sees: the care scene has no main menu.
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    const Json::Value& detail = response.getValue();
    // Stored before the popup opens, because the popup reads the pet from the account and not from
    // the reply.
    g_Account.onPetBasicInfo(detail);
    openPetInfo(acctjson::U(detail, "serial"));
}

// The order matters: the table asks for rows during the reload, and those rows must come from the
// new list.
void cPetInventoryLayer::onRefresh(eng::Ref*) {
    refreshPetList();
    reloadData();
    // A drawn pet sorts to the top; a reload keeps the old offset, which a longer list would
    // leave pointing below it.
    if (mTableView)
        mTableView->scrollToRow(0, getCellHeight(), static_cast<int>(mList.size()), false);
}

// --- buttons ---

void cPetInventoryLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mClosing) return;
    mClosing = true;
    // The table is hidden at once, before the exit animation starts.
    if (mTableView) mTableView->setVisible(false);
    // If the exit animation cannot run, the closing step is called directly, since no end callback
    // would follow.
    if (!runSequence(mAnimationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cPetInventoryLayer::onCompose(eng::Ref*, unsigned int) {
    g_SoundLobby.playPopupSpecial();
    eng::Node* main = getCurrentMainLayer();
    addTo(main, cPetGachaFromPetLayer::show(main));
}

// Used by both draw buttons, with kind 0 for coin and 1 for milk. The popup is added to the main
// layer first and then gets its enter animation and this popup's root node.
void cPetInventoryLayer::openGacha(int kind) {
    eng::Node* main = getCurrentMainLayer();
    cPetgatcharPopupLayer* popup = main ? cPetgatcharPopupLayer::show(main, kind) : nullptr;
    if (!popup) return;
    main->addChild(popup);
    popup->setEnterAni();
    popup->setRoot(mRootNode);
}

void cPetInventoryLayer::onCoin(eng::Ref*, unsigned int) {
    g_SoundLobby.playPopupSpecial();
    openGacha(0);
}

void cPetInventoryLayer::onMilk(eng::Ref*, unsigned int) {
    g_SoundLobby.playPopupSpecial();
    // Outside a rare event the milk draw is refused with a message and no draw popup opens.
    if (!g_petdata.isRareEvent()) {
        if (eng::Node* main = getCurrentMainLayer()) cPopupOk::show(main, VUMPString::GetPetString(19));
        return;
    }
    openGacha(1);
}

void cPetInventoryLayer::onPetBook(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    addTo(getCurrentMainLayer(), cPetBookPopupLayer::load(this));
}

void cPetInventoryLayer::onPetDesc(eng::Ref*, unsigned int) { g_SoundLobby.playBtn(); }

// --- entering and leaving ---

void cPetInventoryLayer::onEnter() {
    // Touches stay off during the entry animation; completedAnimationSequenceNamed() turns them on
    // again.
    setTouchDispatch(false);
    g_Account.eraseNewPet();
    refreshPetList();
    // The table is built only on the first entry; a later one reuses it and just reloads the rows.
    if (!mTableView) {
        const eng::Rect rect = tableRect(g_petdata.isRareEvent());
        mTableView = cTableViewEx::create(this, rect.size, this);
        if (mTableView) {
            mTableView->setPosition(rect.origin);
            addChild(mTableView);
            // This reference belongs to mTableView and is released in the destructor, apart from
            // the one the layer holds on its child.
            mTableView->retain();
        }
    }
    if (mTableView) {
        mTableView->reloadData();
        // Hidden until the entry timeline ends, so the rows do not appear before the rest of the
        // popup has settled.
        mTableView->setVisible(false);
    }
    // The table was added at the default order 0, after the layout's own nodes, so it would be
    // drawn over them. Order 1 lifts this node above it.
    if (eng::Node* above = getChildByTag(kTagAboveList)) reorderChild(above, 1);
    if (mRareNode) mRareNode->setVisible(g_petdata.isRareEvent());
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cPetInventoryLayer::onRefresh),
                                                        "changepet", nullptr);
    // A layout without the entry timeline would leave touches off for good.
    if (!mAnimationManager || mAnimationManager->getSequenceId("Default Timeline") < 0)
        completedAnimationSequenceNamed("Default Timeline");
}

void cPetInventoryLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, "changepet");
    dropAnimationManager(mAnimationManager, this);
    cPopupLayer::onExit();
    // Covers a popup that leaves before its entry timeline has finished, which would otherwise
    // leave touches off.
    setTouchDispatch(true);
}

// Handles the end of two timelines: the entry one makes the list usable, and the exit one closes
// the popup and informs whoever opened it. Other names are ignored.
void cPetInventoryLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        setTouchDispatch(true);
        if (mTableView) mTableView->setVisible(true);
        g_Account.getViewStuffe("myPetView", false);
    } else if (std::strcmp(name, "exit") == 0) {
        // The callback's target outlives this popup (it opened it); this popup may be gone
        // after the close, so the callback is taken first.
        const sPopupCallback callback = mCallback;
        close(this);
        callback.call();
    }
}

// --- binding ---

eng::SEL_CCControlHandler cPetInventoryLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cPetInventoryLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCompose", cPetInventoryLayer::onCompose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoin", cPetInventoryLayer::onCoin);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMilk", cPetInventoryLayer::onMilk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPetBook", cPetInventoryLayer::onPetBook);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPetDesc", cPetInventoryLayer::onPetDesc);
    return nullptr;
}

// Both nodes bound here are released in the destructor, so a new binding needs its own release
// there.
bool cPetInventoryLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRareNode", eng::Node*, mRareNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNormalNode", eng::Node*, mNormalNode);
    return false;
}
