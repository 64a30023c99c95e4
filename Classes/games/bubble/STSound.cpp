/*
 * Maps the game's sound numbers to file names and plays them through cSound and the audio engine.
 * init has to run before release has anything to unload.
 */
#include "games/bubble/STSound.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"

namespace {
const char* const kBgm[1] = {"BGM_Rush"};
// The order must match eEffect, since the index is the sound number. A burst of 6 bubbles at fever
// level 1 is 6 + 4 + 2 = 12, "BubbleFever_02-05".
const char* const kEffects[STResources::kEffectCount] = {
    "E_BOUND_WALL",      "E_PUZZLE_SHOT",     "E_LAST_COUNT",      "E_READY",           "E_GO",
    "E_GAMEOVER",        "BubbleZunk-03",     "BubbleFever_01-03", "BubbleFever_02-03", "BubbleFever_03-03",
    "BubbleZunk-05",     "BubbleFever_01-05", "BubbleFever_02-05", "BubbleFever_03-05", "BubbleZunk-09",
    "BubbleFever_01-09", "BubbleFever_02-09", "BubbleFever_03-09", "E_BOMB",            "E_MISS"};
} // namespace

const char* STResources::getBgm(int n) { return n == 0 ? kBgm[0] : ""; }
const char* const* STResources::getEffect() { return kEffects; }

void STSound::init() {
    for (unsigned& id : m_ids) id = 0;
    cSound::preloadBackgroundMusic(kBgm[0]);
    cSound::preloadEffect(kEffects, STResources::kEffectCount);
    m_loaded = true;
}

void STSound::playbg(int n) {
    if (!g_Setting.IsBgm() || n != 0) return;
    m_music = n;
    auto* audio = eng::SimpleAudioEngine::getInstance();
    audio->playBackgroundMusic(cFileUtil::getSoundFilePath(kBgm[n]).c_str(), n == 0);
    audio->setBackgroundMusicVolume(1);
}

void STSound::playeffect(int index, bool loop, bool value) {
    const unsigned id = cSound::playEffect(index, loop, value ? 1 : 0);
    // An index outside the table is still passed on to cSound, but its id is not kept.
    if (index >= 0 && index < STResources::kEffectCount) m_ids[index] = id;
}

void STSound::release() {
    // The flag makes a second call harmless, as when the destructor follows an explicit release.
    if (!m_loaded) return;
    m_loaded = false;
    cSound::unloadEffect();
}
