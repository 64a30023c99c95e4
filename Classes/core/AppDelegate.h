#pragma once
// The game's application object: launch, background and foreground.
#include "engine/director/Application.h"

namespace eng {
class Layer;
}

class AppDelegate : public eng::Application {
public:
    AppDelegate();
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The layer of the running screen that popups, toasts and notices use as their parent, and
// where cPopupLayer::close looks for the popup to re-activate; null when none is registered.
// Not retained: a registered layer clears it (setCurrentMainLayer(nullptr)) before it is gone.
extern eng::Layer* g_CurrentMainLayer;
eng::Layer* getCurrentMainLayer();
void setCurrentMainLayer(eng::Layer* layer);
