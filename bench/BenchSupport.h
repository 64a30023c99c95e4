#pragma once
// What the frame benchmarks share: a quiet, freshly reset headless engine with the 480 x 800
// design size and the packaged scene files of Resources/.
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <string>

namespace benchsupport {

inline eng::Director* resetEngine() {
    eng::setLogToStderr(false);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView::getInstance()->setFrameSize(480, 800);
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    return director;
}

} // namespace benchsupport
