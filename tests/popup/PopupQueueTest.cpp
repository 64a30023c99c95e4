// The queue of popups shown one after another: built nodes and popups built at their turn keep
// one order, a build that gives nothing passes the turn on, a popup is built once, and what
// never entered a scene is let go.
#include "Classes/popup/cPopupQueue.h"

#include "engine/base/Ref.h"
#include "engine/node/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a frame's end does: the nodes made are left with the references held on them.
void endFrame() { eng::AutoreleasePool::getInstance()->clear(); }

class CountedNode : public eng::Node {
public:
    explicit CountedNode(int* alive) : m_alive(alive) { ++*m_alive; }
    ~CountedNode() override { --*m_alive; }
    static CountedNode* make(int* alive, const std::string& name) {
        auto* node = new CountedNode(alive);
        node->init();
        node->setName(name);
        node->autorelease();
        return node;
    }

private:
    int* m_alive;
};

TEST(PopupQueueTest, BuildsAtTheTurnInOrderAndPassesOverABuildThatGivesNothing) {
    int alive = 0, builds = 0;
    std::vector<std::string> shown;
    {
        cPopupQueue queue;
        queue.push(CountedNode::make(&alive, "first"));
        queue.pushLater([&] {
            ++builds;
            return CountedNode::make(&alive, "second");
        });
        queue.pushLater([&]() -> eng::Node* {
            ++builds;
            return nullptr;
        });
        queue.pushLater(nullptr);
        queue.push(nullptr);
        queue.pushLater([&] {
            ++builds;
            return CountedNode::make(&alive, "third");
        });
        queue.pushFront(CountedNode::make(&alive, "zeroth"));
        endFrame();
        EXPECT_EQ(queue.size(), 5u);
        EXPECT_EQ(builds, 0) << "a popup was built before its turn";

        while (eng::Node* next = queue.takeNext()) {
            endFrame();
            shown.push_back(next->getName());
            EXPECT_EQ(next->getReferenceCount(), 1u) << next->getName() << ": the caller's reference only";
            next->release();
        }
        EXPECT_TRUE(queue.empty());
    }
    endFrame();
    EXPECT_EQ(shown, (std::vector<std::string>{"zeroth", "first", "second", "third"}));
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(alive, 0);
}

TEST(PopupQueueTest, LookingAtAPopupBuildsItOnceAndClearingLetsEverythingGo) {
    int alive = 0, builds = 0;
    cPopupQueue queue;
    queue.pushLater([&] {
        ++builds;
        return CountedNode::make(&alive, "later");
    });
    queue.pushLater([&]() -> eng::Node* {
        ++builds;
        return nullptr;
    });
    queue.push(CountedNode::make(&alive, "built"));
    ASSERT_NE(queue.at(0), nullptr);
    EXPECT_EQ(queue.at(0)->getName(), "later");
    EXPECT_EQ(queue.at(1), nullptr);
    EXPECT_EQ(queue.at(1), nullptr);
    EXPECT_EQ(queue.at(3), nullptr);
    EXPECT_EQ(builds, 2) << "each popup is built at most once";

    eng::Node* next = queue.takeNext();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getName(), "later");
    next->release();
    next = queue.takeNext();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getName(), "built") << "the build that gave nothing still passes its turn on";
    next->release();

    queue.push(CountedNode::make(&alive, "left"));
    queue.pushLater([&] {
        ++builds;
        return CountedNode::make(&alive, "never");
    });
    queue.clear();
    endFrame();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(alive, 0);
}

} // namespace
