#pragma once
// The round's sound facade, class-wide: the background music and a table of effects that the
// running round preloads by name and then plays by index. Every call asks the settings anew
// whether music, or effects, are on, and does nothing when they are off; names carry no folder
// and no extension and are resolved by cFileUtil::getSoundFilePath.
//
// The effect table belongs to whichever round preloaded it last. An index is valid when it is
// below both the count of the last preload and the table's size, so after unloadEffect (the
// table emptied, the count kept) no index plays until the next preload.
#include <string>
#include <vector>

class cSound {
public:
    // Called once at launch: makes room for the effect files of a round (50 entries).
    static void initsounds();

    // --- background music (music switch) ---
    static void preloadBackgroundMusic(const char* name);
    static void playBackgroundMusic(bool loop);
    static void stopBackgroundMusic();
    static void stopBackgroundMusic(bool release);
    static const std::string& getBackgroundMusicFile() { return s_bgFile; }

    // --- effects (effect switch) ---
    // Replaces the table: the previous files stay loaded in the engine until an unload names
    // them.
    static void preloadEffect(const char* const* names, int count);
    static void unloadEffect();
    // The sound id of the engine, or 0 when effects are off or the index is not valid.
    static unsigned playEffect(int index, bool loop, int value);
    static unsigned playEffect(int index) { return playEffect(index, false, 1); }
    static std::vector<std::string>& effectFiles() { return s_effectFiles; }
    static int getEffectFileCount() { return s_effectFileCount; }

    // Both volumes, whatever the switches say.
    static void setVolume(float music, float effects);

    // Back to the state at load (tests).
    static void resetForTest();

private:
    static std::string s_bgFile;
    static std::vector<std::string> s_effectFiles;
    static int s_effectFileCount;
};
