#pragma once
// The bubble shooter's sounds: the name tables (STResources) and the player (STSound) that
// remembers the id of the last play of every effect and of the music.
class STResources {
public:
    static constexpr int kEffectCount = 20;
    static const char* getBgm(int n);
    static const char* const* getEffect();
};

class STSound {
public:
    enum eEffect : int {
        kBoundWall = 0,
        kShot = 1,
        kLastCount = 2,
        kReady = 3,
        kGo = 4,
        kGameOver = 5,
        kBurstFirst = 6,   // 6 to 17: by burst size (below 5, 5 to 7, 8 or more), then fever level -1 to 2
        kBomb = 18,
        kMiss = 19,
    };

    STSound() = default;
    ~STSound() { release(); }
    STSound(const STSound&) = delete;
    STSound& operator=(const STSound&) = delete;

    // The music and the effect table looked up (the volumes are the round's to set).
    void init();
    // The music, only with the music switch on; index 0 loops.
    void playbg(int n);
    void playeffect(int index, bool loop, bool value);
    void release();
    unsigned getId(int index) const { return (index >= 0 && index <= STResources::kEffectCount) ? m_ids[index] : 0; }

private:
    unsigned m_ids[STResources::kEffectCount + 1] = {};
    int m_music = -1;
    bool m_loaded = false;
};
