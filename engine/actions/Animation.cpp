/*
 * Builds frame animations and keeps a shared cache of them by name. Frames enter through
 * addSpriteFrameName(), which keeps the total of delay units in step with the list, and the cache
 * holds one reference for each name it stores.
 */
#include "engine/actions/Animation.h"

namespace eng {

// The result is autoreleased, so a caller that wants to keep it must retain it.
Animation* Animation::create() {
    Animation* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrameNames(const std::vector<std::string>& frameNames,
                                                 float delayPerUnit, unsigned int loops) {
    Animation* a = create();
    for (const std::string& name : frameNames) a->addSpriteFrameName(name);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Animation* Animation::clone() const {
    Animation* a = create();
    a->setFrames(m_frames);
    a->m_delayPerUnit = m_delayPerUnit;
    a->m_loops = m_loops;
    a->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return a;
}

void Animation::addSpriteFrameName(const std::string& frameName, float delayUnits) {
    Frame f;
    f.name = frameName;
    // The total below adds this clamped value, not the argument, so getDuration() agrees with the
    // stored frames.
    f.delayUnits = delayUnits < 0 ? 0 : delayUnits;
    m_frames.push_back(f);
    m_totalUnits += f.delayUnits;
}

void Animation::setFrames(const std::vector<Frame>& frames) {
    m_frames.clear();
    m_totalUnits = 0;
    // Adding the frames one by one rebuilds m_totalUnits as well as the list.
    for (const Frame& f : frames) addSpriteFrameName(f.name, f.delayUnits);
}

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache cache;
    return &cache;
}

void AnimationCache::purgeSharedAnimationCache() { getInstance()->removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released: adding the same object again under its name could
    // otherwise free it in between.
    animation->retain();
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        m_animations[name] = animation;
    }
}

// The pointer is lent without an extra reference; retain it if it must outlive its cache entry.
Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    Animation* a = it->second;
    // The entry goes before the reference does, so the map never holds a pointer to a deleted
    // animation.
    m_animations.erase(it);
    a->release();
}

void AnimationCache::removeAllAnimations() {
    std::map<std::string, Animation*> old;
    // Empties the member map first, so releasing the animations runs on a private copy.
    old.swap(m_animations);
    for (auto& kv : old) kv.second->release();
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

} // namespace eng
