#pragma once
// The one store of players' profile pictures: each picture is a file in the "pictures" folder
// of the app's storage root, named after the file name the social facade gives the player
// (user id + ".png" or ".jpg"), downloaded once with a plain GET of the platform's picture
// address and loaded through the texture cache from then on. A file that does not load as a
// picture is deleted, so the next showing downloads it again. The ranking rows, the HUD's next
// goal and the result popups all read and fill it through here.
//
// Names come from user ids, which other devices choose: the stored name keeps letters, digits,
// "-" and "_" of the facade's name and its short extension; a name with anything else is
// replaced by a hash of itself, so no id can reach, overwrite or delete a file outside the
// pictures folder. Downloads take only http and https, need status 200, are capped in size,
// go to a temporary file and are renamed into place only once they decode as a picture.
#include "engine/network/HttpClient.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Texture2D;
}

class cProfileImageStore {
public:
    static constexpr const char* kFolder = "pictures/";
    static constexpr size_t kMaxBytes = 2u * 1024u * 1024u;

    // The facade's name can be stored (it is not empty). Every other name is mapped inside the
    // pictures folder, so this says nothing about the name's characters.
    static bool isSafeFileName(const std::string& fileName);
    // The name under the storage root that the picture of this facade name lives at
    // ("pictures/<name>"); "" for an empty name.
    static std::string storedName(const std::string& fileName);
    // The picture is in storage.
    static bool has(const std::string& fileName);
    // Storage root + stored name; "" for an empty name.
    static std::string getFullPath(const std::string& fileName);
    // The stored picture through the texture cache, or null: a missing file, or one that is
    // not a picture (then the file is removed).
    static eng::Texture2D* load(const std::string& fileName);
    // Writes the downloaded bytes as the picture (replacing a stored one) and loads it; null
    // (nothing left behind) for an empty name, an empty or oversized body, a failed write or
    // bytes that are not a picture.
    static eng::Texture2D* store(const std::string& fileName, const std::vector<char>& bytes);
    // A GET of the address tagged with the facade's file name; the reply goes to the target's
    // handler on the main thread (the request keeps the target alive until then). False, and
    // nothing sent, for an empty name or an address that is not http(s).
    static bool request(const std::string& address, const std::string& fileName, eng::Ref* target,
                        eng::SEL_HttpResponse handler);
    // The picture of a finished download: store() of the body under the request's tag; null
    // for a missing or failed reply, a status other than 200 or an oversized body.
    static eng::Texture2D* storeReply(eng::HttpResponse* response);
    // The facade's file name a download was asked for ("" without a request).
    static std::string replyFileName(eng::HttpResponse* response);

    // Told of every download that storeReply handled: the facade's file name, the HTTP status
    // (0 without a reply) and whether it became a picture. None is installed in the app; an
    // empty function removes it.
    typedef std::function<void(const std::string& fileName, int status, bool loaded)> ReplyObserver;
    static void setReplyObserver(ReplyObserver observer);
};
