#pragma once
// Whether a launch reads the scene files a patch stored or the packaged ones. The scene reader
// refuses a stored file that keeps from the player what the packaged one offers, but no check
// foresees everything a file can do; so a launch records in the storage that it uses stored scene
// files before the first one stands in for a packaged one, and clears the record when it reaches
// the lobby. A launch that finds the record left (the last one did not get there: a screen that
// traps, a kill, no network) reads the packaged files and says so in the log.
//
// When the stored files are tried again: after a launch on the packaged files has reached the
// lobby, once; when a second launch with them fails to reach it too, they stay off until the patch
// list changes (a new patch may mend them). A launch with them that reaches the lobby clears the
// count. So a launch without network costs the patch one launch, a file that traps costs the
// player two launches at most for each patch, and nothing is deleted: the patch stays stored.
//
// The record, "stored_scenes.txt" in the storage root, is one line: the state ("trying" while a
// launch uses stored files, "resting" while one reads the packaged files after a failure,
// "rested" once such a launch reached the lobby), the launches that failed with stored files,
// and the digest of the patch list they came with ("-" before the list was seen). Its writes go
// through the storage worker, in order. Main thread only.
#include <cstddef>

class cStoredScenes {
public:
    static constexpr const char* kFileName = "stored_scenes.txt";
    // Launches with stored files that may fail to reach the lobby before they stay off.
    static constexpr int kMaxFailures = 2;

    // At launch, before the first screen: reads the record and sets the scene reader's switch.
    static void onLaunch();
    // The main menu opened (the first time in the launch counts).
    static void onLobbyReached();
    // The patch list this launch's update check works from (the list's bytes).
    static void onPatchList(const char* data, size_t size);

    // Forgets the launch's state and switches stored files back on, the record left as it is (tests).
    static void resetForTest();

private:
    static void onFirstStoredUse();
};
