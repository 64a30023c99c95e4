/*
 * Holds one replaceable test function for the whole process and asks it whether a node is covered.
 */
#include "host/native/engine/platform/AimCover.h"

namespace eng {

namespace {
AimCover::Test& installed() {
    static AimCover::Test test;
    return test;
}
} // namespace

void AimCover::set(Test test) { installed() = std::move(test); }

bool AimCover::covered(const Node* node) { return node && installed() && installed()(node); }

} // namespace eng
