// Any bytes as a scene file, read the way a screen reads its layout: the engine's node loaders,
// an owner to bind members and selectors to, and the file in storage beside the packaged ones
// (a sub-file it names is looked up there too), and as a stored file judged against a packaged
// screen of its name (its bindings, captions and reach: the probe build with its timelines, touch
// dispatch and covers). The read gives a node tree or null; nothing may crash, throw or leak.
#include "fuzz/FuzzSupport.h"

#include "engine/base/Ref.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/node/Layer.h"
#include "engine/director/GLView.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = fuzzsupport::setUpScratchRoot("scene");
    // A packaged screen the bytes stand in for as a stored file of its name: a notice with a
    // bound text and an OK button inside the window.
    static const std::string packaged = fuzzsupport::makeScratchFolder("scene_packaged");
    static bool ready = [] {
        eng::FileUtils::getInstance()->setSearchPaths({root, packaged});
        eng::GLView::getInstance()->setFrameSize(480, 800);
        eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
        std::ofstream(packaged + "shadow.ccbi") << R"({"root": {"type": "Layer", "size": [100, 100],
            "sizeType": "percent", "children": [
            {"type": "LabelTTF", "name": "mText", "bind": "root", "text": "Notice", "position": [240, 500]},
            {"type": "ControlButton", "name": "mOk", "bind": "none", "position": [240, 100],
             "anchor": [0.5, 0.5], "size": [160, 60], "selector": "onOk", "selectorTarget": "root"}]},
            "timelines": [{"name": "Default Timeline", "duration": 0.2, "autoplay": true,
            "tracks": [{"node": "mOk", "property": "scale", "keys": [{"t": 0, "v": 0.8}, {"t": 0.2, "v": 1}]}]}]})";
        return true;
    }();
    (void)ready;
    // The bytes as that stored file: whether they may stand in for it (what they bind and write,
    // and whether a player can still reach and touch it as the screen opens). Parsed once: the
    // read below builds from the same document, with the node tree and timelines the judging read.
    const eng::CCBReader::Document document = eng::CCBReader::parseDocument(data, size, "shadow.ccbi");
    (void)eng::CCBReader::buildsAsPackaged(document, "shadow.ccbi");
    {
        // The same bytes as a file, so a scene that names "fuzz.ccbi" as its sub-file reads itself
        // until the reader's nesting cap.
        std::ofstream(root + "fuzz.ccbi", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    }
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    auto* reader = new eng::CCBReader(library);
    eng::Layer* owner = eng::Layer::create();
    eng::Node* node = document ? reader->readNodeGraphFromDocument(document, "fuzz.ccbi", owner, eng::Size(480, 800))
                               : nullptr;
    if (node) (void)node->getChildrenCount();
    reader->release();
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
