#pragma once
// The touch game's name tables. Sound names carry no folder and no extension; the position of
// an effect name is its index for cSound. Callers use only the listed indexes.
class cmResources {
public:
    enum Effect {
        kReady = 0,
        kGo,
        kStone,
        kMiss,
        kPang01,   // 4 .. 11: the pop sounds by combo
        kPangFever = 12,
        kPangFever02,
        kPangFever03,
        kGameOver,
        kLastCount,
        kTouch,
        kEffectCount
    };
    static const char* get(int index);
    static const char* getBgm(int index);
    static const char* const* getEffect();
};
