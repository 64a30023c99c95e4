/*
 * Builds one cell of the combo book from its layout and shows either the combo's picture or its
 * locked mark. load creates the cell and gives it a number and a success flag; fill looks the
 * combo up in the care data and updates the nodes to match. A press on a completed cell asks the
 * book for that combo's popup.
 */
#include "Classes/careSystem/cCAREComboBookCell.h"

#include "Classes/careSystem/cCAREComboBookLayer.h"
#include "Classes/careSystem/cCareData.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

cCAREComboBookCellLoader* cCAREComboBookCellLoader::loader() {
    auto* l = new cCAREComboBookCellLoader();
    l->autorelease();
    return l;
}

cCAREComboBookCell* cCAREComboBookCell::create() {
    auto* p = new cCAREComboBookCell();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCAREComboBookCell::init() {
    return eng::Layer::init();
}

cCAREComboBookCell::~cCAREComboBookCell() {
    if (m_animationManager) m_animationManager->release();
}

cCAREComboBookCell* cCAREComboBookCell::load(eng::Ref* owner, int comboNumber, bool succeeded) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* cell = dynamic_cast<cCAREComboBookCell*>(
        g_CCBIDataManager.load(kLayout, owner, &manager, "cComboLayer", cCAREComboBookCellLoader::loader()));
    if (!cell) {
        // The load can hand out a manager even when the root is not a cell, and that reference has
        // to be given back here.
        if (manager) manager->release();
        eng::log("[W] cCAREComboBookCell - %s does not give the cell", kLayout);
        return nullptr;
    }
    // The load has taken the reference the cell keeps.
    cell->m_animationManager = manager;
    cell->setComboIndex(comboNumber);
    cell->setIsSuccessCell(succeeded);
    return cell;
}

void cCAREComboBookCell::setAni(eng::CCBAnimationManager* manager) {
    // Setting the same manager again must not change its count, as the cell holds one reference
    // and gives back one.
    if (manager == m_animationManager) return;
    if (manager) manager->retain();
    if (m_animationManager) m_animationManager->release();
    m_animationManager = manager;
}

eng::SEL_CCControlHandler cCAREComboBookCell::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The layout's selector name "onSelect" leads to onPressed; another name falls through to
    // null.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSelect", cCAREComboBookCell::onPressed);
    return nullptr;
}

void cCAREComboBookCell::fill(int comboNumber) {
    // With no care data or an unknown number the combo is null, so the cell shows as locked with
    // its button disabled. succeeded being true thus also proves that g_CareData is set when the
    // picture is fetched below.
    sCombo* combo = g_CareData ? g_CareData->getCombo(comboNumber) : nullptr;
    const bool succeeded = combo && combo->completed;
    eng::Node* picture = findDescendantByTag(kTagPicture);
    if (picture) picture->setVisible(succeeded);
    if (eng::Node* locked = findDescendantByTag(kTagLocked)) locked->setVisible(!succeeded);
    m_comboNumber = comboNumber;
    m_succeeded = succeeded;
    if (auto* button = dynamic_cast<eng::ControlButton*>(findDescendantByTag(kTagButton))) button->setEnabled(succeeded);
    if (succeeded)
        if (auto* sprite = dynamic_cast<eng::Sprite*>(picture))
            if (eng::SpriteFrame* frame = g_CareData->getImageFromCombo(comboNumber)) sprite->setDisplayFrame(frame);
}

void cCAREComboBookCell::Release() {
    removeFromParentAndCleanup(true);
    if (m_animationManager) {
        m_animationManager->release();
        m_animationManager = nullptr;
    }
}

void cCAREComboBookCell::onPressed(eng::Ref*, unsigned int) {
    // The press is ignored on a locked cell, without a book, or while the book's getIsClearAct
    // holds.
    if (!m_succeeded || !m_book || m_book->getIsClearAct()) return;
    g_SoundLobby.playBtn();
    m_book->showComboPopup(m_comboNumber);
}
