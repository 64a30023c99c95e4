/*
 * Keeps particle systems for reuse by id, which is stored as each system's tag. m_idle lists those
 * free to hand out, while m_owned records every system on which the pool holds a reference. load
 * adds to both, get and push move a system out of and back into m_idle only, and destroy empties
 * both.
 */
#include "Classes/core/cParticlePool.h"

#include "engine/particle/ParticleSystem.h"

#include <algorithm>

// Built when the library is loaded; it relies on no other global.
cParticlePool particlePool;

namespace {

// The position in the table is the id, so entries must keep their order.
const char* const kParticleFiles[cParticlePool::kParticleCount] = {
    "particle/fever.plist",      "particle/fireball.plist",   "particle/lastshot.plist",
    "particle/friends.plist",    "particle/fever_15.plist",   "particle/fever_50.plist",
    "particle/fever_2_15.plist", "particle/fever_2_50.plist", "particle/fever_2.plist",
};

} // namespace

// --- cParentParticlePool --------------------------------------------------------------------

cParentParticlePool::~cParentParticlePool() = default;

void cParentParticlePool::load(int id, const char* plist) {
    if (!plist) return;
    eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create(plist);
    if (!system) return;
    // The pool's own reference, matched by the release in destroy.
    system->retain();
    system->setTag(id);
    m_owned.insert(system);
    m_idle.push_back(system);
}

eng::ParticleSystemQuad* cParentParticlePool::get(int id) {
    auto it = std::find_if(m_idle.begin(), m_idle.end(), [id](eng::ParticleSystemQuad* s) { return s->getTag() == id; });
    if (it == m_idle.end()) return nullptr;
    eng::ParticleSystemQuad* system = *it;
    // The system stays in m_owned while it is out, so push takes no second reference when it
    // returns.
    m_idle.erase(it);
    system->resetSystem();
    return system;
}

void cParentParticlePool::push(eng::ParticleSystemQuad* system) {
    if (!system) return;
    // A second entry for the same system would let get hand it to two users at once.
    if (std::find(m_idle.begin(), m_idle.end(), system) != m_idle.end()) return;   // already idle
    // A system the pool does not hold (created elsewhere, or handed out before a destroy)
    // gets the pool's reference now.
    if (m_owned.insert(system).second) system->retain();
    m_idle.push_back(system);
}

void cParentParticlePool::destroy() {
    std::vector<eng::ParticleSystemQuad*> idle;
    // Both containers are emptied before any system is touched, so the pool no longer lists a
    // system whose reference is being dropped.
    idle.swap(m_idle);
    std::set<eng::ParticleSystemQuad*> owned;
    owned.swap(m_owned);
    for (eng::ParticleSystemQuad* system : idle) {
        system->stopAllActions();
        system->unscheduleAllSelectors();
    }
    for (eng::ParticleSystemQuad* system : owned) system->release();
}

size_t cParentParticlePool::getIdleCount(int id) const {
    return static_cast<size_t>(
        std::count_if(m_idle.begin(), m_idle.end(), [id](eng::ParticleSystemQuad* s) { return s->getTag() == id; }));
}

// --- cParticlePool ----------------------------------------------------------------------------

cParticlePool::~cParticlePool() { destroy(); }

const char* cParticlePool::getFile(int id) { return id >= 0 && id < kParticleCount ? kParticleFiles[id] : nullptr; }

void cParticlePool::load(int id) {
    if (const char* file = getFile(id)) load(id, file);
}

eng::ParticleSystemQuad* cParticlePool::pop(int id) {
    eng::ParticleSystemQuad* system = get(id);
    if (system) return system;
    // The new system goes through the idle list, so the second get finds and resets it. If the
    // file gives no system, that get returns nullptr.
    load(id);
    return get(id);
}
