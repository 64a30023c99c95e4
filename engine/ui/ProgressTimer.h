#pragma once
// A progress display around a sprite: a bar that grows from a midpoint along the axes of its
// change rate, or a radial sweep. Headless it keeps the settings and the percentage. A value
// above 100 is kept as set (progress actions read it back) and shown as a full bar; the shown
// value is the set one clamped to 0..100.
#include "engine/actions/ActionInterval.h"
#include "engine/node/Node.h"

namespace eng {

class Sprite;

enum ProgressTimerType { kProgressTimerTypeRadial = 0, kProgressTimerTypeBar = 1 };

class ProgressTimer : public Node, public PercentageTarget {
public:
    // nullptr for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);   // content size follows the sprite
    Sprite* getSprite() const { return m_sprite; }
    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    // Where the bar grows from (0..1 on each axis); the radial sweep's centre.
    void setMidpoint(const Point& p);
    const Point& getMidpoint() const { return m_midpoint; }
    // 1 on an axis: the bar grows along it; 0: the bar is always full along it.
    void setBarChangeRate(const Point& r) { m_barChangeRate = r; }
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseProgress(bool reverse) { m_reverse = reverse; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    void setPercentage(float percentage) override;
    float getPercentage() const override { return m_percentage; }
    // The set value clamped to 0..100: what is drawn.
    float getDisplayedPercentage() const;
    // Bar type: the part of the sprite shown, in the sprite's content coordinates.
    Rect getVisibleRect() const;

    void setColor(const Color3B& c) override;
    void setOpacity(unsigned char o) override;

    std::string describe() const override;
    const char* getClassName() const override { return "ProgressTimer"; }

protected:
    ProgressTimer();
    Sprite* m_sprite = nullptr;   // retained, not a child (the timer draws it)
    ProgressTimerType m_type = kProgressTimerTypeRadial;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1, 1};
    bool m_reverse = false;
    float m_percentage = 0;
};

} // namespace eng
