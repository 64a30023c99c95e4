// Design-resolution arithmetic. The frame is the device surface in pixels (origin top-left for
// touches); the design space is what the game lays out in (points, origin bottom-left). The
// policy picks the two scales, and the viewport is the design area in frame pixels, centred.
#include "engine/director/GLView.h"

#include <algorithm>
#include <cmath>

namespace eng {

GLView* GLView::getInstance() {
    static GLView* view = new GLView();
    return view;
}

void GLView::setFrameSize(float w, float h) {
    m_frameSize = Size(w, h);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    // A zero or negative size is ignored, and the design size and policy in force stay.
    if (w <= 0 || h <= 0) return;
    // The request is kept apart from m_designSize because FIXED_HEIGHT and FIXED_WIDTH overwrite
    // one axis of the latter. Each recomputation starts from the request, so repeated frame
    // changes do not build on an earlier result.
    m_requestedDesign = Size(w, h);
    m_designSize = m_requestedDesign;
    m_policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    if (m_policy == ResolutionPolicy::UNKNOWN || m_requestedDesign.width <= 0 || m_requestedDesign.height <= 0) {
        m_scaleX = m_scaleY = 1;
        m_viewPort = Rect(0, 0, m_frameSize.width, m_frameSize.height);
        return;
    }
    m_designSize = m_requestedDesign;
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    // For a 480x320 design on a 1136x640 frame, sx is about 2.37 and sy is 2. SHOW_ALL takes 2,
    // giving a 960x640 viewport at x = 88; FIXED_HEIGHT also takes 2 but widens the design to 568.
    switch (m_policy) {
    case ResolutionPolicy::NO_BORDER:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        sx = sy;
        // Rounding up keeps the frame covered: 1001 pixels at scale 2 give 501 points. With a
        // scale of 0 the requested width stays, which avoids a division by zero.
        if (sx > 0) m_designSize.width = std::ceil(m_frameSize.width / sx);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        sy = sx;
        if (sy > 0) m_designSize.height = std::ceil(m_frameSize.height / sy);
        break;
    default:   // EXACT_FIT: each axis on its own
        break;
    }
    m_scaleX = sx;
    m_scaleY = sy;
    float vw = m_designSize.width * sx;
    float vh = m_designSize.height * sy;
    m_viewPort = Rect((m_frameSize.width - vw) / 2, (m_frameSize.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    // In the example above NO_BORDER shows 640 / 2.37, about 270 of the 320 points, so
    // getVisibleOrigin gives y of about 25.
    if (m_policy == ResolutionPolicy::NO_BORDER && m_scaleX > 0 && m_scaleY > 0)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    if (m_policy == ResolutionPolicy::UNKNOWN) return m_frameSize;
    return m_designSize;
}

Point GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Point((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
    }
    return Point(0, 0);
}

// Subtracting from the design height flips y. Touches in a letterbox bar land outside the design
// area, such as a negative x.
Point GLView::screenToDesign(float x, float y) const {
    float sx = m_scaleX > 0 ? m_scaleX : 1;
    float sy = m_scaleY > 0 ? m_scaleY : 1;
    float designH = m_policy == ResolutionPolicy::UNKNOWN ? m_frameSize.height : m_designSize.height;
    return Point((x - m_viewPort.origin.x) / sx, designH - (y - m_viewPort.origin.y) / sy);
}

Point GLView::designToScreen(const Point& p) const {
    float designH = m_policy == ResolutionPolicy::UNKNOWN ? m_frameSize.height : m_designSize.height;
    return Point(p.x * m_scaleX + m_viewPort.origin.x, (designH - p.y) * m_scaleY + m_viewPort.origin.y);
}

// Assigning in place keeps pointers from getInstance valid.
void GLView::reset() {
    *this = GLView();
}

} // namespace eng
