/*
 * Plays a game's music and effects through the engine's audio, with file paths kept in static
 * state. A game preloads first: the music path is remembered for playBackgroundMusic(), and the
 * effect names become a table that playEffect() addresses by index. With the music or effect
 * setting off, the matching preload leaves the stored paths as they were.
 */
#include "Classes/GameUI/cSound.h"

#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"

std::string cSound::s_bgFile;
std::vector<std::string> cSound::s_effectFiles;
int cSound::s_effectFileCount = 0;

namespace {
eng::SimpleAudioEngine* audio() { return eng::SimpleAudioEngine::getInstance(); }
} // namespace

// Reserves capacity only; a longer table still fits.
void cSound::initsounds() { s_effectFiles.reserve(50); }

void cSound::preloadBackgroundMusic(const char* name) {
    if (!g_Setting.IsBgm() || !name) return;
    s_bgFile = cFileUtil::getSoundFilePath(name);
    audio()->preloadBackgroundMusic(s_bgFile.c_str());
}

void cSound::playBackgroundMusic(bool loop) {
    if (!g_Setting.IsBgm()) return;
    audio()->playBackgroundMusic(s_bgFile.c_str(), loop);
}

void cSound::stopBackgroundMusic() { stopBackgroundMusic(false); }

void cSound::stopBackgroundMusic(bool release) {
    if (!g_Setting.IsBgm()) return;
    audio()->stopBackgroundMusic(release);
}

void cSound::preloadEffect(const char* const* names, int count) {
    if (!g_Setting.IsEffect()) return;
    s_effectFiles.clear();
    for (int i = 0; i < count; ++i) {
        // A null name keeps its slot, so later indexes still match their table positions.
        s_effectFiles.push_back(names && names[i] ? cFileUtil::getSoundFilePath(names[i]) : std::string());
        if (!s_effectFiles.back().empty()) audio()->preloadEffect(s_effectFiles.back().c_str());
    }
    s_effectFileCount = count;
}

void cSound::unloadEffect() {
    if (!g_Setting.IsEffect() || s_effectFiles.empty()) return;
    for (const std::string& file : s_effectFiles)
        if (!file.empty()) audio()->unloadEffect(file.c_str());
    s_effectFiles.clear();
}

unsigned cSound::playEffect(int index, bool loop, int value) {
    if (!g_Setting.IsEffect()) return 0;
    // Both upper bounds are needed: unloadEffect() empties the table but leaves the count, so
    // after a table of 10 index 3 passes the count test and is stopped by the size of 0.
    if (index < 0 || index >= s_effectFileCount || index >= static_cast<int>(s_effectFiles.size())) return 0;
    const std::string& file = s_effectFiles[static_cast<size_t>(index)];
    // A slot kept for a null name: nothing to play.
    if (file.empty()) return 0;
    return audio()->playEffect(file.c_str(), loop, value);
}

void cSound::setVolume(float music, float effects) {
    audio()->setBackgroundMusicVolume(music);
    audio()->setEffectsVolume(effects);
}

void cSound::resetForTest() {
    s_bgFile.clear();
    s_effectFiles.clear();
    s_effectFileCount = 0;
}
