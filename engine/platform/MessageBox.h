#pragma once
// The platform message box. Headless, it never blocks: each box is logged, kept in a
// list that tests and the host read, and handed to an observer (the host prints it).
// Main thread.
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct MessageBoxRecord {
    std::string title;
    std::string message;
};

// Shows (records) a box; null texts count as empty.
void MessageBox(const char* msg, const char* title);

// Every box shown since start or the last clear, oldest first.
const std::vector<MessageBoxRecord>& messageBoxHistory();
void clearMessageBoxHistory();

using MessageBoxObserver = std::function<void(const MessageBoxRecord&)>;
// Installs the observer called after each box is recorded; returns the previous one.
MessageBoxObserver setMessageBoxObserver(MessageBoxObserver observer);

} // namespace eng
