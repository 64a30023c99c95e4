/*
 * Runs an emitter as plain numbers: each particle is just its remaining life in a vector. Creation
 * sets defaults, then lays the fields of a JSON file over them. While the node is entered,
 * update() emits, advances the elapsed time, ages the particles and finally may detach the node.
 * Emission and ageing share m_particles, whose size is also the live count checked against the
 * total.
 */
#include "engine/particle/ParticleSystem.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <json/json.h>

#include <cstdio>
#include <memory>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace eng {
namespace {
// Takes over a freshly made object: a failed init deletes it and gives null, a good one is handed
// to the autorelease pool, so a caller that wants to keep it must retain it.
template <class T> T* finish(T* obj, bool ok) {
    if (!ok) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

bool readNumber(const Json::Value& root, const char* key, float* out) {
    const Json::Value& v = jr::field(root, key);
    if (!v.isNumeric()) return false;
    *out = jr::floatOf(v);
    return true;
}
} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* p = new ParticleSystem();
    return finish(p, p->initWithFile(file));
}

bool ParticleSystem::initWithTotalParticles(unsigned int total) {
    m_totalParticles = total;
    m_particles.clear();
    m_particles.reserve(total);
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_positionType = kParticlePositionTypeFree;
    m_duration = kParticleDurationInfinity;
    // Spreads the total over one lifetime: 150 particles with a life of 1 give 150 per second. A
    // life of 0 gives rate 0, which update() treats as no emission.
    m_emissionRate = m_life > 0 ? float(total) / m_life : 0;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& file) {
    m_file = file;
    FileUtils* fu = FileUtils::getInstance();
    std::string text;
    if (!file.empty()) {
        // A particle file the resources lack is reported like any missing file.
        std::string path = fu->fullPathForFilename(file);
        if (!path.empty()) text = fu->getStringFromFile(path);
    }
    // The defaults must come before applyJson(), since this call would overwrite the total,
    // duration, rate and position type read from the file.
    initWithTotalParticles(150);
    if (!text.empty() && !applyJson(text)) log("[ParticleSystem] not a particle file, defaults used: %s", file.c_str());
    return true;
}

bool ParticleSystem::applyJson(const std::string& text) {
    Json::Value root;
    if (!parseJsonLogged(text, root, "[ParticleSystem] particle file") || !root.isObject()) return false;
    float v;
    // The range is checked before the cast, because converting a negative or too large float to
    // unsigned is undefined.
    if (readNumber(root, "totalParticles", &v) && v >= 0 && v < 1e6f) m_totalParticles = unsigned(v);
    if (readNumber(root, "life", &v) && v >= 0) m_life = v;
    // Read after the total and the life because the fallback uses both: a total of 300 and a life
    // of 2 give 150 per second.
    if (readNumber(root, "emissionRate", &v) && v >= 0)
        m_emissionRate = v;
    else
        m_emissionRate = m_life > 0 ? float(m_totalParticles) / m_life : 0;
    // Any negative duration becomes the exact sentinel, which update() compares for equality.
    if (readNumber(root, "duration", &v)) m_duration = v < 0 ? kParticleDurationInfinity : v;
    if (readNumber(root, "positionType", &v) && v >= 0 && v <= 2) m_positionType = ParticlePositionType(int(v));
    if (jr::field(root, "autoRemoveOnFinish").isBool()) m_autoRemoveOnFinish = jr::boolOf(jr::field(root, "autoRemoveOnFinish"));
    if (jr::field(root, "texture").isString()) m_textureName = jr::textOf(jr::field(root, "texture"));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

void ParticleSystem::update(float dt) {
    if (m_active && m_emissionRate > 0) {
        const float rate = 1.0f / m_emissionRate;
        // Time is not saved up while the system is full, so a freed slot does not set off a burst
        // of overdue particles.
        if (m_particles.size() < m_totalParticles) m_emitCounter += dt;
        // At 10 per second the interval is 0.1: a step of 0.25 emits two particles and carries
        // 0.05 over to the next step.
        while (m_particles.size() < m_totalParticles && m_emitCounter > rate) {
            m_particles.push_back(m_life);
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        // The sentinel is ruled out first, as -1 is below any elapsed time and would stop an
        // endless system at once.
        if (m_duration != kParticleDurationInfinity && m_duration < m_elapsed) stopSystem();
    }
    // Age the particles; the ones whose life ran out die.
    size_t alive = 0;
    // Survivors are packed to the front in order; the write index never passes the read position.
    // Particles emitted in this step are aged by the full dt too.
    for (float& life : m_particles) {
        life -= dt;
        if (life > 0) m_particles[alive++] = life;
    }
    m_particles.resize(alive);

    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        // Removing ourselves from inside our own update: stay alive until the frame's drain.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

std::string ParticleSystem::describe() const {
    std::string base = Node::describe();
    char buf[64];
    std::snprintf(buf, sizeof buf, " active=%d count=%u", m_active ? 1 : 0, unsigned(m_particles.size()));
    std::string mine = "particle=" + (m_file.empty() ? std::string("(code)") : m_file) + buf;
    return base.empty() ? mine : base + " " + mine;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file) {
    auto* p = new ParticleSystemQuad();
    return finish(p, p->initWithFile(file));
}

ParticleSystemQuad* ParticleSystemQuad::create() {
    auto* p = new ParticleSystemQuad();
    return finish(p, p->init());
}

} // namespace eng
