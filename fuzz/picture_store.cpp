// Players' profile pictures as the ranking rows, the HUD and the result popups take them: the
// first byte picks the facade's file name (kNames) and how the bytes arrive, the rest is the
// picture. Either they are the body of a finished download (status 200, another status, or a
// failed transfer), stored through the picture store as a row's reply is, or they are a file a
// previous run left in the pictures folder, which a row loads as it is drawn. Either way the
// picture is then shown as a row shows it: loaded, put on a sprite and scaled to the row's
// size. Nothing may crash, a stored file that is no picture must be gone after its load, and
// no name may leave a file outside the pictures folder.
#include "fuzz/FuzzSupport.h"

#include "Classes/core/cProfileScale.h"
#include "Classes/layer/cProfileImageStore.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Facade names as user ids make them: plain, a JPEG, one the store must hash, and none.
const char* const kNames[] = {"u-1.png", "f_2.jpg", "../../setting.json", "a/b.png", ""};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

eng::HttpResponse* downloadOf(const std::string& fileName, const std::string& bytes, int status, bool succeeded) {
    auto* request = new eng::HttpRequest();
    request->setTag(fileName);
    auto* response = new eng::HttpResponse(request);
    request->release();
    response->setSucceed(succeeded);
    response->setResponseCode(status);
    response->setResponseData(std::vector<char>(bytes.begin(), bytes.end()));
    return response;
}

void show(const std::string& fileName) {
    eng::Texture2D* texture = cProfileImageStore::load(fileName);
    if (!texture) {
        if (cProfileImageStore::has(fileName)) {
            std::fprintf(stderr, "a stored file that is no picture stays: %s\n", fileName.c_str());
            abort();
        }
        return;
    }
    if (eng::Sprite* sprite = eng::Sprite::createWithTexture(texture)) updateProfileScale(sprite, 0.8f);
}

// Everything in the storage root is the pictures folder or below it.
void checkInsidePictures(const std::string& root) {
    std::error_code ec;
    const std::string folder = root + cProfileImageStore::kFolder;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string p = it->path().string() + (it->is_directory() ? "/" : "");
        if (p.compare(0, folder.size(), folder) != 0) {
            std::fprintf(stderr, "written outside the pictures folder: %s\n", p.c_str());
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = fuzzsupport::setUpScratchRoot("pictures");
    if (size == 0) return 0;
    const std::string fileName = kNames[data[0] % kNameCount];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch ((data[0] / kNameCount) % 4) {
    case 0: {   // a stored file from before
        const std::string path = cProfileImageStore::getFullPath(fileName);
        if (path.empty()) break;
        std::error_code ec;
        std::filesystem::create_directories(root + cProfileImageStore::kFolder, ec);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        show(fileName);
        break;
    }
    default: {   // a download: 200, a refused status, a failed transfer
        const int form = (data[0] / kNameCount) % 4;
        eng::HttpResponse* response = downloadOf(fileName, bytes, form == 2 ? 404 : 200, form != 3);
        (void)cProfileImageStore::storeReply(response);
        response->release();
        show(fileName);
        break;
    }
    }
    checkInsidePictures(root);
    fuzzsupport::endInput();
    // Each input starts from an empty store and an empty cache.
    eng::TextureCache::getInstance()->removeAllTextures();
    std::error_code ec;
    std::filesystem::remove_all(root + cProfileImageStore::kFolder, ec);
    return 0;
}
