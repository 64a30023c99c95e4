/*
 * Gives each start-up case a new temporary directory as its storage root and puts process-wide
 * singletons into a known state. SetUp does this before the body runs, launch and unlaunch bracket
 * the application's life, and TearDown undoes the shared settings. Singletons outlive a case, so
 * state left in them would leak into the next one.
 */
#include "tests/startup/StartupFixture.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKeyFile.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cSetting.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace startup_test {

namespace {
void removeTree(const std::string& dir) {
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
}
} // namespace

void StartupTest::SetUp() {
    // mkdtemp overwrites the six X's in place, so this must be a writable array, not a pointer to
    // a literal.
    char pattern[] = "/tmp/startup_XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    m_root = std::string(dir) + "/";
    cFileUtil::SetStorePath(m_root);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setWritablePath(m_root);
    files->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
    files->setResourceDirectory("");
    eng::test::resetEngine();
    eng::GLView::getInstance()->reset();
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    eng::clearMessageBoxHistory();
    accountlinks::resetHooks();
    g_Setting.SetDefault();
    g_Account.clear();
    g_Account.checkAlramUnLock();
    cKeyFile::sharedKeyFile()->clear();
}

void StartupTest::TearDown() {
    unlaunch();
    accountlinks::resetHooks();
    // links() hands out shared state; assigning a default-constructed value drops whatever a case
    // hooked in.
    cResumeDelegate::links() = cResumeDelegate::Links();
    g_Account.clear();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceDirectory("");
    files->setSearchPaths({});
    files->setWritablePath("");
    cFileUtil::SetStorePath("");
    eng::Clock::reset();
    // Goes last, once the application is destroyed and the path settings no longer name the
    // directory.
    removeTree(m_root);
}

// Relies on m_root's trailing slash; F_OK tests existence only, so a directory counts too.
bool StartupTest::exists(const std::string& name) const { return access((m_root + name).c_str(), F_OK) == 0; }

void StartupTest::launch(int width, int height) {
    onRendererInit(width, height);
    eng::test::stepFrames(1);
}

// TearDown calls this even if the case already did or never launched, so it must tolerate repeats.
void StartupTest::unlaunch() {
    delete eng::Application::getInstance();
    eng::test::resetEngine();
    eng::GLView::getInstance()->reset();
    eng::FileUtils::getInstance()->setResourceDirectory("");
}

} // namespace startup_test
