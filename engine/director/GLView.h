#pragma once
// The GL view's geometry: frame size in pixels, design resolution and the scaling policy.
// Nothing is drawn; the numbers are what the game turns into view pixels.
// Policies: SHOW_ALL one scale, the smaller of frame/design per axis (letterboxed, centred);
// NO_BORDER the larger (cropped; the visible size is then smaller than the design size);
// EXACT_FIT one scale per axis; FIXED_HEIGHT / FIXED_WIDTH keep that axis and widen the design
// size of the other to fill the frame. Without a design size the frame itself is the design.
#include "engine/base/Geometry.h"

namespace eng {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

class GLView {
public:
    static GLView* getInstance();        // the one view (created on first use)
    void setFrameSize(float w, float h);
    const Size& getFrameSize() const { return m_frameSize; }
    // Recomputed whenever the frame size changes.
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
    // Back to no frame, no design size, scale 1 (tests).
    void reset();

private:
    void updateDesignResolution();
    Size m_frameSize;
    Size m_designSize;
    Size m_requestedDesign;
    ResolutionPolicy m_policy = ResolutionPolicy::UNKNOWN;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewPort;
    float m_contentScaleFactor = 1;
};

} // namespace eng
