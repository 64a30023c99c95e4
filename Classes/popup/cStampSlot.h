#pragma once
// One reward slot of the stamp boards of the WeChat/QQ edition (the friend-invite steps and the
// seven attendance days): the reward's picture and amount, a holder for the stamp, and the dark
// cover of a reached slot. The slots before the reached one carry their stamp at once; the
// reached one gets it by the stamp effect once the popup has opened.
#include "Classes/core/cCCBIDataManager.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
class Node;
class Ref;
class Sprite;
} // namespace eng

struct sStampSlot {
    static constexpr const char* kStampLayout = "event_ccb/event_attendance_stamp.ccbi";

    eng::Sprite* icon = nullptr;         // "mRewardIcon%d", retained
    eng::LabelBMFont* amount = nullptr;  // "mRewardText%d", retained
    eng::Node* stamp = nullptr;          // "mStamp%d", retained
    eng::Node* cover = nullptr;          // "mRewardBlack%d", retained
    sCCBINode handle;

    // Loads the stamp layout into the handle and adds it to the holder, running "idle".
    void createStamp(eng::Ref* owner);
    // Gives back the stamp (its node and manager) and the four bound nodes.
    void Destroy();
    // Binds member (one of the four names with the slot's number); false for another name.
    bool bind(const std::string& member, int number, eng::Node* node, const char* source, int line);
    // The reached slot's stamp: the holder shown and "stamp" run.
    void stampEffect();

    struct sReward {
        int type = 0;
        int amount = 0;
    };
    // Paints the slots from the rewards with `reached` slots reached (the last of them, index
    // reached - 1, waits for the effect) and returns that index, -1 for none. A slot past the
    // rewards has its cover hidden; a reward type the catalogue does not know is left as the
    // layout draws it. known(i, framed) is told of every known reward (framed: its picture
    // was loaded).
    static int paint(const std::vector<sStampSlot*>& slots, const std::vector<sReward>& rewards, int reached,
                     eng::Ref* owner, const std::function<void(size_t, bool)>& known);
};
