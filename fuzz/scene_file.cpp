// Any bytes as a scene file, read the way a screen reads its layout: the engine's node loaders,
// an owner to bind members and selectors to, and the file in storage beside the packaged ones
// (a sub-file it names is looked up there too). The read gives a node tree or null; nothing may
// crash, throw or leak.
#include "fuzz/FuzzSupport.h"

#include "engine/base/Ref.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/node/Layer.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = fuzzsupport::setUpScratchRoot("scene");
    static bool ready = [] {
        eng::FileUtils::getInstance()->setSearchPaths({root});
        return true;
    }();
    (void)ready;
    {
        // The same bytes as a file, so a scene that names "fuzz.ccbi" as its sub-file reads itself
        // until the reader's nesting cap.
        std::ofstream(root + "fuzz.ccbi", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    }
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    auto* reader = new eng::CCBReader(library);
    eng::Layer* owner = eng::Layer::create();
    eng::Node* node = reader->readNodeGraphFromData(data, size, owner, eng::Size(480, 800));
    if (node) (void)node->getChildrenCount();
    reader->release();
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
