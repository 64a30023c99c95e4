#include "Classes/layer/cProfileImageStore.h"

#include "Classes/core/cFileUtil.h"

#include "engine/platform/Log.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include <cstdio>

bool cProfileImageStore::isSafeFileName(const std::string& fileName) {
    if (fileName.empty()) return false;
    if (fileName.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    return fileName.find("..") == std::string::npos;
}

bool cProfileImageStore::has(const std::string& fileName) {
    return isSafeFileName(fileName) && cFileUtil::IsExistStorePath(fileName);
}

std::string cProfileImageStore::getFullPath(const std::string& fileName) {
    if (!isSafeFileName(fileName)) return std::string();
    std::string path;
    cFileUtil::AppendStorePath(fileName, path);
    return path;
}

eng::Texture2D* cProfileImageStore::load(const std::string& fileName) {
    if (!has(fileName)) return nullptr;
    const std::string path = getFullPath(fileName);
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path);
    if (!texture) {
        eng::log("cProfileImageStore: %s is not a picture; removed", fileName.c_str());
        cFileUtil::remove(path);
    }
    return texture;
}

eng::Texture2D* cProfileImageStore::store(const std::string& fileName, const std::vector<char>& bytes) {
    const std::string path = getFullPath(fileName);
    if (path.empty() || bytes.empty()) return nullptr;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        eng::log("cProfileImageStore: cannot write %s", path.c_str());
        return nullptr;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        cFileUtil::remove(path);
        return nullptr;
    }
    // A picture stored before under this name must not be served from the cache.
    eng::TextureCache::getInstance()->removeTextureForKey(path);
    return load(fileName);
}

bool cProfileImageStore::request(const std::string& address, const std::string& fileName, eng::Ref* target,
                                 eng::SEL_HttpResponse handler) {
    if (!isSafeFileName(fileName)) return false;
    if (address.compare(0, 7, "http://") != 0 && address.compare(0, 8, "https://") != 0) return false;
    auto* request = new eng::HttpRequest();
    request->setUrl(address);
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(fileName);
    request->setResponseCallback(target, handler);
    eng::HttpClient::getInstance()->send(request);
    request->release();
    return true;
}

eng::Texture2D* cProfileImageStore::storeReply(eng::HttpResponse* response) {
    if (!response || !response->isSucceed() || !response->getHttpRequest()) return nullptr;
    return store(response->getHttpRequest()->getTag(), *response->getResponseData());
}
