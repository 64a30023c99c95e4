#pragma once
// The touch game's music and effect player over the round's sound facade; owned by the game
// layer, whose destruction unloads the effect table through it.
class cmSound {
public:
    cmSound() = default;
    ~cmSound();
    cmSound(const cmSound&) = delete;
    cmSound& operator=(const cmSound&) = delete;

    // Preloads the music and the 18 effects; both volumes full.
    void init();
    // Music on: plays music `index`, looping for index 0, then the music volume goes to full.
    void playbg(int index);
    // Music on: stops the music, keeping its data.
    void stopbg();
    // Effects on: the sound id; else 0.
    unsigned playeffect(int index, bool loop, int value);
};
