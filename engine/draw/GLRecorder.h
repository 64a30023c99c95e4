#pragma once
// The GL stand-in of custom draw hooks. Nothing reaches a GPU: the shader cache hands out named
// programs with fixed uniform locations, and every draw call is recorded with the state it was
// drawn under (program, the 4-float uniforms set on it, the bound texture) and a copy of the
// vertices it read, so a test sees the geometry a player would have seen. The director forgets
// the last frame's calls at the start of each visit. Main thread.
#include "engine/base/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

// The attribute slots of the engine's shaders.
enum { kVertexAttrib_Position = 0, kVertexAttrib_Color = 1, kVertexAttrib_TexCoords = 2 };
enum { GL_TRIANGLES_ = 4, GL_TRIANGLE_STRIP_ = 5 };

class GLProgram {
public:
    GLProgram(std::string name, std::vector<std::string> uniforms)
        : m_name(std::move(name)), m_uniforms(std::move(uniforms)) {}
    const std::string& getName() const { return m_name; }
    // The location of a uniform the program declares, -1 for any other name (as GL answers).
    int getUniformLocationForName(const std::string& uniform) const;

private:
    std::string m_name;
    std::vector<std::string> m_uniforms;   // location = position in the list
};

class ShaderCache {
public:
    static ShaderCache* getInstance();
    // The built-in program of that name; nullptr for a name the engine has no program for.
    GLProgram* programForKey(const std::string& key);

private:
    ShaderCache();
    std::map<std::string, GLProgram> m_programs;
};

class GLRecorder {
public:
    struct Call {
        std::string program;
        float color[4] = {0, 0, 0, 0};   // the last 4-float uniform set on the program
        std::string texture;             // the bound texture's path, empty when none
        int mode = 0;
        int first = 0;
        int count = 0;
        std::vector<Point> positions;    // the vertices read, two floats each
        std::vector<Point> texCoords;
    };

    static GLRecorder* getInstance();

    void useProgram(const GLProgram* program);
    void setUniform4f(int location, float r, float g, float b, float a);
    void bindTexture(const Texture2D* texture);
    // Client-side arrays of two floats per vertex; they must stay valid until the draw call.
    void vertexAttribPointer(int attribute, const float* data);
    void drawArrays(int mode, int first, int count);

    const std::vector<Call>& calls() const { return m_calls; }
    unsigned getDrawCount() const { return m_drawCount; }
    void beginFrame() { m_calls.clear(); }

private:
    GLRecorder() = default;
    std::string m_program;
    float m_color[4] = {0, 0, 0, 0};
    std::string m_texture;
    const float* m_positions = nullptr;
    const float* m_texCoords = nullptr;
    std::vector<Call> m_calls;
    unsigned m_drawCount = 0;
};

} // namespace eng
