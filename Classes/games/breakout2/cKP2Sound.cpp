/*
 * Maps the breakout's sound numbers to file names and plays them, loading on demand. The first
 * playbg or playeffect runs init, which hands the name table to cSound; effects are then requested
 * by index alone.
 */
#include "games/breakout2/cKP2Sound.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"

#include <string>

namespace {

// The order must match eEffect, because an index is the only link between the two; a new sound
// needs its place in both and a new kEffectCount.
const char* const kEffects[cKP2Sound::kEffectCount] = {
    "E_BOMB",  "E_BOUND_NEST", "E_BOUND_NEST_FEVER", "E_BOUND_WALL", "E_BOUND_WALL_FEVER",
    "E_GAMEOVER", "E_GO", "E_READY", "E_STONE", "Pang-01", "Pang-02", "Pang-03", "Pang-04",
    "Pang-05", "Pang-06", "Pang-07", "Pang-08", "E_STONE_BREAK", "E_LAST_COUNT", "E_MISS",
    "Pang-fever", "Pang-fever_02", "Pang-fever_03", "E_BLACKHOLE", "E_WHITEHOLE"};
const char* const kMusic[1] = {"B_GAME_NORMAL"};

} // namespace

const char* cKP2Sound::effectName(int index) {
    return index >= 0 && index < kEffectCount ? kEffects[index] : "";
}

cKP2Sound::~cKP2Sound() { cSound::unloadEffect(); }

bool cKP2Sound::init() {
    m_loaded = true;
    cSound::preloadBackgroundMusic(kMusic[0]);
    cSound::preloadEffect(kEffects, kEffectCount);
    cSound::setVolume(1.0f, 0.8f);
    return true;
}

void cKP2Sound::ensureLoaded() {
    if (!m_loaded) init();
}

void cKP2Sound::playbg(int index) {
    ensureLoaded();
    // Track 0 is the only one, so this test also keeps the lookup below inside kMusic.
    if (!g_Setting.IsBgm() || index != 0) return;
    const std::string path = cFileUtil::getSoundFilePath(kMusic[index]);
    // The second argument asks for looping, which track 0 gets.
    eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(path.c_str(), index == 0);
}

// Stops whatever plays, whatever the music switch says.
void cKP2Sound::stopbg() { eng::SimpleAudioEngine::getInstance()->stopBackgroundMusic(); }

unsigned cKP2Sound::playeffect(int index, bool loop, int extra) {
    ensureLoaded();
    return cSound::playEffect(index, loop, extra);
}
