/*
 * Turns each web-view request into one call, sent to the sink when one is set and to the Java side
 * otherwise, and works out when popups above a page should hide or restore the view.
 */
#include "Classes/popup/cWebView.h"

#include "Classes/core/VUMPUtil.h"

#include "jni/VUMPJniFunHelper.h"

#include "engine/platform/Log.h"

namespace {

cWebView::Sink& sink() {
    // A function-local static is constructed on first use, so a sink can be set however early the
    // first caller runs.
    static cWebView::Sink s;
    return s;
}

void call(const std::string& method, const std::string& url, int x, int y, int w, int h, bool withPage) {
    if (sink()) {
        sink()(method, url, x, y, w, h);
        return;
    }
    if (withPage)
        VUMPJniFunHelper::Call(method, url, x, y, w, h);
    else
        VUMPJniFunHelper::Call(method);
}

} // namespace

bool cWebView::open(const char* methodName, const std::string& url, const eng::Rect& designRect) {
    if (!isWebAddress(url)) {
        eng::log("[W] cWebView - %s refused: not an http(s) address", methodName);
        return false;
    }
    const eng::Rect r = getOriginalCoord(designRect);
    call(methodName, url, static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
         static_cast<int>(r.size.height), true);
    return true;
}

void cWebView::remove() { call("removeWebView", "", 0, 0, 0, 0, false); }

void cWebView::visible() { call("visibleView", "", 0, 0, 0, 0, false); }

void cWebView::invisible() { call("invisibleView", "", 0, 0, 0, 0, false); }

cWebView::Sink cWebView::setSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

// A popup already counted is not inserted again and gives false. Opening A gives true, then
// opening B gives false.
bool cWebViewCover::opened(eng::Ref* popup) {
    const bool first = m_above.empty();
    return m_above.insert(popup).second && first;
}

// An uncounted popup erases nothing and gives false. With A and B counted, closing A gives false
// and closing B gives true.
bool cWebViewCover::closed(eng::Ref* popup) { return m_above.erase(popup) != 0 && m_above.empty(); }
