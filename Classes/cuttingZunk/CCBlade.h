#pragma once
// The glowing trail behind a swiping finger in the cutting game: the last points of the swipe,
// newest first, drawn as one tapering textured triangle strip. A point at the newest end,
// widest just behind it, narrowing to a point at the oldest end. Once told to clean up it
// drains two points per interval and removes itself.
//
// The strip's buffers are sized once for the point limit ((limit - 1) x 2 vertices) and every
// rebuild writes into them, so a swipe allocates nothing per point.
#include "engine/base/Geometry.h"
#include "engine/node/Node.h"

#include <deque>
#include <vector>

namespace eng {
class GLProgram;
class Texture2D;
}

class CCBlade : public eng::Node {
public:
    // nullptr for a limit below 3: no strip can be drawn from fewer points.
    static CCBlade* create(const char* texturePath, float stroke, int limit);
    ~CCBlade() override;

    void push(const eng::Point& p);
    // Drops up to n of the oldest points.
    void pop(int n);
    void popLastOne(float dt);
    void autoCleanup();

    void draw() override;

    eng::Texture2D* getTexture() const { return m_texture; }
    void setTexture(eng::Texture2D* texture);
    float getStroke() const { return m_stroke; }
    void setStroke(float stroke);
    float getDrainInterval() const { return m_drainInterval; }
    void setDrainInterval(float seconds);
    void setOpacityModifyRGB(bool) {}
    bool isOpacityModifyRGB() const { return false; }

    // --- state, for the tests ---
    int getPointLimit() const { return m_pointLimit; }
    const std::deque<eng::Point>& getPath() const { return m_path; }
    // The vertices a draw would send (2n - 2 of them, none below 3 points).
    int getVertexCount() const { return m_path.size() < 3 ? 0 : static_cast<int>(m_path.size()) * 2 - 2; }
    const std::vector<float>& getVertices() const { return m_vertices; }
    const std::vector<float>& getTexCoords() const { return m_texCoords; }
    bool isFinishing() const { return m_finishing; }
    const char* getClassName() const override { return "CCBlade"; }

private:
    CCBlade() = default;
    bool initWithLimit(const char* texturePath, float stroke, int limit);
    void rebuild();
    void setVertex(int i, const eng::Point& p, float u, float v);

    int m_pointLimit = 0;
    std::deque<eng::Point> m_path;     // newest first
    std::vector<float> m_vertices;     // (limit - 1) x 2 vertices of x, y
    std::vector<float> m_texCoords;
    bool m_finishing = false;
    int m_colorLocation = -1;
    const eng::GLProgram* m_program = nullptr;
    float m_stroke = 0;
    float m_drainInterval = 0;
    eng::Texture2D* m_texture = nullptr;   // retained
};
