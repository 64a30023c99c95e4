/*
 * Plays the cannon game's music and effects through cSound and the audio engine. init() preloads
 * them, and the destructor unloads the effects, so the object has to outlive their use.
 */
#include "games/cannon/CNSound.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"

namespace {
const char* const kBalls[2] = {"ball_01.png", "ball_02.png"};
const char* const kBgm[1] = {"BGM_Rush"};
// The position is the effect's number in CNSound::eEffect: entry 4, E_CANNON, is kCannon.
// Reordering one without the other plays wrong sounds.
const char* const kEffects[CNResources::kEffectCount] = {
    "E_GAMEOVER", "E_READY",    "E_GO",          "E_MISS",        "E_CANNON",     "Pang-01",  "Pang-03", "Pang-05",
    "Pang-08",    "Pang-fever", "Pang-fever_02", "Pang-fever_03", "E_LAST_COUNT", "E_BALLOON", "E_BOMB"};
} // namespace

const char* CNResources::get(int i) { return (i == 0 || i == 1) ? kBalls[i] : ""; }
const char* CNResources::getBgm(int i) { return i == 0 ? kBgm[0] : ""; }
const char* const* CNResources::getEffect() { return kEffects; }

CNSound::~CNSound() { cSound::unloadEffect(); }

void CNSound::init() {
    cSound::preloadBackgroundMusic(kBgm[0]);
    cSound::preloadEffect(kEffects, CNResources::kEffectCount);
    m_music = 0;
    cSound::setVolume(1, 1);
}

void CNSound::playbg(int i) {
    // Refusing every index but 0 also keeps kBgm[i] inside its one-entry table.
    if (!g_Setting.IsBgm() || i != 0) return;
    m_music = i;
    auto* audio = eng::SimpleAudioEngine::getInstance();
    audio->playBackgroundMusic(cFileUtil::getSoundFilePath(kBgm[i]).c_str(), i == 0);
    audio->setBackgroundMusicVolume(1);
}

void CNSound::playeffect(int index, bool loop, int value) { cSound::playEffect(index, loop, value); }
