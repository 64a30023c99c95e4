/*
 * Drives a popup that lists characters as cards in a vertical table. The catalogue fills mItems
 * once, a row index picks a code from it, and the card in that row is laid out for that code. Rows
 * come late: while mRowsPending is set the table counts no rows, and either a scheduled callback
 * or the end of the opening sequence clears it. Animation ends come back by sequence name and
 * decide when the table shows, when touches return and when the popup closes.
 */
#include "Classes/popup/cCharacterChoiceLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cBuyLevelUpPopup.h"
#include "Classes/popup/cCharacterChoiceCell.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// --- construction ---

cCharacterChoiceLayer* cCharacterChoiceLayer::create() {
    // autorelease() comes only after a good init(), so a failed popup is still held by this
    // function alone and can be deleted directly.
    auto* p = new cCharacterChoiceLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCharacterChoiceLayerLoader* cCharacterChoiceLayerLoader::loader() {
    auto* l = new cCharacterChoiceLayerLoader();
    l->autorelease();
    return l;
}

cCharacterChoiceLayer::cCharacterChoiceLayer() = default;

// A popup that never entered the stage gets no onExit, so the manager is dropped here as well. The
// table and the last costume manager stay retained through onExit and are let go here.
cCharacterChoiceLayer::~cCharacterChoiceLayer() {
    dropAnimationManager(mAnimationManager, this);
    eng::safeRelease(mTableView);
    dropCostumeNode();
}

cCharacterChoiceLayer* cCharacterChoiceLayer::show(eng::Node* parent, bool careMode) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCharacterChoiceLayer*>(
        readLayout(kLayout, parent, "cCharacterChoiceLayer", cCharacterChoiceLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCharacterChoiceLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // Root node and care mode must be set before the rows are built, because each card is given
    // both once, when it is created, and not again on reuse.
    popup->setAnimationManager(manager);
    popup->setRootNode(parent);
    popup->setCareMode(careMode);
    return popup;
}

bool cCharacterChoiceLayer::init() {
    if (!cPopupLayer::init()) return false;
    mItems.clear();
    g_itemdata.getCharacterList(mItems);
    sortItems(mItems);
    return true;
}

void cCharacterChoiceLayer::sortItems(std::vector<sItem>& items) {
    // The flags outrank the order: a recommended entry with order 9 comes before an owned,
    // unrecommended one with order 1. Entries equal in all four keys may land in either order, as
    // std::sort is not stable.
    std::sort(items.begin(), items.end(), [](const sItem& a, const sItem& b) {
        if (a.isRecommend != b.isRecommend) return a.isRecommend;
        if (a.isOwned != b.isOwned) return a.isOwned;
        if (a.isNew != b.isNew) return a.isNew;
        // Read as signed, an order of 0xFFFFFFFF counts as -1 and sorts before 0.
        return static_cast<int32_t>(a.order) < static_cast<int32_t>(b.order);
    });
}

std::string cCharacterChoiceLayer::costumeSequenceName() {
    const uint32_t code = g_Account.getCurrentCharacter(false);
    const cItemData::sItem* entry = g_itemdata.get(code);
    if (!entry || entry->costumes.empty()) return std::string();
    char name[24];
    // Costume code 3 gives "change03".
    std::snprintf(name, sizeof name, "change%02d", g_itemdata.getCostumeCode(code));
    return name;
}

void cCharacterChoiceLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

// --- opening and closing ---

void cCharacterChoiceLayer::onEnter() {
    if (!mTableView) {
        // The table stays hidden through the opening sequence, so its cards (a scene file
        // each) are built from the frame after the opening's instead of in the tap's frame.
        // The first call can come in the opening frame itself (a tap is handled before the
        // frame's update), so it builds nothing.
        mRowsPending = true;
        mTableView = cTableViewEx::create(this, eng::Size(getTableWidth(), getTableHeight()), this);
        if (mTableView) {
            mTableView->setPosition(eng::Point(getTableX(), getTableY()));
            addChild(mTableView);
            mTableView->retain();
            mTableView->setPercentDelegate(this);
            mTableView->setVisible(false);
        }
    }
    // Leaving the stage unschedules buildRows, so a popup that enters again with its rows still
    // pending starts the wait afresh.
    if (mRowsPending && mTableView) {
        mRowsWaitDone = false;
        schedule(schedule_selector(cCharacterChoiceLayer::buildRows));
    }
    if (eng::Node* above = getChildByTag(kTagAboveTable)) above->setZOrder(1);
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cCharacterChoiceLayer::buildRows(float) {
    // The first call only sets the flag; the second stops the schedule and builds the rows.
    if (!mRowsWaitDone) {
        mRowsWaitDone = true;
        return;
    }
    unschedule(schedule_selector(cCharacterChoiceLayer::buildRows));
    fillRows();
}

void cCharacterChoiceLayer::fillRows() {
    // Both buildRows and the end of the opening sequence come here; whichever is second finds the
    // flag cleared and does nothing.
    if (!mRowsPending || !mTableView) return;
    // Must be cleared before the table is sized, since numberOfCellsInTableView answers 0 while it
    // is set.
    mRowsPending = false;
    // The table was made empty: sized for its rows now, it shows its top, as a new list does,
    // and builds the cards in view.
    mTableView->updateContentSize();
    // The list's top shows at the smallest y offset: ten rows of 125 make 1250, so in a view 493
    // high the offset is 493 - 1250 = -757.
    mTableView->setContentOffset(eng::Point(0, mTableView->minContainerOffset().y));
}

void cCharacterChoiceLayer::onExit() {
    unschedule(schedule_selector(cCharacterChoiceLayer::buildRows));
    cPopupLayer::onExit();
    dropAnimationManager(mAnimationManager, this);
    if (mCostumeNode.animationManager && mCostumeNode.animationManager->getDelegate() == this)
        mCostumeNode.animationManager->setDelegate(nullptr);
    ReleaseCharacter();
    // onOk and ChangeCostumeAni turn touches off. With the delegates gone, no sequence end can
    // turn them on again, so it is done here.
    setTouchDispatch(true);
}

void cCharacterChoiceLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Off before the exit sequence starts, so that no further press arrives while it plays.
    setTouchDispatch(false);
    if (!runSequence(mAnimationManager, "exit")) close(this);   // a layout without it still closes
    if (mTableView) mTableView->setVisible(false);
}

void cCharacterChoiceLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    const std::string costume = costumeSequenceName();
    if (std::strcmp(name, "exit") == 0) {
        close(this);   // may destroy this popup
        return;
    }
    if (std::strcmp(name, "Default Timeline") == 0) {
        fillRows();   // an opening shorter than two frames ends before the rows were built
        if (mTableView) mTableView->setVisible(true);
        return;
    }
    // Without the empty check, a character with no costumes would match a sequence with an empty
    // name.
    if (!costume.empty() && costume == name) {
        setTouchDispatch(true);
        mCostumeNode.SetVisible(false);
    }
}

// --- rows ---

eng::Size cCharacterChoiceLayer::cellSizeForTable(eng::TableView*) {
    return eng::Size(getCellWidth(), getCellHeight());
}

unsigned int cCharacterChoiceLayer::numberOfCellsInTableView(eng::TableView*) {
    return mRowsPending ? 0u : static_cast<unsigned int>(mItems.size());
}

eng::TableViewCell* cCharacterChoiceLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // An index past the list gives code 0 instead of reading outside it.
    const uint32_t code = idx < mItems.size() ? mItems[idx].code : 0;
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (cCharacterChoiceCell* card = createCellNode(code)) {
            // The tag is how the card is found again below when its cell is reused. If no card
            // could be built, the cell stays empty and that lookup finds nothing.
            card->setTag(0);
            cell->addChild(card);
            card->setRootLayer(mRootNode);
        }
    }
    cell->setTag(static_cast<int>(idx));
    // Scripts and tests find a row by the character it shows.
    char name[32];
    std::snprintf(name, sizeof name, "character_%u", code);
    cell->setName(name);
    // A reused cell shows another row now: it is laid out again, every time.
    if (auto* card = dynamic_cast<cCharacterChoiceCell*>(cell->getChildByTag(0))) card->onUpdate(code);
    return cell;
}

// The code is not used here: a card belongs to no fixed character and gets its code from onUpdate
// in tableCellAtIndex.
cCharacterChoiceCell* cCharacterChoiceLayer::createCellNode(uint32_t) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* card = dynamic_cast<cCharacterChoiceCell*>(
        readLayout(kCellLayout, this, "cCharacterChoiceCell", cCharacterChoiceCellLoader::loader(), &manager));
    if (!card) {
        eng::log("[W] cCharacterChoiceLayer - %s does not give a card", kCellLayout);
        return nullptr;
    }
    // The integer halving keeps the position on whole units: 412 x 125 gives (206, 62), not 62.5.
    card->setPosition(eng::Point(static_cast<float>(static_cast<int>(getCellWidth()) / 2),
                                 static_cast<float>(static_cast<int>(getCellHeight()) / 2)));
    card->insertProgress();
    card->setCharacterChoiceLayer(this);
    card->setCareMode(mCareMode);
    card->setAnimationManager(manager);
    addCell(card);
    return card;
}

void cCharacterChoiceLayer::addCell(cCharacterChoiceCell* card) {
    // Cards are recorded when created, not when reused, so each is listed once.
    if (card) mCells.push_back(card);
}

void cCharacterChoiceLayer::ReleaseCharacter() {
    for (cCharacterChoiceCell* card : mCells) {
        card->ReleaseCharacter();
        // A card kept alive by a request still on its way must not call back into a gone popup.
        card->setCharacterChoiceLayer(nullptr);
    }
    mCells.clear();
}

// --- what the cards call ---

void cCharacterChoiceLayer::reloadData() {
    // Cleared first, or the reload would count no rows. A buildRows call still scheduled then
    // finds nothing left to fill.
    mRowsPending = false;
    if (mTableView) mTableView->reloadData();
}

void cCharacterChoiceLayer::buyLevelUpPress(uint32_t code) {
    const cAccount::sCharacter* owned = g_Account.getCharacter(code);
    // Only a character the account holds can be levelled up, and without a root node there is
    // nowhere to put the purchase popup.
    if (!owned || !mRootNode) return;
    cBuyLevelUpPopup* popup = cBuyLevelUpPopup::show(this, owned->code);
    if (!popup) return;
    mRootNode->addChild(popup);
    popup->setRoot(mRootNode);
}

void cCharacterChoiceLayer::ChangeCostumeAni() {
    setTouchDispatch(false);
    char file[64];
    // Character 7 loads "lb_ccb/character_change_007.ccbi". File and sequence are both read from
    // the account, so it must already hold the new costume when this is called.
    std::snprintf(file, sizeof file, "lb_ccb/character_change_%03u.ccbi", g_Account.getCurrentCharacter(false));
    // Dropping the earlier record first detaches its manager, so the end of an older animation
    // cannot turn touches on during the new one.
    dropCostumeNode();
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.loadbyCache(file, this, &manager);
    const std::string sequence = costumeSequenceName();
    if (!node || !manager || sequence.empty() || manager->getSequenceId(sequence.c_str()) < 0) {
        // Nothing to play: touches must not stay off waiting for an end that never comes.
        eng::log("[W] cCharacterChoiceLayer - no costume sequence \"%s\" in %s", sequence.c_str(), file);
        // The reference that came with the manager is given up here; on success it passes to
        // mCostumeNode and dropCostumeNode releases it.
        eng::safeRelease(manager);
        setTouchDispatch(true);
        return;
    }
    mCostumeNode.node = node;
    mCostumeNode.animationManager = manager;
    addChild(node, kCostumeZOrder);
    node->setVisible(true);
    // Set before the sequence starts, because its end is what turns touches on again and hides the
    // node.
    manager->setDelegate(this);
    mCostumeNode.SetAni(sequence.c_str(), false);
}

// Only the manager is the record's: an earlier node stays a hidden child until the popup goes.
void cCharacterChoiceLayer::dropCostumeNode() {
    if (mCostumeNode.animationManager) {
        if (mCostumeNode.animationManager->getDelegate() == this) mCostumeNode.animationManager->setDelegate(nullptr);
        mCostumeNode.animationManager->release();
    }
    // The emptied record makes a second call harmless, such as the destructor's after a failed
    // load.
    mCostumeNode = sCCBINode();
}

// --- binding ---

eng::SEL_MenuHandler cCharacterChoiceLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cCharacterChoiceLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                               const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCharacterChoiceLayer::onOk);
    return nullptr;
}

// No layout member is bound by name; the one node needed from the layout is found by
// kTagAboveTable in onEnter.
bool cCharacterChoiceLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }
