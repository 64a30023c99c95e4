#include "Classes/GameUI/cSound.h"

#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"

std::vector<std::string>& cSound::effectFiles() {
    static std::vector<std::string> files;
    return files;
}

std::string& cSound::bgFile() {
    static std::string file;
    return file;
}

int& cSound::effectCount() {
    static int count = 0;
    return count;
}

void cSound::initsounds() { effectFiles().reserve(50); }

void cSound::preloadBackgroundMusic(const char* name) {
    if (!g_Setting.IsBgm() || !name) return;
    bgFile() = cFileUtil::getSoundFilePath(name);
    eng::SimpleAudioEngine::getInstance()->preloadBackgroundMusic(bgFile().c_str());
}

void cSound::playBackgroundMusic(bool loop) {
    if (!g_Setting.IsBgm()) return;
    eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(bgFile().c_str(), loop);
}

void cSound::stopBackgroundMusic(bool release) {
    if (!g_Setting.IsBgm()) return;
    eng::SimpleAudioEngine::getInstance()->stopBackgroundMusic(release);
}

void cSound::preloadEffect(const char* const* names, int count) {
    if (!g_Setting.IsEffect()) return;
    std::vector<std::string>& files = effectFiles();
    files.clear();
    for (int i = 0; i < count; ++i) {
        files.push_back(cFileUtil::getSoundFilePath(names && names[i] ? names[i] : ""));
        eng::SimpleAudioEngine::getInstance()->preloadEffect(files.back().c_str());
    }
    effectCount() = count;
}

void cSound::unloadEffect() {
    if (!g_Setting.IsEffect() || effectFiles().empty()) return;
    for (const std::string& file : effectFiles()) eng::SimpleAudioEngine::getInstance()->unloadEffect(file.c_str());
    effectFiles().clear();
}

unsigned cSound::playEffect(int index, bool loop, int value) {
    if (!g_Setting.IsEffect()) return 0;
    if (index < 0 || index >= effectCount() || index >= static_cast<int>(effectFiles().size())) return 0;
    return eng::SimpleAudioEngine::getInstance()->playEffect(effectFiles()[index].c_str(), loop, value);
}

void cSound::setVolume(float music, float effects) {
    eng::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(music);
    eng::SimpleAudioEngine::getInstance()->setEffectsVolume(effects);
}
