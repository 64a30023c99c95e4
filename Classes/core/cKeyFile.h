#pragma once
// The deployment secrets of the protocol are settings, not code: the 512-byte key table of the
// request/reply cipher and the 32-bit word that scrambles "config.bin", "notification.bin" and
// the game-data archives. They come from "keys.json", packaged with the app's resources and
// found through the engine's file lookup; the local server reads the same file. The file is
//   {"packet_key": "<1024 hex digits>", "scramble_word": "0x<1 to 8 hex digits>"}
// and is checked strictly: a malformed file loads nothing. No value read here is ever logged;
// diagnostics name the member, never its content.
#include <cstddef>
#include <cstdint>
#include <string>

class cKeyFile {
public:
    static const size_t PACKET_KEY_SIZE = 512;

    // The process-wide key file, created on first use.
    static cKeyFile* sharedKeyFile();

    // Reads the file found by the engine's lookup for name. True when both keys were read; the
    // packet key then also goes to the cipher (cCustomEncrypt::setKeyTable), and the archive
    // takes the word at its next open. A failure leaves the keys as they were and logs why
    // (once per kind of failure). Start-up calls this once the search paths are set.
    bool load(const std::string& name = "keys.json");
    // The same over the file's text.
    bool loadFromText(const std::string& text);
    bool isLoaded() const { return m_loaded; }

    // The keys, loading "keys.json" first while nothing is loaded. Without a key file both are
    // zero: requests then fail to decipher on the server side, which the game reports as a
    // network error, and nothing secret is guessed at.
    const unsigned char* getPacketKey();
    uint32_t getScrambleWord();

    void clear();

private:
    void ensureLoaded();
    void diagnose(int kind, const char* what);

    unsigned char m_packetKey[PACKET_KEY_SIZE] = {0};
    uint32_t m_scrambleWord = 0;
    bool m_loaded = false;
    unsigned m_reported = 0;   // bit per kind of failure already logged
};
