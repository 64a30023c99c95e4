#pragma once
// Reading ahead: every scene file, sprite sheet and tile map the game can show is parsed off the
// frame thread, so that no screen, popup, round or effect parses one in its frame. Parsing is what
// a first entry costs most (a game's scene files, the lobby's panels, the result popup's layouts,
// a round's background maps); the files together are a few megabytes of JSON, parsed in a
// fraction of a second on the reads queue (StorageWorker::reads()).
//
// What is read is what a read by name would find: each ".ccbi", ".plist" and ".tmx" under the
// search paths, the first along the lookup order winning (a stored file, a patch, before the
// packaged one), and the scene files such a file shadows (a stored scene file is used only when it
// binds what the one behind it binds, CCBReader::buildsAsPackaged). The parsed forms go where the reads by name look first (CCBReader's kept
// documents, the sprite cache's parsed sheets, the tile maps' kept maps), each with the stamp or
// text of the file it came from, so a file changed later is read afresh by name and nothing stale
// is ever built. Reading ahead only saves time: a read by name that comes first parses the file
// itself, and a file that cannot be read or parsed is left to that read, which reports it. The
// jobs never log.
#include <string>
#include <vector>

namespace eng {

class ReadAhead {
public:
    // Starts reading ahead along the search paths as they are now, behind any reading ahead
    // already queued. Returns at once. Starting again (after a patch or a purge) parses only what
    // is not kept in its current version.
    static void start();
    // The same for the given folders, in lookup order, each ending with "/", with the resource
    // folder tried inside each first (FileUtils::setResourceDirectory); for tests.
    static void start(const std::vector<std::string>& folders, const std::string& resourceDirectory);
    // Blocks until every reading ahead started before the call has finished.
    static void wait();
    // A stored scene file (a patch's) stands in for the packaged one only once judged
    // (CCBReader::buildsAsPackaged), which builds both files on the frame thread: up to a few
    // hundred microseconds a file, and a translated patch carries hundreds. This judges the stored
    // files the last reading ahead kept, in name order, a part (one file's build) at a time, in
    // what is left of a quiet frame: each part starts only while the frame thread has spent less
    // than `quietMicros` of CPU since the last frame ended, so that no screen judges its files in
    // its own frame. A frame that is busy already judges nothing, but never more than
    // kBusyCallsAtMost calls in a row, so the files are judged whatever the frames cost. True
    // while files are left to judge or reading ahead is still under way. Main thread; the CPU
    // clock read here only shares out this work, it never times the game.
    static bool judgeSome(long long quietMicros);
    static constexpr int kBusyCallsAtMost = 10;
    // judgeSome at the end of every frame, after all of the frame's own work, from now until
    // stopJudging() or until nothing is left to judge. Main thread.
    static void judgeInQuietFrames(long long quietMicros);
    static void stopJudging();
    // This frame judges nothing, however little it has spent: it shows the player something new
    // (a popup opening), and that frame is the one a player waits on.
    static void restThisFrame();
};

} // namespace eng
