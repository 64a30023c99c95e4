#pragma once
// The lobby's music and named effects. Every call reads the device settings' music and
// effect switches afresh, so switching one in the settings popup takes effect at the next
// call without any state here.
class cSoundLobby {
public:
    static const int kMusicCount = 1;
    static const int kEffectCount = 18;

    // Preloads every lobby effect (effects on).
    void init();
    // Lobby music entry i, looping (music on). An index outside the table plays nothing.
    void playbg(int i);
    // Always stops the background music.
    void stopbg();
    // Lobby effect entry i (effects on). An index outside the table plays nothing.
    void playLobbyEffectSound(int i);
    // A lobby effect named by its sound file (effects on), for effects outside the table.
    void playNamedEffect(const char* name);
    void playBtn();
    void playTutorialCoinCharge();
    void playPopupOpen();
    void playWinResultOpen();
    void playPopupSpecial();
    void playPopupImportant();

    // The table names; nullptr outside the tables.
    static const char* getMusicName(int i);
    static const char* getEffectName(int i);
};

extern cSoundLobby g_SoundLobby;
