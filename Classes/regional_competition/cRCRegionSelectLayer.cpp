/*
 * Lets the player pick a region from a two-column list and sends the choice to the server. show()
 * builds the popup from its layout, init() reads the regions and preselects one, and onEnter()
 * builds the table, which stays hidden until the opening animation ends. A tapped cell calls back
 * into the layer, which stores the index and reloads the table. OK on a different region leads
 * through a confirmation to the request, whose reply updates g_rcdata before the popup closes.
 * Cancel without a current region goes through a second popup, which can close both.
 */
#include "Classes/regional_competition/cRCRegionSelectLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/regional_competition/cRegionalCompetition.h"

#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstring>

namespace {
const float kRowW = 400.0f, kRowH = 47.0f;
// The two cells of a row start 200 units apart, half of kRowW.
const float kColumnX[2] = {25.0f, 225.0f};
const float kColumnY = 23.0f;
const int kTagButton = 2000, kTagMark = 1001, kTagLabel = 1002;

// Decides only the list's size and position in onEnter(): 376 units show exactly eight rows of 47,
// the wide 430 a little over nine.
bool wide() { return cKakao::getSocialTarget() == 4; }
} // namespace

// --- a region cell ---

cRCRegionSelectCell* cRCRegionSelectCell::create() {
    auto* c = new cRCRegionSelectCell();
    if (c->init()) {
        c->autorelease();
        return c;
    }
    // A failed init() never reached autorelease(), so the object has to be deleted by hand.
    delete c;
    return nullptr;
}

cRCRegionSelectCell::~cRCRegionSelectCell() {
    eng::safeRelease(m_button);
    eng::safeRelease(m_mark);
    eng::safeRelease(m_label);
}

// Finds the button, mark and label by tag and keeps a reference to each, which the destructor
// gives back.
bool cRCRegionSelectCell::init() {
    if (!eng::Layer::init()) return false;
    m_root = g_CCBIDataManager.loadbyCache(kLayout, this, nullptr);
    // Without its layout the cell still counts as created. It stays blank, and its pointers stay
    // null, which is why later uses test them.
    if (!m_root) return true;
    addChild(m_root);
    auto keep = [](auto*& slot, eng::Node* node) {
        // The target type is taken from the slot itself, so a node with the right tag but another
        // class leaves the slot null and is not retained.
        slot = dynamic_cast<std::remove_reference_t<decltype(*slot)>*>(node);
        if (slot) slot->retain();
    };
    keep(m_button, m_root->findDescendantByTag(kTagButton));
    keep(m_mark, m_root->findDescendantByTag(kTagMark));
    keep(m_label, m_root->findDescendantByTag(kTagLabel));
    if (m_button) {
        m_button->removeTargetWithActionForControlEvents(nullptr, nullptr, eng::kControlEventTouchUpInside);
        m_button->addTargetWithActionForControlEvents(this, cccontrol_selector(cRCRegionSelectCell::onSelect),
                                                      eng::kControlEventTouchUpInside);
    }
    return true;
}

// Rebinds the cell to a row. Table cells are recycled, so the mark, the name and the index must
// all be set again each time.
void cRCRegionSelectCell::onUpdate(const cRCRegionRow* row, bool selected) {
    if (!row) return;
    erui::show(m_mark, selected);
    if (m_label) m_label->setString(row->name);
    // The index is copied rather than the row pointer, so a later tap does not depend on the row
    // still being there.
    m_index = row->index;
}

void cRCRegionSelectCell::onSelect(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The layer reloads its table in this call, which can rebind this very cell to fresh data.
    if (m_layer) m_layer->onSelect(m_index);
}

// --- the choice ---

cRCRegionSelectLayer* cRCRegionSelectLayer::create() {
    auto* p = new cRCRegionSelectLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRCRegionSelectLayerLoader* cRCRegionSelectLayerLoader::loader() {
    auto* l = new cRCRegionSelectLayerLoader();
    l->autorelease();
    return l;
}

// Chooses the region marked at opening. A pending next region wins over the current one: with next
// 7 and current 3, both m_opened and m_selected become 7. With neither, both stay 0 and OK does
// nothing until a cell is tapped.
bool cRCRegionSelectLayer::init() {
    if (!cPopupLayer::init()) return false;
    const int next = g_rcdata.getNextRegion();
    m_opened = next != 0 ? next : g_rcdata.getCurrentRegion();
    if (m_opened != 0) m_selected = m_opened;
    getRegionList();
    return true;
}

// Builds the popup but does not attach it; the caller adds it to a parent. Returns null, after
// logging, when the layout does not produce this class.
cRCRegionSelectLayer* cRCRegionSelectLayer::show(eng::Node* owner, cWeekRankLayer* panel) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cRCRegionSelectLayer*>(
        readLayout(kLayout, owner, "cRCRegionSelectLayer", cRCRegionSelectLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRCRegionSelectLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // setWeekRankLayer() only stores the pointer, so the reference that the destructor releases is
    // taken here.
    if (panel) panel->retain();
    popup->setWeekRankLayer(panel);
    return popup;
}

cRCRegionSelectLayer::~cRCRegionSelectLayer() {
    dropAnimationManager(m_animationManager, this);
    if (m_table) {
        // The table may be held elsewhere for longer than this layer, so its callbacks are cut
        // before the layer goes away.
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    eng::safeRelease(m_table);
    eng::safeRelease(m_panel);
}

void cRCRegionSelectLayer::getRegionList() {
    m_regions.clear();
    for (const auto& r : g_rcdata.getRegionData()) m_regions.push_back(sData{r.first, r.second});
    // Sorting by index fixes the order on screen, filled left to right and then down.
    std::sort(m_regions.begin(), m_regions.end());
}

// Only records the choice; nothing is sent before OK. The reload moves the mark, because
// tableCellAtIndex() compares each row with m_selected.
void cRCRegionSelectLayer::onSelect(int index) {
    m_selected = index;
    if (m_table) m_table->reloadData();
}

// The wording depends on whether the player already has a region: kTextChange if so, kTextJoin if
// this is the first one.
std::string cRCRegionSelectLayer::confirmText() const {
    return VUMPString::Format(g_rcdata.getCurrentRegion() != 0 ? kTextChange : kTextJoin, g_rcdata.getRegionName(m_selected));
}

// Index 0 means nothing is chosen, so the tap only makes its sound. If the popup opened on 3 and 3
// is still selected, it closes without a request; with 5 selected, the confirmation comes first.
void cRCRegionSelectLayer::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    if (m_selected == 0) return;
    if (m_selected == m_opened) {
        onClose();
        return;
    }
    // Without a main layer there is no place for the confirmation, so nothing is sent and the
    // choice stays open.
    if (eng::Layer* main = getCurrentMainLayer())
        cPopupOkCancel::show(main, this, callfunc_selector(cRCRegionSelectLayer::sendChange), nullptr, nullptr, confirmText());
}

// Gives the confirmation a callback without arguments, the form callfunc_selector takes.
void cRCRegionSelectLayer::sendChange() { requestData(); }

// Sends the selected region with the player's nickname and picture address; the reply arrives in
// requestDataN().
void cRCRegionSelectLayer::requestData() {
    const sLocalUser& me = g_Kakao.getLocalUser();
    cRequest request("area/change");
    request.put("region", m_selected);
    request.put("katalk-name", me.nickname);
    request.put("katalk-picture", me.profileImageUrl);
    request.send(this, callfuncND_selector(cRCRegionSelectLayer::requestDataN), true, getCurrentMainLayer());
}

// A result of 0 is success. Any other value shows the failure and leaves the popup open with its
// selection, so the player can try again.
void cRCRegionSelectLayer::requestDataN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // onChange() is true only if the reply carried a region or rank field. The done message
    // depends on that, while the popup closes either way.
    if (g_rcdata.onChange(response.getValue()))
        if (eng::Layer* main = getCurrentMainLayer()) cHintLayer::show(main, VUMPString::Get(kTextDone), 1);
    onClose();
}

// A player who has a region leaves at once. One without a region is asked first, and that popup
// calls onClose() here if the answer is to leave.
void cRCRegionSelectLayer::onCancel(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    if (g_rcdata.getCurrentRegion() != 0) {
        onClose();
        return;
    }
    if (eng::Layer* main = getCurrentMainLayer())
        if (cRCRegionCloseLayer* confirm = cRCRegionCloseLayer::show(this, this)) main->addChild(confirm);
}

// Common way out for OK, Cancel, the server reply and the leave confirmation. The list is hidden
// before the exit animation, and the panel redraws its rank while this layer still holds it.
void cRCRegionSelectLayer::onClose() {
    if (m_closing) return;
    erui::show(m_table, false);
    if (m_panel) m_panel->refreshMyRCRank();
    closeThroughExit(m_animationManager, m_closing);
}

// --- the table ---

eng::Size cRCRegionSelectLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kRowW, kRowH); }

unsigned int cRCRegionSelectLayer::numberOfCellsInTableView(eng::TableView*) {
    // Rounds up so that an odd region gets a row of its own: 5 regions give (5 + 1) / 2 = 3 rows.
    return static_cast<unsigned int>((m_regions.size() + 1) / 2);
}

// Fills one row with up to two regions. A new row gets two cells tagged 0 and 1, and a recycled
// row finds them again by those tags.
eng::TableViewCell* cRCRegionSelectLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        for (int k = 0; k < 2; ++k)
            if (cRCRegionSelectCell* region = cRCRegionSelectCell::create()) {
                region->setTag(k);
                region->setPosition(eng::Point(kColumnX[k], kColumnY));
                // The cell reports its taps to this layer, so the link is made once, when the cell
                // is created.
                region->setTableLayer(this);
                cell->addChild(region);
            }
    }
    cell->setTag(static_cast<int>(idx));
    for (int k = 0; k < 2; ++k) {
        auto* region = dynamic_cast<cRCRegionSelectCell*>(cell->getChildByTag(k));
        if (!region) continue;
        // Row 2 covers entries 4 and 5. With 5 regions, entry 4 is shown and the right-hand cell
        // is hidden.
        const size_t entry = 2 * static_cast<size_t>(idx) + static_cast<size_t>(k);
        if (entry >= m_regions.size()) {
            region->setVisible(false);
            continue;
        }
        // A recycled cell may have been hidden as the empty half of the last row.
        region->setVisible(true);
        region->onUpdate(&m_regions[entry], m_regions[entry].index == m_selected);
    }
    return cell;
}

// --- entering and leaving ---

void cRCRegionSelectLayer::onEnter() {
    cPopupLayer::onEnter();
    if (!m_regions.empty() && !m_table) {
        const bool w = wide();
        m_table = eng::TableView::create(nullptr, w ? eng::Size(400, 430) : eng::Size(400, 376));
        m_table->setDirection(eng::kScrollViewDirectionVertical);
        m_table->setPosition(w ? eng::Point(40, 165) : eng::Point(40, 225));
        m_table->setVerticalFillOrder(eng::kTableViewFillTopDown);
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        addChild(m_table);
        m_table->reloadData();
        // The list starts at its top row, however few rows it has.
        m_table->setContentOffset(eng::Point(0, m_table->minContainerOffset().y), false);
        // This reference belongs to m_table and is released in the destructor, apart from the one
        // the parent holds.
        m_table->retain();
        // Hidden until completedAnimationSequenceNamed() reports the end of "Default Timeline".
        m_table->setVisible(false);
        m_table->setBounceable(false);
    }
    g_SoundLobby.playPopupOpen();
    // With no opening sequence to wait for, that callback would never come and the list would stay
    // hidden, so it is shown now.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0) erui::show(m_table, true);
}

void cRCRegionSelectLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
    setTouchDispatch(true);
}

// Drives both ends of the popup's life: the opening sequence reveals the list, and "exit" removes
// the popup.
void cRCRegionSelectLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        erui::show(m_table, true);
    } else if (std::strcmp(name, "exit") == 0) {
        erui::show(m_table, false);
        // The popup may be destroyed by this call, so nothing may touch its members afterwards.
        close(this);
    }
}

eng::SEL_MenuHandler cRCRegionSelectLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

// Connects the layout's two button names to their handlers. The strings must match the layout; any
// other name resolves to null.
eng::SEL_CCControlHandler cRCRegionSelectLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cRCRegionSelectLayer::onCancel);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRCRegionSelectLayer::onOk);
    return nullptr;
}

bool cRCRegionSelectLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

// --- the confirmation of leaving without a region ---

cRCRegionCloseLayer* cRCRegionCloseLayer::create() {
    auto* p = new cRCRegionCloseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRCRegionCloseLayerLoader* cRCRegionCloseLayerLoader::loader() {
    auto* l = new cRCRegionCloseLayerLoader();
    l->autorelease();
    return l;
}

bool cRCRegionCloseLayer::init() { return cPopupLayer::init(); }

// Builds the question unattached, like the choice's own show(), and ties it to the choice it may
// close.
cRCRegionCloseLayer* cRCRegionCloseLayer::show(eng::Node* owner, cRCRegionSelectLayer* choice) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cRCRegionCloseLayer*>(
        readLayout(kLayout, owner, "cRCRegionCloseLayer", cRCRegionCloseLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRCRegionCloseLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setSelectLayer(choice);
    return popup;
}

cRCRegionCloseLayer::~cRCRegionCloseLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(m_choice);
}

void cRCRegionCloseLayer::setSelectLayer(cRCRegionSelectLayer* choice) {
    // Retaining first keeps the object alive when the same choice is set again.
    if (choice) choice->retain();
    eng::safeRelease(m_choice);
    m_choice = choice;
}

// The answer "leave": both popups close. If the exit sequence cannot run, finish() is called
// directly; otherwise it follows from the animation callback.
void cRCRegionCloseLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    m_closeBoth = true;
    if (!runSequence(m_animationManager, "exit")) finish();
    else m_closing = true;
}

// The answer "stay": only this popup closes and the choice remains open for a selection.
void cRCRegionCloseLayer::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    m_closeBoth = false;
    if (!runSequence(m_animationManager, "exit")) finish();
    else m_closing = true;
}

void cRCRegionCloseLayer::finish() {
    // The choice is kept alive across our own removal.
    cRCRegionSelectLayer* choice = m_choice;
    if (choice) choice->retain();
    // Copied before close(), after which this object and its members may be gone.
    const bool both = m_closeBoth;
    close(this);
    // The choice runs its own exit, and its m_closing test ignores the call if it is already
    // closing.
    if (both && choice) choice->onClose();
    eng::safeRelease(choice);
}

void cRCRegionCloseLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cRCRegionCloseLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) finish();
}

eng::SEL_MenuHandler cRCRegionCloseLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRCRegionCloseLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cRCRegionCloseLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRCRegionCloseLayer::onOk);
    return nullptr;
}

bool cRCRegionCloseLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }
