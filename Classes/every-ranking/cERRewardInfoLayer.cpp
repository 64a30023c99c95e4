/*
 * Lists the ranking rewards in a scrolling table with three tabs. init copies the reward rows into
 * one list per tab, and setTab copies the chosen list into m_shown, from which the table callbacks
 * take the row count and the contents. Rows are drawn by cERRewardInfoCell, whose nodes are reused
 * while scrolling, so an update has to set afresh whatever differs between rows. The table is made
 * in code on the first non-empty tab and stays hidden until the opening animation ends. m_shown
 * must therefore be filled before the table is created or reloaded.
 */
#include "Classes/every-ranking/cERRewardInfoLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cConfig.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/every-ranking/cEveryRanking.h"

#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/ui/MenuItem.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/every-ranking/cERRewardInfoLayer";
const int kMemberLine = 140;
const float kRowW = 420.0f;
const float kRowH = 70.0f;
const int kCellTag = 0;
// The three text labels use 101, 102 and 103, reached as kTagText0 + i, so another node must not
// take 102 or 103.
const int kTagTitle = 100, kTagText0 = 101, kTagTrophy = 104, kTagMarker = 105;

// Appends without clearing, which lets fillLists join two sources in one tab. Because the rows go
// into the popup's own lists, the row count stays fixed while the table scrolls.
void copyRows(const std::vector<cEveryRanking::sReward>& from, std::vector<cERRewardInfoRow>& to) {
    for (const cEveryRanking::sReward& r : from) {
        cERRewardInfoRow row;
        row.title = r.title;
        row.text = r.text;
        row.colour = r.color;
        row.medal = r.medal;
        to.push_back(row);
    }
}
} // namespace

// --- the row ---

cERRewardInfoCell* cERRewardInfoCell::create() {
    auto* c = new cERRewardInfoCell();
    if (c->init()) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

// A missing layout does not fail the cell: it stays empty and tagging finds no nodes. tagging has
// to follow addChild, since it searches among the cell's descendants.
bool cERRewardInfoCell::init() {
    if (!eng::Layer::init()) return false;
    if (eng::Node* content = g_CCBIDataManager.loadbyCache(kLayout, this, nullptr)) addChild(content);
    tagging();
    return true;
}

// Looks the nodes up once so that updates while scrolling need no search. A node that is absent or
// of another type gives null.
void cERRewardInfoCell::tagging() {
    m_title = findDescendantByTag(kTagTitle);
    for (int i = 0; i < 3; ++i) m_texts[i] = dynamic_cast<eng::LabelTTF*>(findDescendantByTag(kTagText0 + i));
    m_trophy = dynamic_cast<eng::Sprite*>(findDescendantByTag(kTagTrophy));
    m_marker = findDescendantByTag(kTagMarker);
}

// Fills a cell that may still show another row, so it sets both the visible and the hidden state
// of its parts. The tab matters just for the marker, and updateCellNode passes a real tab for the
// first row alone.
void cERRewardInfoCell::onUpdate(const cERRewardInfoRow* row, bool, int tab) {
    if (!row) return;
    erui::setText(m_title, row->title);
    const int locale = g_Config.getTargetLocale();
    erui::show(m_marker, (locale == 1 && tab == 0) || (locale == 3 && tab == 1));
    // The colour picks one of three labels placed in the layout, with values from 2 upwards
    // sharing the last: colour 5 gives k = 2. The text goes to the chosen label and the other two
    // are hidden, so a reused cell cannot show two texts.
    const int k = row->colour < 2 ? row->colour : 2;
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == k;
        if (chosen) erui::setText(m_texts[i], row->text);
        erui::show(m_texts[i], chosen);
    }
    if (!m_trophy) return;
    // Medals 0 to 3 have a picture and any other value hides the trophy. Frame names count from 1,
    // so medal 0 gives lb_trophy01_s.png and medal 3 gives lb_trophy04_s.png.
    if (row->medal < 0 || row->medal > 3) {
        m_trophy->setVisible(false);
        return;
    }
    m_trophy->setVisible(true);
    char frame[32];
    std::snprintf(frame, sizeof frame, "lb_trophy%02d_s.png", row->medal + 1);
    erui::setFrame(m_trophy, frame);
}

// --- the popup ---

cERRewardInfoLayer* cERRewardInfoLayer::create() {
    auto* p = new cERRewardInfoLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERRewardInfoLayerLoader* cERRewardInfoLayerLoader::loader() {
    auto* l = new cERRewardInfoLayerLoader();
    l->autorelease();
    return l;
}

// The lists are filled here because onEnter opens tab 0 straight away.
bool cERRewardInfoLayer::init() {
    if (!cPopupLayer::init()) return false;
    fillLists();
    return true;
}

// Clearing first keeps a repeated call from doubling the rows, as copyRows appends. Tab 0 holds
// the percentage rewards followed by the rank rewards, in the order of the two calls.
void cERRewardInfoLayer::fillLists() {
    for (auto& list : m_lists) list.clear();
    copyRows(g_everyrank.getRewardsPercent(), m_lists[0]);
    copyRows(g_everyrank.getRewardsRank(), m_lists[0]);
    copyRows(g_everyrank.getRewardsPlaycount(), m_lists[1]);
    copyRows(g_everyrank.getRewardsEvent(), m_lists[2]);
}

cERRewardInfoLayer* cERRewardInfoLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERRewardInfoLayer*>(
        readLayout(kLayout, owner, "cERRewardInfoLayer", cERRewardInfoLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERRewardInfoLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cERRewardInfoLayer::~cERRewardInfoLayer() {
    dropAnimationManager(m_animationManager, this);
    // The table is also a child of this popup, so the base class still holds it after this
    // destructor has run and the lists are gone. Cutting both links first keeps it from calling
    // back into a half-destroyed object. The release that follows answers the retain in setTab.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    eng::safeRelease(m_table);
    for (int i = 0; i < 3; ++i) {
        eng::safeRelease(mTabs[i]);
        eng::safeRelease(mTabText[i]);
        eng::safeRelease(mTabTextUnder[i]);
    }
}

void cERRewardInfoLayer::getDataList() {
    m_shown.clear();
    m_shown = m_lists[m_tab == 0 ? 0 : (m_tab == 1 ? 1 : 2)];
}

// Switches the buttons, the texts and the rows together. The selected tab's button is disabled, so
// it cannot be pressed again, and its text is swapped for the "under" variant.
void cERRewardInfoLayer::setTab(int tab) {
    m_tab = tab;
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == tab;
        if (mTabs[i]) mTabs[i]->setEnabled(!selected);
        erui::show(mTabText[i], !selected);
        erui::show(mTabTextUnder[i], selected);
    }
    getDataList();
    // An empty list just hides the table. Its old cells remain in it, but the next tab with rows
    // reloads before anyone sees them. If no table exists yet, none is made.
    if (m_shown.empty()) {
        erui::show(m_table, false);
        return;
    }
    if (m_table) {
        m_table->setVisible(true);
        m_table->reloadData();
        // Returns to the top, since the scroll position of the previous tab could lie beyond the
        // end of a shorter list.
        m_table->scrollToRow(0, kRowH, static_cast<int>(m_shown.size()), false);
        return;
    }
    // Created without a data source so that direction and fill order are in place before the table
    // asks for rows. Top-down filling puts index 0, the row that can carry the marker, at the top.
    m_table = eng::TableView::create(nullptr, eng::Size(kRowW, getTableH()));
    m_table->setDirection(eng::kScrollViewDirectionVertical);
    m_table->setPosition(eng::Point(30.0f, getTableY()));
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(eng::kTableViewFillTopDown);
    m_table->setDataSource(this);
    m_table->updateContentSize();
    addChild(m_table);
    m_table->reloadData();
    // Keeps m_table valid independently of the parent's own hold on its child.
    m_table->retain();
    m_table->setBounceable(true);
    m_table->setVisible(true);
}

cERRewardInfoCell* cERRewardInfoLayer::createCellNode() { return cERRewardInfoCell::create(); }

// Hides the node for an index past the list and shows it again for a valid one, as a reused node
// may have been hidden before.
void cERRewardInfoLayer::updateCellNode(unsigned int index, eng::Node* node) {
    auto* cell = dynamic_cast<cERRewardInfoCell*>(node);
    if (!cell) return;
    if (index >= m_shown.size()) {
        cell->setVisible(false);
        return;
    }
    cell->setVisible(true);
    // The first row of tabs 0 and 1 passes its tab, which lets onUpdate show the marker. Other
    // rows pass -1, which matches neither marker condition.
    if (index == 0 && (m_tab == 0 || m_tab == 1)) cell->onUpdate(&m_shown[index], true, m_tab);
    else cell->onUpdate(&m_shown[index], false, -1);
}

eng::Size cERRewardInfoLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kRowW, kRowH); }

unsigned int cERRewardInfoLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_shown.size());
}

eng::TableViewCell* cERRewardInfoLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // The table must get a cell even for an index outside the list, so it receives a blank one.
    if (idx >= m_shown.size()) return eng::TableViewCell::create();
    // A reused cell already contains its row node, so one is built just for a new cell. If that
    // fails, the cell has no row node and updateCellNode returns without drawing.
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (cERRewardInfoCell* node = createCellNode()) {
            node->setTag(kCellTag);
            node->setPosition(eng::Point(kRowW / 2, kRowH / 2));
            cell->addChild(node);
        }
    }
    // The index goes on the outer cell, while the row node inside keeps kCellTag, by which the
    // next line finds it.
    cell->setTag(static_cast<int>(idx));
    updateCellNode(idx, cell->getChildByTag(kCellTag));
    return cell;
}

// setTab makes the table visible, so hiding has to come after it. The end of "Default Timeline"
// reveals the table; if the layout lacks that sequence, no such signal would come, and it is shown
// at once.
void cERRewardInfoLayer::onEnter() {
    cPopupLayer::onEnter();
    setTab(0);
    erui::show(m_table, false);
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0) erui::show(m_table, true);
}

void cERRewardInfoLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

// These numbers index m_lists, the tab buttons and their texts alike, so a new order has to be
// applied in all of those places.
void cERRewardInfoLayer::onSelectRank(eng::Ref*) { setTab(0); }
void cERRewardInfoLayer::onSelectPlaycount(eng::Ref*) { setTab(1); }
void cERRewardInfoLayer::onSelectEvent(eng::Ref*) { setTab(2); }

void cERRewardInfoLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // The table is taken away before the exit sequence starts, and the popup itself closes when
    // that sequence ends.
    erui::show(m_table, false);
    closeThroughExit(m_animationManager, m_closing);
}

void cERRewardInfoLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        // With an empty tab the table stays hidden, as setTab left it, so rows of an earlier tab
        // cannot appear.
        if (!m_shown.empty()) erui::show(m_table, true);
    } else if (std::strcmp(name, "exit") == 0) {
        close(this);
    }
}

eng::SEL_MenuHandler cERRewardInfoLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectRank", cERRewardInfoLayer::onSelectRank);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectPlaycount", cERRewardInfoLayer::onSelectPlaycount);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectEvent", cERRewardInfoLayer::onSelectEvent);
    return nullptr;
}

eng::SEL_CCControlHandler cERRewardInfoLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                            const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cERRewardInfoLayer::onClose);
    return nullptr;
}

// Button names follow the tab order 0, 1, 2, while the text names count from 1: "mTabText2" goes
// to mTabText[1]. The order of the tabs array must agree with the numbers passed to setTab.
bool cERRewardInfoLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                   eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    static const char* const tabs[] = {"mRank", "mPlaycount", "mEvent"};
    for (int i = 0; i < 3; ++i) {
        if (name == tabs[i]) return bindMember(mTabs[i], pNode, kSource, fn, kMemberLine);
        if (name == "mTabText" + std::to_string(i + 1)) return bindMember(mTabText[i], pNode, kSource, fn, kMemberLine);
        if (name == "mTabTextUnder" + std::to_string(i + 1))
            return bindMember(mTabTextUnder[i], pNode, kSource, fn, kMemberLine);
    }
    return false;
}
