#pragma once
// Member binding of the round shell's scene files: a node of kind T is retained into slot
// (the old one released). A missing node or one of another kind empties the slot and shows
// the "Assert error" box with the class's source file and the member's own line; the read
// goes on, and every use of the member checks it first. Always true (the name was ours).
#include "engine/ccb/CCBProtocols.h"

template <class T>
bool bindHudMember(T*& slot, eng::Node* node, const char* source, int line) {
    T* cast = dynamic_cast<T*>(node);
    if (!cast) {
        eng::safeRelease(slot);
        eng::ccbAssertMessage(source, "onAssignCCBMemberVariable", line);
        return true;
    }
    eng::assignRetained(slot, cast);
    return true;
}
