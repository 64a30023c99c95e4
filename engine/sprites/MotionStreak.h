#pragma once
// A ribbon that trails its node's positions (a ball's tail). Nothing is drawn: the streak keeps
// the points it would draw through, each ageing out after the fade time, and its looks.
#include "engine/node/Node.h"
#include "engine/sprites/Sprite.h"

#include <string>
#include <vector>

namespace eng {

class MotionStreak : public Node {
public:
    // fade: seconds a point lives; minSeg: the least distance between two points (a smaller
    // move adds none); stroke: the ribbon's width; texture: its picture (need not exist).
    // nullptr for a fade or stroke that is not positive.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& texture);

    void setPosition(const Point& p) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Forgets every point (the next position starts a new ribbon).
    void reset();
    void tintWithColor(const Color3B& c) { setColor(c); }
    void setFastMode(bool on) { m_fastMode = on; }
    bool isFastMode() const { return m_fastMode; }
    void setBlendFunc(unsigned int src, unsigned int dst) { m_blend.src = src; m_blend.dst = dst; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    float getFade() const { return m_fade; }
    float getMinSeg() const { return m_minSeg; }
    float getStroke() const { return m_stroke; }
    const std::string& getTexture() const { return m_texture; }
    // The ribbon's points, oldest first, in the parent's space.
    std::vector<Point> getPoints() const;

    std::string describe() const override;
    const char* getClassName() const override { return "MotionStreak"; }

private:
    struct Sample {
        Point at;
        float age;
    };
    MotionStreak() = default;
    float m_fade = 0, m_minSeg = 0, m_stroke = 0;
    std::string m_texture;
    bool m_fastMode = false;
    BlendFunc m_blend;
    std::vector<Sample> m_samples;
};

} // namespace eng
