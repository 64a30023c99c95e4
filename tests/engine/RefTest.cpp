/*
 * Checks that draining the autorelease pool destroys an object unless it was retained.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {
struct Counted : eng::Ref {
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    ~Counted() override { ++*m_deaths; }
    int* m_deaths;
};
} // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Counted(&deaths);
    auto* dropped = new Counted(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // Raises the count from 1 to 2, so the drain leaves "kept" at 1 while "dropped" falls to 0.
    kept->retain();
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}
