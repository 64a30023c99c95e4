/*
 * Builds animations as lists of frame names plus timing, and keeps finished ones in a map by name.
 * Sprite frames handed in are reduced to their names at once, so an animation holds no reference
 * to them. The map owns one reference to each entry, released on replacement, removal or purge.
 * The cache is made on first use; after a purge the next getInstance() starts an empty one.
 */
#include "engine/sprites/AnimationCache.h"

#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace eng {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& frameNames, float delay,
                                           unsigned int loops) {
    Animation* a = create();
    a->m_frameNames = frameNames;
    a->m_delay = delay;
    a->m_loops = loops ? loops : 1;
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->m_delay = delay;
    a->m_loops = loops ? loops : 1;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A null frame adds no entry and so shortens the animation: three frames with one null at 0.1
    // s each give getDuration() 0.2 s.
    if (!frame) return;
    std::string name = SpriteFrameCache::getInstance()->nameOfSpriteFrame(frame);
    m_frameNames.push_back(name.empty() ? frame->getName() : name);
}

namespace {
AnimationCache* s_animationCache = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (!s_animationCache) s_animationCache = new AnimationCache();
    return s_animationCache;
}

void AnimationCache::purgeSharedAnimationCache() {
    delete s_animationCache;
    s_animationCache = nullptr;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released: adding the same animation again under its name
    // could otherwise destroy it when the map holds the last reference.
    animation->retain();
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        m_animations[name] = animation;
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = m_animations.find(name);
    // The pointer is borrowed from the map; a caller that keeps it past a removal or purge must
    // retain it.
    return it == m_animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    it->second->release();
    m_animations.erase(it);
}

void AnimationCache::removeAllAnimations() {
    for (auto& kv : m_animations) kv.second->release();
    m_animations.clear();
}

} // namespace eng
