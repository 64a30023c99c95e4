#include "engine/director/Application.h"

#include "engine/director/Director.h"

namespace eng {

namespace {
Application* s_application = nullptr;
}

Application::Application() { s_application = this; }

Application::~Application() {
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

int Application::run() {
    if (!m_launched) {
        m_launched = true;
        m_launchResult = applicationDidFinishLaunching();
    }
    return m_launchResult ? 1 : 0;
}

void Application::setAnimationInterval(double interval) { Director::getInstance()->setAnimationInterval(interval); }

} // namespace eng
