#pragma once
// The cannon shooter's name tables (CNResources) and its sound player (CNSound), which plays
// through the round shell's cSound facade.
class CNResources {
public:
    static constexpr int kEffectCount = 15;
    // The ball frames: 0 the plain ball, 1 the strong one.
    static const char* get(int i);
    static const char* getBgm(int i);
    static const char* const* getEffect();
};

class CNSound {
public:
    enum eEffect : int {
        kGameOver = 0,
        kReady = 1,
        kGo = 2,
        kMiss = 3,
        kCannon = 4,
        kCombo1 = 5,   // 5 to 8: combo 1, 2, 3, 4 or more at fever level 0
        kFever1 = 9,   // 9 to 11: fever levels 1 to 3
        kLastCount = 12,
        kBalloon = 13,
        kBomb = 14,
    };

    CNSound() = default;
    ~CNSound();
    CNSound(const CNSound&) = delete;
    CNSound& operator=(const CNSound&) = delete;

    void init();
    // Only with the music switch on; music 0 loops.
    void playbg(int i);
    void playeffect(int index, bool loop, int value);
    int getMusic() const { return m_music; }

private:
    int m_music = -1;
};
