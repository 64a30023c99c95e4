#include "Classes/popup/cChampionTableLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/every-ranking/cERCommon.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"

#include <cstdio>
#include <cstring>

cChampionTableLayer::~cChampionTableLayer() {
    dropAnimationManager(m_animationManager, this);
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    eng::safeRelease(m_table);
    eng::safeRelease(mTitle);
}

void cChampionTableLayer::onEnter() {
    if (rowCount() > 0 && !m_table) {
        m_table = eng::TableView::create(nullptr, eng::Size(kTableWidth, kTableHeight));
        m_table->setDirection(eng::kScrollViewDirectionVertical);
        m_table->setPosition(eng::Point(30.0f, 145.0f));
        m_table->setVerticalFillOrder(eng::kTableViewFillTopDown);
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        addChild(m_table);
        m_table->retain();
        m_table->reloadData();
        // The list opens at its top row, however few rows it has.
        m_table->setContentOffset(eng::Point(0, m_table->minContainerOffset().y), false);
        m_table->setVisible(false);
        afterTable();
        m_table->setBounceable(rowCount() > 5);
        if (eng::Node* frame = findDescendantByTag(kFrameTag))
            if (frame->getParent()) frame->getParent()->reorderChild(frame, 1);
    }
    cPopupLayer::onEnter();
    // Without an opening timeline nothing would ever show the table.
    if (m_table && (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0))
        m_table->setVisible(true);
}

void cChampionTableLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    left();
    setTouchDispatch(true);
}

void cChampionTableLayer::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    erui::show(m_table, false);
    closeThroughExit(m_animationManager, m_closing);
}

void cChampionTableLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) erui::show(m_table, true);
    else if (std::strcmp(name, "exit") == 0) close(this);
}

// --- pictures ---

void cChampionTableLayer::downloadImage(int row) {
    if (row < 0 || row >= rowCount()) return;
    const Picture picture = pictureOf(row);
    if (picture.file.empty()) return;
    if (!m_requestedRows.insert(row).second) return;
    if (cProfileImageStore::has(picture.file)) return;
    cProfileImageStore::request(picture.url, picture.file, this,
                                httpresponse_selector(cChampionTableLayer::onHttpRequestCompleted));
}

void cChampionTableLayer::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    if (file.empty() || !cProfileImageStore::storeReply(response) || !m_table) return;
    // The rows on screen that show this player take the picture at once.
    for (int i = 0; i < rowCount(); ++i) {
        if (pictureOf(i).file != file) continue;
        if (eng::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned int>(i)))
            updateCellNode(i, cell->getChildByTag(kCellNodeTag));
    }
}

// --- the table ---

eng::Node* cChampionTableLayer::createCellNode() {
    eng::Node* node = g_CCBIDataManager.loadbyCache(cellLayout(), this, nullptr);
    if (node) node->setPosition(eng::Point(kTableWidth / 2, static_cast<float>(kCellHeight / 2)));
    return node;
}

void cChampionTableLayer::fillCommon(eng::Node* node, int row, const std::string& userId, const std::string& name,
                                     int rank, const Picture& picture, float& scale) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node->findDescendantByTag(kTagPicture))) {
        if (scale == 0.0f) scale = sprite->getScale();
        if (!erui::showPicture(sprite, picture.file, scale)) downloadImage(row);
    }
    erui::setName(dynamic_cast<eng::LabelTTF*>(node->findDescendantByTag(kTagName)), name);
    char text[16];
    std::snprintf(text, sizeof text, "%d", rank);
    for (int tag : {kTagRank, kTagRankUnder})
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(node->findDescendantByTag(tag))) label->setString(text);
    if (auto* bg = dynamic_cast<eng::Scale9Sprite*>(node->findDescendantByTag(kTagBackground))) {
        const bool mine = !userId.empty() && userId == g_Kakao.getLocalUser().userId;
        const char* frame = mine ? "lb_ranking_list02.png" : "lb_ranking_list01.png";
        if (eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) bg->setSpriteFrameName(frame);
        bg->setPreferredSize(eng::Size(400, 64));
    }
}

eng::Size cChampionTableLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kTableWidth, kCellHeight); }

unsigned int cChampionTableLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(rowCount());
}

eng::TableViewCell* cChampionTableLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    if (static_cast<int>(idx) >= rowCount()) return eng::TableViewCell::create();
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (eng::Node* node = createCellNode()) cell->addChild(node, 0, kCellNodeTag);
    }
    cell->setTag(static_cast<int>(idx));
    updateCellNode(static_cast<int>(idx), cell->getChildByTag(kCellNodeTag));
    return cell;
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cChampionTableLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChampionTableLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChampionTableLayer::onOk);
    return nullptr;
}

bool cChampionTableLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    if (std::strcmp(pMemberVariableName, "mTitle") == 0)
        return bindMember(mTitle, pNode, m_source, "onAssignCCBMemberVariable", m_memberLine);
    return false;
}
