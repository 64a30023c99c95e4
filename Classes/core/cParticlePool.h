#pragma once
// Finished particle effects kept for reuse, so a round does not read a particle file each
// time an effect fires: a system is created once per concurrent use and reset when it is
// handed out again. A game takes a system with pop/get, adds it to its scene, and gives it
// back with push once it has taken it out of the scene.
//
// The pool holds one reference to every system it created, idle or handed out. destroy()
// stops and releases the idle ones and drops its reference to those still handed out (they
// stay with the scene that holds them), so ending a game with effects in flight leaks nothing.
#include <cstddef>
#include <set>
#include <vector>

namespace eng {
class ParticleSystemQuad;
} // namespace eng

class cParentParticlePool {
public:
    cParentParticlePool() = default;
    // Frees the list only: releasing is destroy()'s job.
    virtual ~cParentParticlePool();
    cParentParticlePool(const cParentParticlePool&) = delete;
    cParentParticlePool& operator=(const cParentParticlePool&) = delete;

    // Creates a system from the file, tags it with id and appends it to the idle list.
    void load(int id, const char* plist);
    // The first idle system tagged id, taken out of the list and reset; nullptr when none.
    eng::ParticleSystemQuad* get(int id);
    // Gives a system back to the idle list (the caller has taken it out of its scene).
    void push(eng::ParticleSystemQuad* system);
    // Stops and releases the idle systems, lets go of those handed out, empties the list.
    void destroy();

    size_t getIdleCount() const { return m_idle.size(); }
    size_t getIdleCount(int id) const;

protected:
    std::vector<eng::ParticleSystemQuad*> m_idle;
    std::set<eng::ParticleSystemQuad*> m_owned;   // every system holding the pool's reference
};

class cParticlePool : public cParentParticlePool {
public:
    static const int kParticleCount = 9;

    ~cParticlePool() override;
    // load(id, file of id); an id outside the table loads nothing.
    void load(int id);
    using cParentParticlePool::load;
    // get(id), creating a system from the table when none is idle.
    eng::ParticleSystemQuad* pop(int id);

    // The file of an id; nullptr outside the table.
    static const char* getFile(int id);
};

// The shared pool of the breakout and batting games.
extern cParticlePool particlePool;
