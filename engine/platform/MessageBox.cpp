/*
 * Turns each message box into a record that is logged, then added to the history, then given to
 * the observer, so the observer finds the box already in the list.
 */
#include "engine/platform/MessageBox.h"

#include "engine/platform/Log.h"

namespace eng {

namespace {
std::vector<MessageBoxRecord>& history() {
    static std::vector<MessageBoxRecord> list;
    return list;
}
MessageBoxObserver& observerSlot() {
    static MessageBoxObserver observer;
    return observer;
}
} // namespace

void MessageBox(const char* msg, const char* title) {
    MessageBoxRecord record{title ? title : "", msg ? msg : ""};
    log("MessageBox [%s] %s", record.title.c_str(), record.message.c_str());
    history().push_back(record);
    // A copy, so an observer may replace itself while it runs.
    MessageBoxObserver observer = observerSlot();
    // The observer gets the local record, not the list's element, so it may clear the history or
    // raise another box without losing its argument.
    if (observer) observer(record);
}

const std::vector<MessageBoxRecord>& messageBoxHistory() { return history(); }

void clearMessageBoxHistory() { history().clear(); }

MessageBoxObserver setMessageBoxObserver(MessageBoxObserver observer) {
    MessageBoxObserver previous = std::move(observerSlot());
    observerSlot() = std::move(observer);
    return previous;
}

} // namespace eng
