#pragma once
// The Java part's one native web view, laid over the GL view. The page popups reach it only
// through here, so two rules live in one place: an address goes to the Java side only when it
// is an http or https address (a configuration or a server could hand over "javascript:",
// "file:" or an app scheme), and the view is hidden while popups opened after the page popup
// are up. Tests replace the sink to see the calls without a Java VM.
#include "engine/base/Geometry.h"

#include <functional>
#include <set>
#include <string>

namespace eng {
class Ref;
}

class cWebView {
public:
    // One call to the Java side: the method name, and for the opening calls the address and the
    // device-pixel rectangle (x, y, width, height; 0 for the others).
    using Sink = std::function<void(const std::string& method, const std::string& url, int x, int y, int width,
                                    int height)>;

    // Opens the view with methodName ("showWebView" or "showNoticeView") over the design
    // rectangle (480 x 800, origin bottom left), converted to device pixels with the origin top
    // left and truncated. False, and nothing is called, when the address is not http(s).
    static bool open(const char* methodName, const std::string& url, const eng::Rect& designRect);
    static void remove();     // "removeWebView"
    static void visible();    // "visibleView"
    static void invisible();  // "invisibleView"

    // Replaces where the calls go (nullptr: the Java side); returns the previous sink.
    static Sink setSink(Sink sink);
};

// Counts the popups opened above a page popup from "popupopen" and "popupclose": only popups
// that opened while the page popup listens count, so a popup that was already open below it
// closing does not unbalance the count.
class cWebViewCover {
public:
    // True when this opening should hide the view (the first popup above).
    bool opened(eng::Ref* popup);
    // True when this closing should show the view again (the last popup above went).
    bool closed(eng::Ref* popup);
    int count() const { return static_cast<int>(m_above.size()); }
    void clear() { m_above.clear(); }

private:
    std::set<eng::Ref*> m_above;
};
