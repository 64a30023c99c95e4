/*
 * Keeps the state a player would have and logs the calls made to it, without producing sound. A
 * typical call updates its flags or sets, builds an AudioEvent and passes it to record(), which
 * trims the log, stores the event and then tells the observer. Because state normally changes
 * first, an observer that queries the engine sees the result of the call it is told about.
 * Everything lives in one instance, created on first use.
 */
#include "engine/audio/SimpleAudioEngine.h"

namespace eng {
namespace {
// Returns a reference to the pointer itself, so getInstance() can fill it and destroyInstance()
// can reset it.
SimpleAudioEngine*& instanceSlot() {
    static SimpleAudioEngine* instance = nullptr;
    return instance;
}
float clampVolume(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// A null path becomes an empty string, since building a std::string from null is undefined.
std::string text(const char* s) { return s ? s : ""; }

AudioEvent makeEvent(AudioEvent::Kind kind, std::string path = std::string()) {
    AudioEvent e;
    e.kind = kind;
    e.path = std::move(path);
    return e;
}
} // namespace

// There is no default case, which lets a compiler warn when a new kind has no name here; the "?"
// covers values outside the enumeration.
const char* audioEventKindName(AudioEvent::Kind kind) {
    using K = AudioEvent::Kind;
    switch (kind) {
    case K::PreloadBackgroundMusic: return "preloadBackgroundMusic";
    case K::PlayBackgroundMusic: return "playBackgroundMusic";
    case K::StopBackgroundMusic: return "stopBackgroundMusic";
    case K::PauseBackgroundMusic: return "pauseBackgroundMusic";
    case K::ResumeBackgroundMusic: return "resumeBackgroundMusic";
    case K::RewindBackgroundMusic: return "rewindBackgroundMusic";
    case K::SetBackgroundMusicVolume: return "setBackgroundMusicVolume";
    case K::PreloadEffect: return "preloadEffect";
    case K::UnloadEffect: return "unloadEffect";
    case K::PlayEffect: return "playEffect";
    case K::StopEffect: return "stopEffect";
    case K::PauseEffect: return "pauseEffect";
    case K::ResumeEffect: return "resumeEffect";
    case K::PauseAllEffects: return "pauseAllEffects";
    case K::ResumeAllEffects: return "resumeAllEffects";
    case K::StopAllEffects: return "stopAllEffects";
    case K::SetEffectsVolume: return "setEffectsVolume";
    case K::End: return "end";
    }
    return "?";
}

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    SimpleAudioEngine*& instance = instanceSlot();
    if (!instance) instance = new SimpleAudioEngine();
    return instance;
}

void SimpleAudioEngine::destroyInstance() {
    SimpleAudioEngine*& instance = instanceSlot();
    delete instance;
    // Without the reset, getInstance() would return the deleted object.
    instance = nullptr;
}

// The event is taken by value, so it stays valid for the observer even if that clears the log or
// makes another engine call. When the log holds 8192 events, the oldest 4096 are erased and the
// new one makes 4097.
void SimpleAudioEngine::record(AudioEvent event) {
    // The record is for tests looking at the latest calls; a long session must not grow it
    // without end. Dropping the older half at once keeps the trim's cost amortised to nothing.
    if (m_events.size() >= 2 * kKeptEvents)
        m_events.erase(m_events.begin(), m_events.end() - static_cast<std::ptrdiff_t>(kKeptEvents));
    m_events.push_back(event);
    // A copy, so the observer may replace itself.
    Observer observer = m_observer;
    // Runs synchronously, before the engine call that caused the event returns.
    if (observer) observer(event);
}

SimpleAudioEngine::Observer SimpleAudioEngine::setObserver(Observer observer) {
    Observer previous = std::move(m_observer);
    m_observer = std::move(observer);
    return previous;
}

// Returns copies in call order, which later trimming or clearing does not touch.
std::vector<AudioEvent> SimpleAudioEngine::getEvents(AudioEvent::Kind kind) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : m_events)
        if (e.kind == kind) out.push_back(e);
    return out;
}

// --- background music ---

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) {
    record(makeEvent(AudioEvent::Kind::PreloadBackgroundMusic, text(path)));
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
    m_musicPath = text(path);
    // An empty or null path is still logged but does not count as playing. A new call replaces the
    // current track and drops any pause.
    m_musicPlaying = !m_musicPath.empty();
    m_musicPaused = false;
    AudioEvent e = makeEvent(AudioEvent::Kind::PlayBackgroundMusic, m_musicPath);
    e.loop = loop;
    record(e);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    m_musicPlaying = false;
    m_musicPaused = false;
    // Built before the path is cleared, so the log names the track that was stopped. Without
    // releaseData the path stays and later pause or resume events still carry it.
    AudioEvent e = makeEvent(AudioEvent::Kind::StopBackgroundMusic, m_musicPath);
    e.release = releaseData;
    if (releaseData) m_musicPath.clear();
    record(e);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    // Pausing with no music leaves the flag alone, though the call is logged all the same.
    if (m_musicPlaying) m_musicPaused = true;
    record(makeEvent(AudioEvent::Kind::PauseBackgroundMusic, m_musicPath));
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    // Only lifts a pause; music that was stopped does not start again.
    m_musicPaused = false;
    record(makeEvent(AudioEvent::Kind::ResumeBackgroundMusic, m_musicPath));
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }

float SimpleAudioEngine::getBackgroundMusicVolume() const { return m_musicVolume; }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // A request for 1.5 is kept as 1.0, while the event below reports 1.5.
    m_musicVolume = clampVolume(volume);
    AudioEvent e = makeEvent(AudioEvent::Kind::SetBackgroundMusicVolume);
    e.volume = volume;
    record(e);
}

// --- effects ---

void SimpleAudioEngine::preloadEffect(const char* path) {
    // A set, not a count: after two preloads of one path, a single unload forgets it.
    m_preloadedEffects.insert(text(path));
    record(makeEvent(AudioEvent::Kind::PreloadEffect, text(path)));
}

void SimpleAudioEngine::unloadEffect(const char* path) {
    m_preloadedEffects.erase(text(path));
    record(makeEvent(AudioEvent::Kind::UnloadEffect, text(path)));
}

bool SimpleAudioEngine::isEffectPreloaded(const std::string& path) const {
    return m_preloadedEffects.count(path) != 0;
}

unsigned SimpleAudioEngine::playEffect(const char* path, bool loop, int extra) {
    // Each call takes a new id, even for the same path or an empty one, and end() does not restart
    // the numbering.
    unsigned id = m_nextEffectId++;
    // One-shot effects are not tracked, so isEffectLooping() is false for them from the start.
    if (loop) m_loopingEffects.insert(id);
    AudioEvent e = makeEvent(AudioEvent::Kind::PlayEffect, text(path));
    e.loop = loop;
    e.extra = extra;
    e.id = id;
    record(e);
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned id) {
    // An unknown or one-shot id erases nothing, but the call is still logged.
    m_loopingEffects.erase(id);
    AudioEvent e = makeEvent(AudioEvent::Kind::StopEffect);
    e.id = id;
    record(e);
}

// Looping effects stay in the set while paused, so isEffectLooping() remains true for them.
void SimpleAudioEngine::pauseAllEffects() { record(makeEvent(AudioEvent::Kind::PauseAllEffects)); }

void SimpleAudioEngine::resumeAllEffects() { record(makeEvent(AudioEvent::Kind::ResumeAllEffects)); }

void SimpleAudioEngine::stopAllEffects() {
    m_loopingEffects.clear();
    record(makeEvent(AudioEvent::Kind::StopAllEffects));
}

bool SimpleAudioEngine::isEffectLooping(unsigned id) const { return m_loopingEffects.count(id) != 0; }

float SimpleAudioEngine::getEffectsVolume() const { return m_effectsVolume; }

void SimpleAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    AudioEvent e = makeEvent(AudioEvent::Kind::SetEffectsVolume);
    e.volume = volume;
    record(e);
}

// The log and the observer also survive, and the End event is recorded last, when the state is
// already cleared.
void SimpleAudioEngine::end() {
    m_musicPlaying = false;
    m_musicPaused = false;
    m_musicPath.clear();
    m_loopingEffects.clear();
    m_preloadedEffects.clear();
    record(makeEvent(AudioEvent::Kind::End));
}

} // namespace eng
