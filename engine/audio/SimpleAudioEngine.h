#pragma once
// The audio engine of a headless build: nothing is played; every call is recorded in
// order, with its arguments, so tests assert on what the game asked to hear and the
// host can print "sound" events. A real player would sit behind the same interface.
// Main thread.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {
struct AudioEvent {
    enum class Kind {
        PreloadBackgroundMusic,
        PlayBackgroundMusic,
        StopBackgroundMusic,
        PauseBackgroundMusic,
        ResumeBackgroundMusic,
        RewindBackgroundMusic,
        SetBackgroundMusicVolume,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        SetEffectsVolume,
        End,
    };
    Kind kind;
    std::string path;   // music or effect file, as passed
    bool loop = false;  // play calls
    int extra = 0;      // playEffect's extra integer (handed to the platform player)
    unsigned id = 0;    // effect id returned by playEffect, or the id acted on
    float volume = 0;   // volume calls: the value asked for (before clamping)
    bool release = false; // stopBackgroundMusic(release)
};

// Method name of a kind ("playEffect", "stopBackgroundMusic"...), for log lines.
const char* audioEventKindName(AudioEvent::Kind kind);

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Deletes the instance (state and log); the next getInstance() starts afresh.
    static void destroyInstance();

    // --- background music ---
    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const;
    // Volumes are kept clamped to 0..1 as a player would; the log keeps the value asked.
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    // --- effects ---
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);
    bool isEffectPreloaded(const std::string& path) const;
    // Returns a new id, increasing from 1.
    unsigned playEffect(const char* path, bool loop = false, int extra = 0);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Looping effects started and not stopped since (one-shot effects end at once).
    bool isEffectLooping(unsigned id) const;
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    // Stops everything and forgets preloads (recorded as End); volumes stay.
    void end();

    // --- recording ---
    // At least the latest kKeptEvents calls, at most twice that: older ones are dropped.
    static constexpr size_t kKeptEvents = 4096;
    const std::vector<AudioEvent>& getEvents() const { return m_events; }
    std::vector<AudioEvent> getEvents(AudioEvent::Kind kind) const;
    void clearEvents() { m_events.clear(); }
    using Observer = std::function<void(const AudioEvent&)>;
    // Called after each event is recorded; returns the previous observer.
    Observer setObserver(Observer observer);

private:
    SimpleAudioEngine() = default;
    void record(AudioEvent event);

    std::vector<AudioEvent> m_events;
    Observer m_observer;
    std::string m_musicPath;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextEffectId = 1;
    std::set<std::string> m_preloadedEffects;
    std::set<unsigned> m_loopingEffects;
};

} // namespace eng
