#include "Classes/GameUI/cSound.h"

#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"

std::vector<std::string>& cSound::effectFiles() {
    static std::vector<std::string> files;
    return files;
}

void cSound::initsounds() { effectFiles().reserve(50); }

void cSound::stopBackgroundMusic(bool release) {
    if (!g_Setting.IsBgm()) return;
    eng::SimpleAudioEngine::getInstance()->stopBackgroundMusic(release);
}
