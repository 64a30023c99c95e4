#include "Classes/data/cStoredScenes.h"

#include "Classes/core/MD5.h"
#include "Classes/core/cFileUtil.h"

#include "engine/base/Number.h"
#include "engine/base/StorageWorker.h"
#include "engine/ccb/CCBReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

enum class Mode {
    kClean,     // no record: stored files are read, and none has stood in yet
    kTrying,    // this launch reads stored files and has recorded it
    kResting,   // this launch reads the packaged files after a launch with stored ones failed
    kRetry,     // a launch on the packaged files reached the lobby: stored files are read again
    kOff,       // stored files failed too often: the packaged ones are read until the list changes
};

struct State {
    Mode mode = Mode::kClean;
    int failures = 0;
    std::string digest;     // of the patch list the record counts for; empty before it was seen
    bool lobbyReached = false;
};

State& state() {
    static State s;
    return s;
}

// The line the record holds for a state that keeps one.
std::string lineFor(const char* word, const State& s) {
    return std::string(word) + " " + std::to_string(s.failures) + " " + (s.digest.empty() ? "-" : s.digest) + "\n";
}

std::string recordPath() {
    std::string path;
    cFileUtil::AppendStorePath(cStoredScenes::kFileName, path);
    return path;
}

// The record as the state leaves it: written (or removed) by the storage worker, after every
// write posted before, so a kill leaves the last whole record.
void saveRecord(const std::string& text) {
    if (cFileUtil::GetStorePath().empty()) return;
    const std::string path = recordPath();
    eng::StorageWorker::get().post([path, text] {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        if (text.empty()) {
            if (files->isFileExist(path)) files->removeFile(path);
        } else if (!files->writeFile(path, text)) {
            eng::log("[scenes] %s not saved", cStoredScenes::kFileName);
        }
    });
}

std::string currentRecord() {
    const State& s = state();
    switch (s.mode) {
    case Mode::kClean: return std::string();
    case Mode::kTrying: return lineFor("trying", s);
    case Mode::kResting: return lineFor("resting", s);
    case Mode::kRetry:
    case Mode::kOff: return lineFor("rested", s);
    }
    return std::string();
}

// Reads "<state> <failures> <digest>"; false for anything else.
bool parseRecord(const std::string& text, std::string& word, int& failures, std::string& digest) {
    std::istringstream in(text);
    std::string count, extra;
    if (!(in >> word >> count >> digest) || (in >> extra)) return false;
    if (word != "trying" && word != "resting" && word != "rested") return false;
    if (!eng::number::parseInt(count, failures) || failures < 0 || failures > 1000) return false;
    if (digest == "-") digest.clear();
    else if (digest.size() != 32) return false;
    return true;
}

} // namespace

// --- launch -------------------------------------------------------------------------------

void cStoredScenes::onLaunch() {
    State& s = state();
    s = State();
    std::string text;
    const bool known = !cFileUtil::GetStorePath().empty() && eng::FileUtils::getInstance()->isFileExist(recordPath());
    if (known) text = eng::FileUtils::getInstance()->getStringFromFile(recordPath());
    std::string word;
    if (!known) {
        s.mode = Mode::kClean;
    } else if (!parseRecord(text, word, s.failures, s.digest)) {
        // Whatever wrote it, the last launch is not known to have reached the lobby.
        s = State();
        s.mode = Mode::kResting;
        s.failures = 1;
        eng::log("[scenes] the record of the stored scene files is damaged: this launch reads the packaged ones");
        saveRecord(currentRecord());
    } else if (word == "trying") {
        ++s.failures;
        s.mode = Mode::kResting;
        eng::log("[scenes] the last launch used the stored scene files and did not reach the lobby: this launch "
                 "reads the packaged ones");
        saveRecord(currentRecord());
    } else if (word == "resting") {
        s.mode = Mode::kResting;
        eng::log("[scenes] no launch on the packaged scene files has reached the lobby since the stored ones failed: "
                 "this launch reads the packaged ones");
    } else if (s.failures >= kMaxFailures) {
        s.mode = Mode::kOff;
        eng::log("[scenes] the stored scene files kept %d launches from the lobby: the packaged ones are read until "
                 "the patch changes", s.failures);
    } else {
        s.mode = Mode::kRetry;
        eng::log("[scenes] a launch on the packaged scene files reached the lobby: the stored ones are tried again");
    }
    const bool stored = s.mode == Mode::kClean || s.mode == Mode::kRetry;
    eng::CCBReader::setStoredFilesAllowed(stored);
    eng::CCBReader::setFirstStoredUseHook(stored ? &cStoredScenes::onFirstStoredUse : nullptr);
}

void cStoredScenes::onFirstStoredUse() {
    State& s = state();
    if (s.mode != Mode::kClean && s.mode != Mode::kRetry) return;
    s.mode = Mode::kTrying;
    saveRecord(currentRecord());
}

void cStoredScenes::onLobbyReached() {
    State& s = state();
    if (s.lobbyReached) return;
    s.lobbyReached = true;
    if (s.mode == Mode::kTrying) {
        // The stored files took this launch to the lobby: nothing counts against them.
        s = State{Mode::kClean, 0, s.digest, true};
        saveRecord(std::string());
    } else if (s.mode == Mode::kResting) {
        eng::log("[scenes] the lobby is reached on the packaged scene files");
        saveRecord(lineFor("rested", s));
    }
}

void cStoredScenes::onPatchList(const char* data, size_t size) {
    if (!data) return;
    Wirz::CMD5Context context;
    unsigned char bytes[16];
    for (size_t at = 0; at < size;) {
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(size - at, 1u << 30));
        context.Update(reinterpret_cast<const unsigned char*>(data) + at, n);
        at += n;
    }
    context.Final(bytes);
    char hex[33];
    Wirz::MD5HexDigits(hex, bytes);
    State& s = state();
    const std::string digest(hex);
    if (s.digest == digest) return;
    const bool changed = !s.digest.empty() && s.mode != Mode::kClean;
    s.digest = digest;
    if (s.mode == Mode::kClean) return;   // no record: the digest goes with the next one written
    if (!changed) {
        // The record counts for this list from now on.
        saveRecord(currentRecord());
        return;
    }
    // A new patch: what the old one's files did no longer counts. This launch keeps the files it
    // reads; the next one reads the stored ones.
    s.failures = 0;
    if (s.mode == Mode::kTrying) {
        saveRecord(currentRecord());
        return;
    }
    eng::log("[scenes] the patch list changed: the stored scene files are read again from the next launch");
    s.mode = Mode::kClean;
    saveRecord(std::string());
}

// --- tests --------------------------------------------------------------------------------

void cStoredScenes::resetForTest() {
    state() = State();
    eng::CCBReader::setStoredFilesAllowed(true);
    eng::CCBReader::setFirstStoredUseHook(nullptr);
}
