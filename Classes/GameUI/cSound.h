#pragma once
// The round's sound facade: background music and effects by index, from the table each
// mini-game preloads. Class-wide state only; every call that makes a sound reads the device
// settings' switch for its kind afresh, so a switch that is off turns it into nothing.
#include <string>
#include <vector>

class cSound {
public:
    // Called once at launch: makes room for the effect files of a round (50 entries).
    static void initsounds();
    // The effect files of the running round, in table order.
    static std::vector<std::string>& effectFiles();

    // Music on: resolves the name, keeps its path and preloads it.
    static void preloadBackgroundMusic(const char* name);
    // Music on: plays the preloaded music.
    static void playBackgroundMusic(bool loop);
    // Stops the background music, releasing its data when asked; only when music is switched
    // on in the settings (with music off nothing plays that could be stopped).
    static void stopBackgroundMusic(bool release);
    // Effects on: replaces the effect table by the count names (index = position).
    static void preloadEffect(const char* const* names, int count);
    // Effects on: unloads every file of the table and empties it (the count stays).
    static void unloadEffect();
    // Effects on and a valid index: plays it and returns the engine's sound id; else 0.
    static unsigned playEffect(int index, bool loop, int value);
    static unsigned playEffect(int index) { return playEffect(index, false, 1); }
    // Sets both volumes, whatever the switches say.
    static void setVolume(float music, float effects);

    static const std::string& getBackgroundFile() { return bgFile(); }
    static int getEffectFileCount() { return effectCount(); }

private:
    static std::string& bgFile();
    static int& effectCount();
};
