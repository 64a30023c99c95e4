#pragma once
// The application object the game derives from. The platform layer calls these hooks.
#include <functional>

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();   // the one live application object, or nullptr
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Starts the application: calls applicationDidFinishLaunching the first time only.
    // Returns 1 when launching succeeded, 0 when it failed (later calls repeat the answer).
    int run();
    bool hasLaunched() const { return m_launched; }
    // Told once the first launch has run, whatever it answered; none by default, an empty
    // function removes it. Main thread only.
    static void setLaunchObserver(std::function<void()> observer);
    void setAnimationInterval(double interval);
private:
    bool m_launched = false;
    bool m_launchResult = false;
};

} // namespace eng
