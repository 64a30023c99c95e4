/*
 * Shows one board tile and tracks whether it still takes part in play. Init(kind) builds the art
 * and effect, and Init(cell, kind) then resets the tile for a cell without loading anything, so
 * the first must run before the second for the tile to have art. The pass flag, set for empty and
 * for matched tiles, makes onContainsPoint refuse touches. Success sets it at once, while the tile
 * itself is hidden only when its "right" timeline ends.
 */
#include "games/connect/cSzechwanBlock.h"

#include "games/connect/cSzechwanEffect.h"
#include "games/connect/cSzechwanLayer.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>

namespace {
// The order is the numbering SetAni takes; Success relies on 3 being "right", the name the
// completion callback waits for.
const char* const kAniNames[] = {"idle", "hint", "touch", "right", "miss"};

// Kinds other than bomb and jam share one layout and differ only in the picture SetItemImage puts
// in.
const char* layoutOf(int kind) {
    if (kind == SZECHWAN_BLOCK_BOMB) return "game_ccb/block_ob_star.ccbi";
    if (kind == SZECHWAN_BLOCK_JAM) return "game_ccb/block_ob_lock.ccbi";
    return "game_ccb/block_ob_nor.ccbi";
}
} // namespace

cSzechwanBlock* cSzechwanBlock::create() {
    auto* block = new cSzechwanBlock();
    if (!block->init()) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

cSzechwanBlock::~cSzechwanBlock() { DestroyDelegate(); }

void cSzechwanBlock::onEnter() {
    eng::Layer::onEnter();
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
}

void cSzechwanBlock::onExit() {
    // The manager retains its delegate: let go while off the board so the pool can free us.
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
    eng::Layer::onExit();
}

// Unlike onExit, this also gives back the manager's reference. onExit keeps it so that onEnter can
// register the tile again.
void cSzechwanBlock::DestroyDelegate() {
    if (!m_node.animationManager) return;
    m_node.animationManager->setDelegate(nullptr);
    m_node.animationManager->release();
    m_node.animationManager = nullptr;
}

void cSzechwanBlock::Init(eSZECHWAN_BLOCK_KIND kind) {
    m_block.kind = kind;
    // An empty cell gets no art, manager or effect, so the other methods check these pointers
    // before use.
    if (kind == SZECHWAN_BLOCK_EMPTY) {
        m_block.pass = true;
        return;
    }
    m_block.pass = false;
    // The block frames must be in the cache before SetItemImage looks one up by name.
    if (kind != SZECHWAN_BLOCK_BOMB && kind != SZECHWAN_BLOCK_JAM)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/block.plist");
    m_node.node = g_CCBIDataManager.loadbyCache(layoutOf(kind), this, &m_node.animationManager);
    if (m_node.node) {
        addChild(m_node.node, 1);
        // The picture stays null if the tagged node is missing or is no sprite; SetItemImage then
        // does nothing.
        m_picture = dynamic_cast<eng::Sprite*>(m_node.node->findDescendantByTag(kPictureTag));
    }
    SetItemImage(kind);
    if (kind != SZECHWAN_BLOCK_JAM) {
        m_effect = cSzechwanEffect::create();
        if (m_effect) {
            m_effect->Initccb("game_ccb/block_eff.ccbi");
            addChild(m_effect, 1);
            m_effect->setVisible(false);
        }
    }
}

void cSzechwanBlock::SetItemImage(eSZECHWAN_BLOCK_KIND kind) {
    if (!m_picture || kind == SZECHWAN_BLOCK_BOMB || kind == SZECHWAN_BLOCK_JAM || kind == SZECHWAN_BLOCK_EMPTY) return;
    char frame[24];
    // Two digits with a leading zero: kind 7 asks for block_07.png. If the cache has no such
    // frame, the layout's own picture stays.
    std::snprintf(frame, sizeof frame, "block_%02d.png", static_cast<int>(kind));
    if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) m_picture->setDisplayFrame(f);
}

// The picture is not changed here, so passing a kind other than the one given to Init(kind)
// changes how the tile behaves but not how it looks.
void cSzechwanBlock::Init(int cell, eSZECHWAN_BLOCK_KIND kind) {
    setVisible(true);
    m_block.index = cell;
    // Set before SetAni(0) below, which reads the kind to decide whether a timeline may run.
    m_block.kind = kind;
    m_block.partner = false;
    if (m_node.node) {
        m_node.node->setScale(cSzechwanLayer::GetObjScale());
        m_node.node->setVisible(true);
        if (m_picture) m_picture->setScale(1.0f);
        SetAni(0);
        if (m_effect) {
            m_effect->setScale(cSzechwanLayer::GetObjScale());
            m_effect->setVisible(false);
        }
    }
    m_block.pass = (kind == SZECHWAN_BLOCK_EMPTY);
}

void cSzechwanBlock::SetAni(int number) {
    if (number < 0 || number > 4) return;
    if (m_block.kind == SZECHWAN_BLOCK_EMPTY) return;
    // A jam plays nothing but its idle timeline.
    if (m_block.kind == SZECHWAN_BLOCK_JAM && number != 0) return;
    m_lastAni = kAniNames[number];
    m_node.SetAni(kAniNames[number], false);
}

void cSzechwanBlock::Success() {
    // Set before the animation starts, so the tile refuses touches while it is still visible.
    m_block.pass = true;
    SetAni(3);
    if (m_effect) {
        m_effect->setVisible(true);
        m_effect->SetAni("right", 0, true);
    }
    // Without a layout no timeline ends: the tile leaves the board at once.
    if (!m_node.animationManager) setVisible(false);
}

void cSzechwanBlock::completedAnimationSequenceNamed(const char* name) {
    // The ends of the other timelines leave the tile on the board.
    if (!name || std::strcmp(name, "right") != 0) return;
    setVisible(false);
    if (m_effect) {
        m_effect->setVisible(false);
        m_effect->stopAllActions();
    }
}

bool cSzechwanBlock::onContainsPoint(const eng::Point& point) const {
    if (m_block.pass || m_block.kind == SZECHWAN_BLOCK_JAM) return false;
    const eng::Point at = getPosition();
    const eng::Size size = getContentSize();
    // The touch area is 1.5 times the content size, centred on the tile's position: a width of 40
    // at x = 100 covers 70 to 130, edges included. Tiles spaced closer than that can both contain
    // the same point.
    const float left = at.x - 0.75f * size.width, bottom = at.y - 0.75f * size.height;
    return point.x >= left && point.x <= left + 1.5f * size.width && point.y >= bottom && point.y <= bottom + 1.5f * size.height;
}
