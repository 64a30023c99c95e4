#pragma once
// The game's application object: launch, background and foreground.
#include "engine/director/Application.h"

class AppDelegate : public eng::Application {
public:
    AppDelegate();
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
