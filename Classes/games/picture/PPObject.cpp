/*
 * Shows one picture and turns it about its own centre of rotation. The scene file is loaded on
 * first entry, so setAppear before that stores the numbers but cannot set the frame. Each
 * setAppear starts a fresh run at angle 0; update then changes the angle alone, and the distance
 * moves through setDistance.
 */
#include "Classes/games/picture/PPObject.h"

#include "Classes/games/picture/PPQuizMgr.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

PPObject* PPObject::create() {
    auto* node = new PPObject();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

PPObject::~PPObject() { m_node.ReleaseManager(); }

void PPObject::onEnter() {
    if (!m_node.node) {
        m_node.node = g_CCBIDataManager.loadbyCache("game_ccb/grim_object.ccbi", this, &m_node.animationManager);
        if (m_node.node) {
            addChild(m_node.node);
            m_image = dynamic_cast<eng::Sprite*>(m_node.node->findDescendantByTag(kImageTag));
        }
    }
    eng::Layer::onEnter();
}

void PPObject::onExit() {
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
    eng::Layer::onExit();
}

void PPObject::setAppear(const sPPPicture* picture, float spin, float distance) {
    stopAllActions();
    // Without a picture, or with a frame the cache lacks, the old frame stays; the index still
    // becomes 0 for a null picture.
    if (picture && m_image)
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(picture->frameName))
            m_image->setDisplayFrame(frame);
    m_distance = distance;
    m_rotateSpeed = spin;
    m_angle = 0;
    m_index = picture ? picture->index : 0;
    if (m_image) m_image->setRotation(0);
}

void PPObject::update(float dt) {
    // At 90 degrees a second, a dt of 0.5 adds 45 degrees. After flipRotate the picture turns back
    // from the angle it has reached, without a jump.
    m_angle += m_rotateSpeed * dt;
    if (m_image) m_image->setRotation(m_angle);
}
