#pragma once
// The message box on top of a layer, read and answered as the player would: the last child
// with a popup tag (99990 to 99992) that is a one- or two-button box, its text, and a press of OK or Cancel followed
// by enough game time for the box's "exit" timeline to end and its callback to run.
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/label/LabelTTF.h"
#include "engine/node/Node.h"

#include <string>
#include <vector>

namespace eng {
namespace test {

struct BoxView {
    bool shown = false;
    bool withCancel = false;   // a two-button box
    std::string text;
};

// The texts of the toasts on a parent, oldest first.
inline std::vector<std::string> hintTexts(eng::Node* parent) {
    std::vector<std::string> out;
    if (!parent) return out;
    for (eng::Node* child : parent->getChildren())
        if (auto* h = dynamic_cast<cHintLayer*>(child))
            if (h->getText()) out.push_back(h->getText()->getString());
    return out;
}

inline eng::Node* topBoxNode(eng::Node* parent) {
    if (!parent) return nullptr;
    eng::Node* found = nullptr;
    for (eng::Node* child : parent->getChildren())
        if (cPopupLayer::isPopupTag(child->getTag()) &&
            (dynamic_cast<cPopupOk*>(child) || dynamic_cast<cPopupOkCancel*>(child)))
            found = child;
    return found;
}

inline BoxView topBox(eng::Node* parent) {
    BoxView view;
    eng::Node* node = topBoxNode(parent);
    if (auto* ok = dynamic_cast<cPopupOk*>(node)) {
        view.shown = true;
        view.text = ok->getText();
    } else if (auto* two = dynamic_cast<cPopupOkCancel*>(node)) {
        view.shown = true;
        view.withCancel = true;
        view.text = two->getText();
    }
    return view;
}

// Presses OK (or Cancel) of the top box and lets its exit play; false without such a box.
inline bool pressBox(eng::Node* parent, bool ok, float seconds = 0.4f) {
    eng::Node* node = topBoxNode(parent);
    if (auto* one = dynamic_cast<cPopupOk*>(node)) {
        if (!ok) return false;
        one->onOk(nullptr, 0);
    } else if (auto* two = dynamic_cast<cPopupOkCancel*>(node)) {
        if (ok)
            two->onOk(nullptr, 0);
        else
            two->onNo(nullptr, 0);
    } else {
        return false;
    }
    stepSeconds(seconds);
    return true;
}

} // namespace test
} // namespace eng
