/*
 * Keeps the swipe's points and turns them into the vertices of a triangle strip. push scales a
 * point to pixels, fills wide gaps, cuts the path to the limit and has rebuild write the strip;
 * draw sends the part of the buffers that getVertexCount covers. Draining runs through the node's
 * scheduler, which calls popLastOne at the set interval, and that timer also removes a finished
 * blade.
 */
#include "Classes/cuttingZunk/CCBlade.h"

#include "engine/director/Director.h"
#include "engine/draw/GLRecorder.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include <cmath>

namespace {
// Measured in scaled pixels, as push compares it after scaling.
constexpr float kPointGap = 10;
constexpr float kPi = 3.14159265358979f;

// The direction of (x, y) with the axes and the negative x axis given exactly.
float directionOf(float x, float y) {
    if (x == 0 && y == 0) return 0;
    if (x == 0) return y > 0 ? kPi / 2 : -kPi / 2;
    if (y == 0 && x < 0) return -kPi;
    // atan covers only the right half plane, so pi is added for negative x: (-1, -1) gives pi/4 +
    // pi = 5pi/4. A full turn more or less does not matter, since rebuild takes only the sine and
    // cosine.
    float a = std::atan(y / x);
    if (x < 0) a += kPi;
    return a;
}
} // namespace

CCBlade* CCBlade::create(const char* texturePath, float stroke, int limit) {
    auto* blade = new CCBlade();
    if (!blade->initWithLimit(texturePath, stroke, limit)) {
        delete blade;
        return nullptr;
    }
    blade->autorelease();
    return blade;
}

bool CCBlade::initWithLimit(const char* texturePath, float stroke, int limit) {
    if (!eng::Node::init() || limit < 3) return false;
    setColor(eng::Color3B(255, 255, 255));
    setOpacity(255);
    setTexture(texturePath ? eng::TextureCache::getInstance()->addImage(texturePath) : nullptr);
    setStroke(stroke);
    m_pointLimit = limit;
    // Two vertices of two floats for each of limit - 1 steps: a limit of 10 gives 36 floats, or 18
    // vertices, just the 2n - 2 that a full path needs.
    const size_t floats = static_cast<size_t>(limit - 1) * 2 * 2;
    m_vertices.assign(floats, 0.0f);
    m_texCoords.assign(floats, 0.0f);
    m_finishing = false;
    m_program = eng::ShaderCache::getInstance()->programForKey("ShaderPositionTexture_uColor");
    m_colorLocation = m_program ? m_program->getUniformLocationForName("u_color") : -1;
    return true;
}

CCBlade::~CCBlade() { eng::safeRelease(m_texture); }

void CCBlade::setTexture(eng::Texture2D* texture) {
    // assignRetained holds the reference that the destructor gives back.
    if (texture == m_texture) return;
    eng::assignRetained(m_texture, texture);
}

// Stored in pixels, like the path's points, so getStroke returns the scaled value and not the one
// passed in.
void CCBlade::setStroke(float stroke) { m_stroke = stroke * eng::Director::getInstance()->getContentScaleFactor(); }

// Zero or a negative interval stops the drain.
void CCBlade::setDrainInterval(float seconds) {
    m_drainInterval = seconds;
    if (seconds > 0) schedule(schedule_selector(CCBlade::popLastOne), seconds);
    else unschedule(schedule_selector(CCBlade::popLastOne));
}

void CCBlade::push(const eng::Point& p) {
    eng::Point v = p;
    const float scale = eng::Director::getInstance()->getContentScaleFactor();
    if (scale != 1) v = eng::Point(v.x * scale, v.y * scale);
    // A single point makes no strip, so nothing is rebuilt yet.
    if (m_path.empty()) {
        m_path.push_front(v);
        return;
    }
    const eng::Point head = m_path.front();
    const float dx = v.x - head.x, dy = v.y - head.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < kPointGap) {
        m_path.push_front(v);
    } else {
        // Fill the jump so that no gap is wider than 10; the last point put in front is v.
        const int n = static_cast<int>(distance / kPointGap + 1);
        // A jump of 25 gives n = 3 and steps of about 8.3. The last step uses v itself, so
        // rounding cannot shift the blade's tip off the finger.
        for (int i = 1; i <= n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            m_path.push_front(i == n ? v : eng::Point(head.x + dx * f, head.y + dy * f));
        }
    }
    while (static_cast<int>(m_path.size()) > m_pointLimit) m_path.pop_back();
    rebuild();
}

void CCBlade::pop(int n) {
    while (n-- > 0 && !m_path.empty()) m_path.pop_back();
    // With two points or fewer the buffers keep old values, which is harmless because draw sends
    // nothing then.
    if (m_path.size() > 2) rebuild();
}

// While the blade is not finishing, an emptied path just waits for new points. When finishing, two
// points are too few to draw, so the node goes.
void CCBlade::popLastOne(float) {
    pop(2);
    if (m_finishing && m_path.size() <= 2) {
        m_path.clear();
        // The blade may be the last reference its parent held: nothing of it is touched after.
        removeFromParentAndCleanup(true);
    }
}

// Only marks the blade; the drain timer does the removal, so the interval must stay above zero
// until then.
void CCBlade::autoCleanup() {
    m_finishing = true;
    // Without a drain the trail would never go: it then drains at the touch layer's pace.
    if (m_drainInterval <= 0) setDrainInterval(0.0125f);
}

void CCBlade::setVertex(int i, const eng::Point& p, float u, float v) {
    m_vertices[2 * i] = p.x;
    m_vertices[2 * i + 1] = p.y;
    m_texCoords[2 * i] = u;
    m_texCoords[2 * i + 1] = v;
}

// Vertex 0 is the newest point, 2i - 1 and 2i are the two edges at inner point i, and 2n - 3 is
// the oldest point. For n = 5 that is 0, 1 to 6, and 7.
void CCBlade::rebuild() {
    const int n = static_cast<int>(m_path.size());
    if (n < 2) return;
    setVertex(0, m_path[0], 0, 0.5f);
    // The offset to either side shrinks evenly with age: a stroke of 20 over 5 points gives 16, 12
    // and 8 at the inner points.
    const float step = m_stroke / static_cast<float>(n);
    for (int i = 1; i <= n - 2; ++i) {
        const float w = m_stroke - static_cast<float>(i) * step;
        const eng::Point& a = m_path[i - 1];
        const eng::Point& b = m_path[i];
        const float angle = directionOf(b.x - a.x, b.y - a.y);
        // (length, +-w) from a, turned about a by the segment's angle: b plus the normal.
        const float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        const float c = std::cos(angle), s = std::sin(angle);
        setVertex(2 * i - 1, eng::Point(a.x + len * c - w * s, a.y + len * s + w * c), 0.5f, 1);
        setVertex(2 * i, eng::Point(a.x + len * c + w * s, a.y + len * s - w * c), 0.5f, 0);
    }
    if (n >= 3) {
        // The first pair gets u = 0.25 in place of the loop's 0.5, so the tip's part of the
        // texture is spread over the first two segments.
        m_texCoords[2] = 0.25f;
        m_texCoords[3] = 1;
        m_texCoords[4] = 0.25f;
        m_texCoords[5] = 0;
    }
    setVertex(2 * n - 3, m_path[n - 1], 0.75f, 0.5f);
}

void CCBlade::draw() {
    if (m_path.size() < 3) return;
    eng::GLRecorder* gl = eng::GLRecorder::getInstance();
    gl->useProgram(m_program);
    const eng::Color3B& c = getColor();
    // Alpha is fixed at 1, so the node's opacity does not change the trail.
    gl->setUniform4f(m_colorLocation, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    gl->bindTexture(m_texture);
    gl->vertexAttribPointer(eng::kVertexAttrib_Position, m_vertices.data());
    gl->vertexAttribPointer(eng::kVertexAttrib_TexCoords, m_texCoords.data());
    gl->drawArrays(eng::GL_TRIANGLE_STRIP_, 0, getVertexCount());
}
