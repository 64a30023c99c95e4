/*
 * Tracks the most recently constructed application and launches it once, keeping the answer for
 * later run() calls and then telling the observer.
 */
#include "engine/director/Application.h"

#include "engine/director/Director.h"

namespace eng {

namespace {
Application* s_application = nullptr;
std::function<void()>& launchObserver() {
    static std::function<void()> observer;
    return observer;
}
} // namespace

Application::Application() { s_application = this; }

Application::~Application() {
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

int Application::run() {
    if (!m_launched) {
        // Set before the hook runs, so a nested run() from inside it doesn't launch again; it
        // returns 0, as no result is stored yet.
        m_launched = true;
        m_launchResult = applicationDidFinishLaunching();
        if (const auto& observer = launchObserver()) observer();
    }
    return m_launchResult ? 1 : 0;
}

void Application::setLaunchObserver(std::function<void()> observer) { launchObserver() = std::move(observer); }

void Application::setAnimationInterval(double interval) { Director::getInstance()->setAnimationInterval(interval); }

} // namespace eng
