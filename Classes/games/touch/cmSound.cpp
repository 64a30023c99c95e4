/*
 * Sends the touch game's sound requests to cSound and the audio engine, with the names taken from
 * cmResources. Playing and stopping check the player's music or effect setting first; init checks
 * neither.
 */
#include "games/touch/cmSound.h"

#include "Classes/GameUI/cSound.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"
#include "games/touch/cmResources.h"

#include "engine/audio/SimpleAudioEngine.h"

cmSound::~cmSound() { cSound::unloadEffect(); }

void cmSound::init() {
    // Music index 0, the looping one, is the track loaded ahead; playbg passes the path of any
    // other index when it is asked for.
    cSound::preloadBackgroundMusic(cmResources::getBgm(0));
    cSound::preloadEffect(cmResources::getEffect(), cmResources::kEffectCount);
    cSound::setVolume(1.0f, 1.0f);
}

void cmSound::playbg(int index) {
    if (!g_Setting.IsBgm()) return;
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->playBackgroundMusic(cFileUtil::getSoundFilePath(cmResources::getBgm(index)).c_str(), index == 0);
    audio->setBackgroundMusicVolume(1.0f);
}

void cmSound::stopbg() {
    if (!g_Setting.IsBgm()) return;
    eng::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
}

unsigned cmSound::playeffect(int index, bool loop, int value) {
    if (!g_Setting.IsEffect()) return 0;
    return cSound::playEffect(index, loop, value);
}
