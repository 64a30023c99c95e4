#pragma once
// The one store of players' profile pictures: each picture is a file in the app's storage
// root under the name the social facade gives the player (user id + ".png" or ".jpg"),
// downloaded once with a plain GET of the platform's picture address and loaded through the
// texture cache from then on. A file that does not load as a picture is deleted, so the next
// showing downloads it again. The ranking rows, the HUD's next goal and the result popups
// all read and fill it through here.
//
// Names come from user ids, which other devices choose: a name that could leave the storage
// root (a "/", "\\", "..", NUL or nothing at all) is never read, written or fetched.
#include "engine/network/HttpClient.h"

#include <string>
#include <vector>

namespace eng {
class Texture2D;
}

class cProfileImageStore {
public:
    static bool isSafeFileName(const std::string& fileName);
    // The picture is in storage (and its name is safe).
    static bool has(const std::string& fileName);
    // Storage root + name; "" for an unsafe name.
    static std::string getFullPath(const std::string& fileName);
    // The stored picture through the texture cache, or null: a missing file, or one that is
    // not a picture (then the file is removed).
    static eng::Texture2D* load(const std::string& fileName);
    // Writes the downloaded bytes as the picture (replacing a stored one) and loads it; null
    // (nothing left behind) for an unsafe name, an empty body, a failed write or bytes that
    // are not a picture.
    static eng::Texture2D* store(const std::string& fileName, const std::vector<char>& bytes);
    // A GET of the address tagged with the file name; the reply goes to the target's handler
    // on the main thread (the request keeps the target alive until then). False, and nothing
    // sent, for an unsafe name or an address that is not http(s).
    static bool request(const std::string& address, const std::string& fileName, eng::Ref* target,
                        eng::SEL_HttpResponse handler);
    // The picture of a finished download: store() of the body under the request's tag; null
    // for a missing or failed reply.
    static eng::Texture2D* storeReply(eng::HttpResponse* response);
};
