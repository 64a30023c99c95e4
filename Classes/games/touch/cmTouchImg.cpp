/*
 * Gives each touch a marker that removes itself: init starts a delayed call to onGoal, which asks
 * the parent cmTouchManager to drop the marker. setCollision marks it used and starts that delay
 * again.
 */
#include "games/touch/cmTouchImg.h"

#include "games/touch/cmResources.h"
#include "games/touch/cmTouchManager.h"

#include "engine/actions/Actions.h"
#include "engine/sprites/Sprite.h"

cmTouchImg::~cmTouchImg() {
    // Balances the retain in init; the pointer is null when the sprite could not be made.
    if (m_footprint) m_footprint->release();
}

bool cmTouchImg::init(const eng::Point& point) {
    if (!eng::Layer::init()) return false;
    m_state = 0;
    m_footprint = eng::Sprite::createWithSpriteFrameName(cmResources::get(1));
    if (m_footprint) {
        m_footprint->retain();
        addChild(m_footprint);
        m_footprint->runAction(eng::FadeOut::create(kLife));
    }
    setPosition(point);
    runAction(eng::Sequence::createWithTwoActions(eng::DelayTime::create(kLife),
                                                  eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&cmTouchImg::onGoal))));
    return true;
}

void cmTouchImg::setCollision(const eng::Point&) {
    m_state = 1;
    // Without this the removal started by init would still be pending and onGoal would be called
    // twice.
    stopAllActions();
    runAction(eng::Sequence::createWithTwoActions(eng::DelayTime::create(kLife),
                                                  eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&cmTouchImg::onGoal))));
}

void cmTouchImg::onGoal() {
    if (auto* manager = dynamic_cast<cmTouchManager*>(getParent())) manager->remove(this);
}
