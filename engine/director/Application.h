#pragma once
// The application object the game derives from. The platform layer calls these hooks.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();   // the one live application object, or nullptr
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Starts the application: calls applicationDidFinishLaunching once. Returns its result.
    int run();
    void setAnimationInterval(double interval);
};

} // namespace eng
