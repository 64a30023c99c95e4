#pragma once
// The game's application object and the start-up's process-wide helpers: the renderer's
// initialisation (first launch, later only a GL restore), the launch sequence, the trips to the
// background and back, the resource folder chosen by screen size, the registry of the lobby's
// current main layer, and two small global queries.
#include "engine/base/Geometry.h"
#include "engine/director/Application.h"

#include <string>

namespace eng {
class Layer;
}

class AppDelegate : public eng::Application {
public:
    AppDelegate();
    // Only if the application object is ever destroyed: the loading picture singleton is
    // purged, the session node deleted and the audio engine ended.
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The renderer's initialisation with the view's size in pixels. The first call sets the frame
// size and launches the application; once launched (a later call means the GL context was
// lost and re-created) only the GL state is restored and "event_come_to_foreground" posted.
void onRendererInit(int width, int height);

// Links the session node (and the platform's resume answer) to the title scene, the title's
// on-screen flag and the round's HUD. The launch does it first.
void linkSessionNode();

// One row of the screen-size table: a size (only its first value is compared, with the
// frame's height) and the resource folder for screens at least that tall.
struct tagResource {
    eng::Size size;
    char directory[100];
};
// The six rows, smallest first.
extern const tagResource g_resources[6];
// The resource folder for a frame of that height, or nullptr below 480 (no folder).
const char* chooseResourceFolder(float frameHeight);

// The start-up error text the Java side handed over (empty when none); the title scene shows
// a non-empty one.
extern std::string g_Error;

// --- the lobby's current main layer (not retained) ---
extern eng::Layer* g_CurrentMainLayer;
eng::Layer* getCurrentMainLayer();
void setCurrentMainLayer(eng::Layer* layer);

// False: this build keeps no domestic score table.
bool isDomesticScore();

// The advertising banner: this build shows none.
class cBanner {
public:
    static void addBanner() {}
    static void removeBanner() {}
};
