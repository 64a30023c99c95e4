/*
 * Checks how the notification center delivers posts by name and sender, and how it copes with
 * observer lists that change while a post is running. Listeners append to a log owned by the
 * fixture, so one vector comparison shows both who was called and in what order. The center is a
 * singleton that outlives each test, so registrations have to be cleared between tests.
 */
#include "engine/notification/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

class Listener : public Ref {
public:
    Listener(const std::string& name, std::vector<std::string>* log) : m_name(name), m_log(log) {}
    void onNote(Ref* object) {
        m_log->push_back(m_name + (object ? ":obj" : ":null"));
        // Runs after the log entry is written, so a listener that unregisters itself here still
        // shows up in the log.
        if (hook) hook(this);
    }
    void onOther(Ref*) { m_log->push_back(m_name + ":other"); }
    std::function<void(Listener*)> hook;
    std::string m_name;
    std::vector<std::string>* m_log;
};

class NotificationTest : public ::testing::Test {
protected:
    // The test body's stack listeners are already gone at this point; dropping their entries keeps
    // them from carrying over to the next test through the singleton.
    void TearDown() override { center->removeAllObserversOfAllTargets(); }
    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> log;
};

} // namespace

TEST_F(NotificationTest, PostReachesObserversOfTheNameInOrder) {
    Listener a("a", &log), b("b", &log);
    center->addObserver(&a, callfuncO_selector(Listener::onNote), "changecash", nullptr);
    center->addObserver(&b, callfuncO_selector(Listener::onNote), "changecash", nullptr);
    center->addObserver(&b, callfuncO_selector(Listener::onNote), "changecash", nullptr);   // kept once
    center->addObserver(&b, callfuncO_selector(Listener::onOther), "changelife", nullptr);
    EXPECT_EQ(center->observerCount("changecash"), 2u);
    center->postNotification("changecash", &a);
    center->postNotification("changelife");
    center->postNotification("nobody");
    EXPECT_EQ(log, (std::vector<std::string>{"a:obj", "b:obj", "b:other"}));
    // The result counts removed entries across names: one for "changecash", where the repeat was
    // not stored, and one for "changelife".
    EXPECT_EQ(center->removeAllObservers(&b), 2);
    EXPECT_EQ(center->observerCount("changecash"), 1u);
}

TEST_F(NotificationTest, SenderFilter) {
    Listener a("a", &log);
    Listener sender("s", &log), stranger("x", &log);
    center->addObserver(&a, callfuncO_selector(Listener::onNote), "popupopen", &sender);
    // The observer was registered with a sender, so a post carrying another object passes it by
    // and only the second post is logged.
    center->postNotification("popupopen", &stranger);
    center->postNotification("popupopen", &sender);
    EXPECT_EQ(log, std::vector<std::string>{"a:obj"});
}

TEST_F(NotificationTest, RemovalAndAdditionDuringAPost) {
    Listener overlay("overlay", &log), later("later", &log), added("added", &log), last("last", &log);
    // The overlay closes itself inside "requesting" and takes a later observer with it,
    // and a newcomer registers meanwhile.
    overlay.hook = [&](Listener* self) {
        center->removeObserver(self, "requesting");
        center->removeObserver(&later, "requesting");
        center->addObserver(&added, callfuncO_selector(Listener::onNote), "requesting", nullptr);
    };
    center->addObserver(&overlay, callfuncO_selector(Listener::onNote), "requesting", nullptr);
    center->addObserver(&later, callfuncO_selector(Listener::onNote), "requesting", nullptr);
    center->addObserver(&last, callfuncO_selector(Listener::onNote), "requesting", nullptr);
    center->postNotification("requesting");
    // "later" is removed before its turn and "added" joined too late for this post, while "last"
    // is still reached although entries before it went away.
    EXPECT_EQ(log, (std::vector<std::string>{"overlay:null", "last:null"}));
    log.clear();
    center->postNotification("requesting");
    // The hook does not run again, since "overlay" is no longer registered; "added" follows "last"
    // because it was registered after it.
    EXPECT_EQ(log, (std::vector<std::string>{"last:null", "added:null"}));
    EXPECT_EQ(center->observerCount("requesting"), 2u);
}

TEST_F(NotificationTest, NestedPostsKeepRemovedEntriesUntilTheOuterEnds) {
    Listener outer("outer", &log), inner("inner", &log);
    outer.hook = [&](Listener*) {
        center->postNotification("inner");
        // By now the nested post has logged "inner" once. This drops its remaining entry, under
        // "outer", before the outer post reaches it, so there is no second "inner:null".
        center->removeAllObservers(&inner);
    };
    inner.hook = [&](Listener* self) { center->removeObserver(self, "inner"); };
    center->addObserver(&outer, callfuncO_selector(Listener::onNote), "outer", nullptr);
    center->addObserver(&inner, callfuncO_selector(Listener::onNote), "inner", nullptr);
    center->addObserver(&inner, callfuncO_selector(Listener::onNote), "outer", nullptr);
    center->postNotification("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer:null", "inner:null"}));
    EXPECT_EQ(center->observerCount("outer"), 1u);
    EXPECT_EQ(center->observerCount("inner"), 0u);
}
