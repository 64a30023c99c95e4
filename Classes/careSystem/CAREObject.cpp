/*
 * Holds the act's item and runs its two timelines. The node is loaded on the first enter and stays
 * hidden until setAppear picks the picture and plays "appear". setDisappear only starts "exit",
 * and the layer hides itself when that timeline reports its end to it as delegate.
 */
#include "Classes/careSystem/CAREObject.h"

#include "Classes/careSystem/cCareData.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstring>

CAREObject* CAREObject::create() {
    auto* object = new CAREObject();
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

CAREObject::~CAREObject() {
    if (m_item.animationManager && m_item.animationManager->getDelegate() == this) m_item.animationManager->setDelegate(nullptr);
    m_item.ReleaseManager();
}

void CAREObject::onEnter() {
    eng::Layer::onEnter();
    // Entered again, the layer keeps the node it has, so no second one is loaded or added.
    if (m_item.node) return;
    m_item.node = g_CCBIDataManager.load("care_ccb/care_item.ccbi", this, &m_item.animationManager);
    if (m_item.animationManager) m_item.animationManager->setDelegate(this);
    if (m_item.node) {
        addChild(m_item.node);
        m_sprite = dynamic_cast<eng::Sprite*>(m_item.node->findDescendantByTag(kItemSpriteTag));
    }
    setVisible(false);
}

void CAREObject::onExit() {
    if (m_item.animationManager && m_item.animationManager->getDelegate() == this) m_item.animationManager->setDelegate(nullptr);
    m_item.ReleaseManager();
    eng::Layer::onExit();
}

void CAREObject::setAppear(int group, int act) {
    // With no care data or no such action, the former picture and drag flag stay, yet "appear"
    // still plays and the layer is shown.
    const sACTION* action = g_CareData ? g_CareData->getAction(group, act) : nullptr;
    if (action) {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(action->object);
        if (frame && m_sprite) {
            m_sprite->setDisplayFrame(frame);
            m_sprite->setFlipX(action->flip);
        }
        m_drag = action->drag;
    }
    m_item.SetAni("appear", false);
    setVisible(true);
}

void CAREObject::setDisappear() {
    m_drag = false;
    m_pick = false;
    m_item.SetAni("exit", false);
}

void CAREObject::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) setVisible(false);
}
