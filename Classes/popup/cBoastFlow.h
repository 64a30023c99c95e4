#pragma once
// The steps every brag shares, whichever popup sends it: the platform message to one friend,
// the error text of a failed message and the "boast" request with the end of its reply. A
// sending popup is a cKakaoObserver and an engine node; it is attached before it sends, and
// the facade gives the answer back to it (cKakao::messageCurPopup), so a popup opened above it
// meanwhile cannot take it.
//
// Use: sendMessage(this, this, friendId, text); in onMessage(arg) check arg.type == 0, else show
// errorText(arg); after a sent message sendBoast(...) and in its reply method
// boastReplied(data, hintParent, detail).
#include "Classes/core/cRequest.h"

#include <json/json.h>

#include <string>

namespace eng {
class Node;
}
class cKakaoObserver;
struct sKakaoArg;

class cBoastFlow {
public:
    static constexpr int kMessageOverlayTag = 99995;

    // Attaches observer (when it is not yet) and opens the platform's message popup for the
    // friend with text and UI text 393 as its suffix; the answer reaches observer->onMessage.
    static void sendMessage(cKakaoObserver* observer, eng::Node* sender, const std::string& friendId,
                            const std::string& text);
    // The platform's text for a failed message, UI text 41 when it has none.
    static std::string errorText(const sKakaoArg& arg);
    // "boast" with one key (the waiting overlay on overlayParent, else on target).
    static void sendBoast(const char* key, const std::string& value, eng::Node* target, SEL_ReplyMethod method,
                          eng::Node* overlayParent);
    // The end of a "boast" reply: result 0 gives the daily points of its detail to the account,
    // fills detail and is true. Any other result is false: 99 and 98 go to the session node,
    // the rest is a toast with the error on hintParent.
    static bool boastReplied(void* data, eng::Node* hintParent, Json::Value& detail);
};
