/*
 * Keeps a small current GL state and copies it into a Call at each draw. The setters overwrite the
 * program name, colour, texture path and vertex pointers, and drawArrays reads them together, so
 * state must be set before the draw it is meant for. That state outlives both the draw and
 * beginFrame, which drops only the recorded calls. Programs come from ShaderCache, whose uniform
 * order decides the locations passed to setUniform4f.
 */
#include "engine/draw/GLRecorder.h"

#include "engine/platform/Log.h"
#include "engine/textures/Texture2D.h"

namespace eng {

int GLProgram::getUniformLocationForName(const std::string& uniform) const {
    for (size_t i = 0; i < m_uniforms.size(); ++i)
        if (m_uniforms[i] == uniform) return static_cast<int>(i);
    return -1;
}

ShaderCache* ShaderCache::getInstance() {
    static ShaderCache cache;
    return &cache;
}

ShaderCache::ShaderCache() {
    const char* names[] = {"ShaderPositionTextureColor", "ShaderPositionColor", "ShaderPositionTexture",
                           "ShaderPositionTexture_uColor", "ShaderPosition_uColor"};
    for (const char* name : names) {
        std::vector<std::string> uniforms = {"u_MVPMatrix", "CC_Texture0"};
        // The list order fixes the locations, so u_color is 2 here. Programs without it answer -1,
        // which makes setUniform4f leave the colour alone.
        if (std::string(name).find("_uColor") != std::string::npos) uniforms.push_back("u_color");
        m_programs.emplace(name, GLProgram(name, uniforms));
    }
}

GLProgram* ShaderCache::programForKey(const std::string& key) {
    auto it = m_programs.find(key);
    // The map is filled only in the constructor, so the returned pointer stays valid; the cache
    // keeps ownership.
    return it == m_programs.end() ? nullptr : &it->second;
}

GLRecorder* GLRecorder::getInstance() {
    static GLRecorder recorder;
    return &recorder;
}

void GLRecorder::useProgram(const GLProgram* program) { m_program = program ? program->getName() : std::string(); }

void GLRecorder::setUniform4f(int location, float r, float g, float b, float a) {
    if (location < 0) return;   // GL ignores location -1
    // There is one colour for the recorder, not one per program: it carries over when useProgram
    // switches.
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
}

void GLRecorder::bindTexture(const Texture2D* texture) { m_texture = texture ? texture->getPath() : std::string(); }

void GLRecorder::vertexAttribPointer(int attribute, const float* data) {
    // Only the pointer is kept, and it serves later draws too. Pass null to stop a draw from
    // picking up the previous texture coordinates.
    if (attribute == kVertexAttrib_Position) m_positions = data;
    else if (attribute == kVertexAttrib_TexCoords) m_texCoords = data;
}

void GLRecorder::drawArrays(int mode, int first, int count) {
    ++m_drawCount;
    Call call;
    call.program = m_program;
    for (int i = 0; i < 4; ++i) call.color[i] = m_color[i];
    call.texture = m_texture;
    call.mode = mode;
    call.first = first;
    call.count = count;
    if (count > 0 && first >= 0) {
        for (int i = first; i < first + count; ++i) {
            // Vertex i occupies floats 2i and 2i + 1, so first = 4 with count = 2 reads floats 8
            // to 11.
            if (m_positions) call.positions.emplace_back(m_positions[2 * i], m_positions[2 * i + 1]);
            if (m_texCoords) call.texCoords.emplace_back(m_texCoords[2 * i], m_texCoords[2 * i + 1]);
        }
    } else if (count < 0) {
        log("GLRecorder: a draw of %d vertices is refused", count);
    }
    m_calls.push_back(std::move(call));
}

} // namespace eng
