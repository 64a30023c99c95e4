#pragma once
// A frame animation: sprite frame names, each shown for a number of delay units, with the
// length of one unit in seconds, a loop count and whether the frame shown before the animation
// comes back when it ends. Run it with Animate (ActionInterval.h).
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class Animation : public Ref {
public:
    struct Frame {
        std::string name;
        float delayUnits = 1;
    };

    static Animation* create();
    // Each frame one unit long.
    static Animation* createWithSpriteFrameNames(const std::vector<std::string>& frameNames,
                                                 float delayPerUnit, unsigned int loops = 1);
    Animation* clone() const;

    void addSpriteFrameName(const std::string& frameName, float delayUnits = 1);
    const std::vector<Frame>& getFrames() const { return m_frames; }
    void setFrames(const std::vector<Frame>& frames);
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds < 0 ? 0 : seconds; }
    unsigned int getLoops() const { return m_loops; }
    void setLoops(unsigned int loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const { return m_totalUnits; }
    // Seconds of one loop.
    float getDuration() const { return m_totalUnits * m_delayPerUnit; }

private:
    Animation() = default;
    std::vector<Frame> m_frames;
    float m_totalUnits = 0;
    float m_delayPerUnit = 0;
    unsigned int m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

// Named animations shared by the game (retained until removed or purged).
class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Drops every cached animation.
    static void purgeSharedAnimationCache();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;
    Animation* getAnimation(const std::string& name) const { return animationByName(name); }
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    ~AnimationCache();

private:
    AnimationCache() = default;
    std::map<std::string, Animation*> m_animations;
};

} // namespace eng
