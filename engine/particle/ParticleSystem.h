#pragma once
// Particle systems, as state: an emitter that is active for its duration (or for ever), emits
// at its rate up to its total, ages its particles and, when asked, removes itself from its
// parent once it has stopped and its last particle has died. It steps on the scheduler's
// per-frame update at priority 1 while it is running, so a round replays exactly. The file is
// a JSON description of our own (engine/README.md, "Particle files"); a missing file gives a
// system with the defaults that carries the file's name.
#include "engine/node/Node.h"

#include <string>
#include <vector>

namespace eng {
enum ParticlePositionType {
    kParticlePositionTypeFree = 0,
    kParticlePositionTypeRelative = 1,
    kParticlePositionTypeGrouped = 2
};
constexpr float kParticleDurationInfinity = -1.0f;

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& file);
    bool init() override { return initWithTotalParticles(150); }
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTotalParticles(unsigned int total);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Starts over: active, elapsed 0, no particles.
    void resetSystem();
    // Stops emitting; living particles age out.
    void stopSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= m_totalParticles; }
    unsigned int getParticleCount() const { return unsigned(m_particles.size()); }
    float getElapsed() const { return m_elapsed; }

    const std::string& getFile() const { return m_file; }
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float r) { m_emissionRate = r; }
    unsigned int getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(unsigned int n) { m_totalParticles = n; }
    float getLife() const { return m_life; }
    void setLife(float l) { m_life = l; }
    void setPositionType(ParticlePositionType t) { m_positionType = t; }
    ParticlePositionType getPositionType() const { return m_positionType; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setSourcePosition(const Point& p) { m_sourcePosition = p; }
    const Point& getSourcePosition() const { return m_sourcePosition; }
    void setTextureName(const std::string& t) { m_textureName = t; }
    const std::string& getTextureName() const { return m_textureName; }

    std::string describe() const override;
    const char* getClassName() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() { m_anchor = Point(0, 0); }
    bool applyJson(const std::string& text);

    std::string m_file;
    std::string m_textureName;
    bool m_active = true;
    float m_duration = kParticleDurationInfinity;
    float m_elapsed = 0;
    float m_emissionRate = 10;
    float m_emitCounter = 0;
    float m_life = 1;
    unsigned int m_totalParticles = 150;
    ParticlePositionType m_positionType = kParticlePositionTypeFree;
    bool m_autoRemoveOnFinish = false;
    Point m_sourcePosition;
    std::vector<float> m_particles;   // remaining life of each living particle
};

// The quad-drawn kind the games create; the same state.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& file);
    static ParticleSystemQuad* create();
    const char* getClassName() const override { return "ParticleSystemQuad"; }

protected:
    ParticleSystemQuad() = default;
};

} // namespace eng
