/*
 * Keeps downloaded pictures as files in one store folder and hands them out as textures. request
 * sends the download with the file name as its tag; the handler passes the reply to storeReply,
 * which reads the name back from the tag and lets store check, write and load the bytes. Lookups
 * and writes both derive the path through storedName, so they agree on where a picture lies. load
 * later reads a stored picture without the network.
 */
#include "Classes/layer/cProfileImageStore.h"

#include "Classes/core/cFileUtil.h"

#include "engine/platform/Log.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {

// Dots and slashes are not kept, so a stem that passes is a single path element.
bool keptChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }

// The extension kept on a stored name: "." and one to four letters or digits.
size_t extensionStart(const std::string& name) {
    const size_t dot = name.rfind('.');
    // Returning the full size means no extension, so storedName's substr(ext) is empty. For
    // cat.png the result is 3; .png and photo.backup give their whole length.
    if (dot == std::string::npos || dot == 0) return name.size();
    const size_t length = name.size() - dot - 1;
    if (length < 1 || length > 4) return name.size();
    for (size_t i = dot + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return name.size();
    return dot;
}

// The result is h and 16 hex digits, 17 characters, and the same name gives the same result on
// every run, so a stored file is found again.
std::string hashName(const std::string& name) {
    uint64_t h = 1469598103934665603ull;   // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[24];
    std::snprintf(text, sizeof text, "h%016llx", static_cast<unsigned long long>(h));
    return text;
}

void ensureFolder() {
    // The result of mkdir is not checked: the folder usually exists already, and any real failure
    // shows when store opens its file.
    std::string folder;
    cFileUtil::AppendStorePath(cProfileImageStore::kFolder, folder);
    ::mkdir(folder.c_str(), 0700);
}

cProfileImageStore::ReplyObserver& replyObserver() {
    // Created on first use, so it is ready whatever the order in which other statics are set up.
    static cProfileImageStore::ReplyObserver observer;
    return observer;
}

} // namespace

// Only an empty name is refused, since storedName replaces a stem it cannot keep with a hash.
bool cProfileImageStore::isSafeFileName(const std::string& fileName) { return !fileName.empty(); }

// user_12.png keeps its name, while my cat.png and a.b.png become a hash of the whole name
// followed by .png, because of the space and the inner dot.
std::string cProfileImageStore::storedName(const std::string& fileName) {
    if (fileName.empty()) return std::string();
    const size_t ext = extensionStart(fileName);
    bool kept = ext > 0;
    for (size_t i = 0; i < ext && kept; ++i) kept = keptChar(static_cast<unsigned char>(fileName[i]));
    return std::string(kFolder) + (kept ? fileName.substr(0, ext) : hashName(fileName)) + fileName.substr(ext);
}

bool cProfileImageStore::has(const std::string& fileName) {
    return !fileName.empty() && cFileUtil::IsExistStorePath(storedName(fileName));
}

std::string cProfileImageStore::getFullPath(const std::string& fileName) {
    if (fileName.empty()) return std::string();
    std::string path;
    cFileUtil::AppendStorePath(storedName(fileName), path);
    return path;
}

eng::Texture2D* cProfileImageStore::load(const std::string& fileName) {
    if (!has(fileName)) return nullptr;
    const std::string path = getFullPath(fileName);
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path);
    if (!texture) {
        eng::log("cProfileImageStore: %s is not a picture; removed", storedName(fileName).c_str());
        // With the file gone, has turns false and the picture can be requested again.
        cFileUtil::remove(path);
    }
    return texture;
}

eng::Texture2D* cProfileImageStore::store(const std::string& fileName, const std::vector<char>& bytes) {
    const std::string path = getFullPath(fileName);
    if (path.empty() || bytes.empty() || bytes.size() > kMaxBytes) return nullptr;
    // Only bytes that decode as a picture take the place of the stored one; they are checked
    // here, as the texture cache checks a file, rather than written and read back.
    int width = 0, height = 0;
    if (!eng::readImageSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &width, &height)) {
        eng::log("cProfileImageStore: the download of %s is not a picture", fileName.c_str());
        return nullptr;
    }
    ensureFolder();
    // Written beside the target, so the rename stays on one file system and replaces the old
    // picture in one step. Until then a failure leaves the old picture as it was.
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        eng::log("cProfileImageStore: cannot write %s", temp.c_str());
        return nullptr;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may only reach the disk on closing, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        cFileUtil::remove(temp);
        return nullptr;
    }
    // A picture stored before under this name must not be served from the cache.
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    cache->removeTextureForKey(path);
    eng::Texture2D* texture = cache->addImage(path);
    // The rename has already replaced the earlier picture, so after this removal none is left
    // under the name.
    if (!texture) {
        eng::log("cProfileImageStore: %s is not a picture; removed", storedName(fileName).c_str());
        cFileUtil::remove(path);
    }
    return texture;
}

bool cProfileImageStore::request(const std::string& address, const std::string& fileName, eng::Ref* target,
                                 eng::SEL_HttpResponse handler) {
    if (fileName.empty()) return false;
    // The match is case sensitive, and an address shorter than the prefix simply fails it. On
    // false nothing is sent and the handler is not called; true means only that the request was
    // sent.
    if (address.compare(0, 7, "http://") != 0 && address.compare(0, 8, "https://") != 0) return false;
    auto* request = new eng::HttpRequest();
    request->setUrl(address);
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(fileName);
    // The transfer itself stops at the cap, so a hostile address cannot fill memory.
    request->setMaxResponseSize(kMaxBytes);
    request->setResponseCallback(target, handler);
    eng::HttpClient::getInstance()->send(request);
    // Gives up the reference from new; the request must not be touched after this.
    request->release();
    return true;
}

std::string cProfileImageStore::replyFileName(eng::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return std::string();
    return response->getHttpRequest()->getTag();
}

eng::Texture2D* cProfileImageStore::storeReply(eng::HttpResponse* response) {
    eng::Texture2D* texture = nullptr;
    const std::string fileName = replyFileName(response);
    // Only status 200 stores anything; a 404 page or an empty tag leaves the texture null, and the
    // observer below still hears of it, with code 0 when there is no response.
    if (response && response->isSucceed() && response->getResponseCode() == 200 && !fileName.empty())
        texture = store(fileName, *response->getResponseData());
    // Every picture download ends here.
    if (const ReplyObserver& observer = replyObserver())
        observer(fileName, response ? static_cast<int>(response->getResponseCode()) : 0, texture != nullptr);
    return texture;
}

// There is one observer at a time, so a new one replaces the last, and an empty one turns the
// reports off.
void cProfileImageStore::setReplyObserver(ReplyObserver observer) { replyObserver() = std::move(observer); }
