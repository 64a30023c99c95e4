/*
 * Loads one answer key's scene file and switches its look and picture. Until load has succeeded,
 * setImage finds no sprite and changes nothing. Both onExit and the destructor release the
 * animation manager.
 */
#include "Classes/games/picture/PPKey.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
const char* const kLooks[3] = {"Default_R", "right_answer", "wrong_answer"};
}

PPKey* PPKey::create() {
    auto* key = new PPKey();
    if (!key->init()) {
        delete key;
        return nullptr;
    }
    key->autorelease();
    return key;
}

PPKey::~PPKey() { m_node.ReleaseManager(); }

void PPKey::onExit() {
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
    eng::Layer::onExit();
}

void PPKey::load(int) {
    // Once the scene file is in, a second call does nothing; after a failed load the next call
    // tries again.
    if (m_node.node) return;
    m_node.node = g_CCBIDataManager.load("game_ccb/grim_btn01.ccbi", this, &m_node.animationManager);
    if (!m_node.node) return;
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
    addChild(m_node.node);
    m_image = dynamic_cast<eng::Sprite*>(m_node.node->findDescendantByTag(kImageTag));
}

void PPKey::setAnimation(int look) {
    // kLooks follows the order of the Look enum, so this range check also keeps the index inside
    // its three names.
    if (look < kLookIdle || look > kLookWrong) return;
    m_node.SetAni(kLooks[look], false);
}

void PPKey::setImage(const char* frameName) {
    if (!frameName || !m_image) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
        m_image->setDisplayFrame(frame);
}
