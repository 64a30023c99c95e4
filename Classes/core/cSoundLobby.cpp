/*
 * Plays the lobby's music and effects by turning a sound name into a file path with cFileUtil and
 * handing that path to the audio engine. Callers reach a sound either by table index, where
 * getMusicName or getEffectName answers null for an index out of range and the call then ends, or
 * through a method that fixes or receives the name. Effects to be played pass through the one
 * playEffect helper, which tests the effect switch, while music tests its own switch in playbg. No
 * state is kept here.
 */
#include "Classes/core/cSoundLobby.h"

#include "Classes/core/cFileUtil.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"

#include <string>

namespace {

const char* const kMusic[cSoundLobby::kMusicCount] = {"B_MAIN_NORMAL"};

// An entry's position is the index callers pass, so reordering the table changes which sound they
// get: 3 is "E_RECORD_02". A list shorter than kEffectCount would still compile and leave null
// names for init to walk over.
const char* const kEffects[cSoundLobby::kEffectCount] = {
    "E_AFTERRANK",  "E_AWARD",      "E_START",      "E_RECORD_02",      "B_GAME_RESULT",    "E_VS_COIN",
    "E_ITEM_ON",    "E_ITEM_OFF",   "E_MAGIC_ITEM", "E_MAGIC_ON",       "E_BUY",            "E_EXP",
    "E_RESULT_03",  "E_PET_2_STAR", "E_GASHAPON_01_02", "E_GASHAPON_02_02", "E_GASHAPON_03_02", "E_BONUSG_02",
};

// The extra integer the engine hands to the platform's player with the file.
const int kEffectValueLobby = 2;
const int kEffectValuePopup = 1;

enum class Lookup { Localized, Packaged };

void playEffect(const char* name, Lookup lookup, int value) {
    if (!g_Setting.IsEffect()) return;
    std::string path = lookup == Lookup::Localized ? cFileUtil::getSoundFilePath(name) : cFileUtil::getSoundFilePathLocal(name);
    eng::SimpleAudioEngine::getInstance()->playEffect(path.c_str(), false, value);
}

} // namespace

const char* cSoundLobby::getMusicName(int i) { return i >= 0 && i < kMusicCount ? kMusic[i] : nullptr; }

const char* cSoundLobby::getEffectName(int i) { return i >= 0 && i < kEffectCount ? kEffects[i] : nullptr; }

void cSoundLobby::init() {
    // With effects off nothing is preloaded, and switching them on later does not catch up unless
    // init is called again. The preloaded path is the localized one that playLobbyEffectSound
    // uses, so the two must keep the same lookup.
    if (!g_Setting.IsEffect()) return;
    for (const char* name : kEffects)
        eng::SimpleAudioEngine::getInstance()->preloadEffect(cFileUtil::getSoundFilePath(name).c_str());
}

void cSoundLobby::playbg(int i) {
    if (!g_Setting.IsBgm()) return;
    const char* name = getMusicName(i);
    if (!name) return;
    eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(cFileUtil::getSoundFilePath(name).c_str(), true);
}

void cSoundLobby::stopbg() { eng::SimpleAudioEngine::getInstance()->stopBackgroundMusic(); }

void cSoundLobby::playLobbyEffectSound(int i) {
    const char* name = getEffectName(i);
    if (name) playEffect(name, Lookup::Localized, kEffectValueLobby);
}

void cSoundLobby::playNamedEffect(const char* name) {
    if (name) playEffect(name, Lookup::Localized, kEffectValueLobby);
}

void cSoundLobby::playBtn() { playEffect("E_BUTTON_01", Lookup::Packaged, kEffectValueLobby); }

void cSoundLobby::playTutorialCoinCharge() { playEffect("E_CLICK_F_01", Lookup::Localized, kEffectValueLobby); }

void cSoundLobby::playPopupOpen() { playEffect("E_POPUP", Lookup::Packaged, kEffectValuePopup); }

void cSoundLobby::playWinResultOpen() { playEffect("E_RESULT_02", Lookup::Packaged, kEffectValuePopup); }

void cSoundLobby::playPopupSpecial() { playEffect("E_CLICK_G_01", Lookup::Localized, kEffectValueLobby); }

void cSoundLobby::playPopupImportant() { playEffect("E_CLICK_H_07", Lookup::Localized, kEffectValueLobby); }
