#pragma once
// Frame animations: a named list of sprite-frame names with a delay per frame, and the cache
// that keeps them by name. An animation refers to frames by name so that it survives a purge
// of the frame cache; whoever plays it looks the names up when it shows them.
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create();
    // delay: seconds per frame; loops: how many times the frames play (0 counts as 1).
    static Animation* createWithFrameNames(const std::vector<std::string>& frameNames, float delay,
                                           unsigned int loops = 1);
    // Frames that are not in the frame cache keep the name they carry (getName()).
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops = 1);

    void addSpriteFrameName(const std::string& name) { m_frameNames.push_back(name); }
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<std::string>& getFrameNames() const { return m_frameNames; }
    size_t getFrameCount() const { return m_frameNames.size(); }
    float getDelayPerUnit() const { return m_delay; }
    void setDelayPerUnit(float d) { m_delay = d; }
    unsigned int getLoops() const { return m_loops; }
    void setLoops(unsigned int l) { m_loops = l; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginal; }
    void setRestoreOriginalFrame(bool r) { m_restoreOriginal = r; }
    // One pass over the frames, in seconds.
    float getDuration() const { return m_delay * float(m_frameNames.size()); }

private:
    Animation() = default;
    std::vector<std::string> m_frameNames;
    float m_delay = 0;
    unsigned int m_loops = 1;
    bool m_restoreOriginal = false;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void purgeSharedAnimationCache();
    static void destroyInstance() { purgeSharedAnimationCache(); }
    ~AnimationCache();

    void addAnimation(Animation* animation, const std::string& name);   // retained
    Animation* animationByName(const std::string& name) const;          // nullptr when none
    Animation* getAnimation(const std::string& name) const { return animationByName(name); }
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return m_animations.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, Animation*> m_animations;
};

} // namespace eng
