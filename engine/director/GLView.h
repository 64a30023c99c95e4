#pragma once
// The GL view's geometry: frame size in pixels, design resolution and the scaling policy.
// Nothing is drawn; the numbers are what the game turns into view pixels.
#include "engine/base/Geometry.h"

namespace eng {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

class GLView {
public:
    static GLView* getInstance();        // the one view (created on first use)
    void setFrameSize(float w, float h);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The viewport rectangle in frame pixels (letterboxed under SHOW_ALL).
    const Rect& getViewPortRect() const { return m_viewPort; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Screen pixels (origin top-left, as touches arrive) to design points (origin bottom-left).
    Point screenToDesign(float x, float y) const;
    Point designToScreen(const Point& p) const;
    void setContentScaleFactor(float f) { m_contentScaleFactor = f; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    bool isOpenGLReady() const { return m_frameSize.width > 0 && m_frameSize.height > 0; }

private:
    void updateDesignResolution();
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::UNKNOWN;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewPort;
    float m_contentScaleFactor = 1;
};

} // namespace eng
