#pragma once
// The sound player of both breakout games: one background track and 25 effects by index,
// through the round's sound facade (which honours the device's music and effect switches).
class cKP2Sound {
public:
    enum eEffect {
        E_BOMB = 0,
        E_BOUND_NEST = 1,
        E_BOUND_NEST_FEVER = 2,
        E_BOUND_WALL = 3,
        E_BOUND_WALL_FEVER = 4,
        E_GAMEOVER = 5,
        E_GO = 6,
        E_READY = 7,
        E_STONE = 8,
        E_PANG_01 = 9,   // 9 to 16: the pop of a group by combo mod 8
        E_STONE_BREAK = 17,
        E_LAST_COUNT = 18,
        E_MISS = 19,
        E_PANG_FEVER = 20,   // 20 to 22: fever levels 1 to 3
        E_BLACKHOLE = 23,
        E_WHITEHOLE = 24,
    };
    static constexpr int kEffectCount = 25;

    cKP2Sound() = default;
    ~cKP2Sound();
    cKP2Sound(const cKP2Sound&) = delete;
    cKP2Sound& operator=(const cKP2Sound&) = delete;

    // Looks every sound up along the search paths and sets the volumes; true.
    bool init();
    // init once, at the latest by the first sound played (the round asks for it two frames
    // after its entry, behind the item offer).
    void ensureLoaded();
    bool isLoaded() const { return m_loaded; }
    void playbg(int index);
    void stopbg();
    unsigned playeffect(int index, bool loop, int extra);

    static const char* effectName(int index);

private:
    bool m_loaded = false;
};
