/*
 * Plays one box of the memory board through two animation nodes, the box picture loaded in init()
 * and a dog loaded when first needed. ShowNote(), Success(), Fail() and the other steps record the
 * box's state and pass a number to SetAni(), which picks the timeline and the node. Reset() has to
 * run before a round, since it shows the box, drops the dog and takes the current fever colour.
 */
#include "games/memory/cSEQSlot.h"

#include "games/memory/cSEQLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace {

constexpr float kFaceY = 20;

const char* colourOf(int feverLevel) {
    switch (feverLevel) {
    case 1: return "yellow";
    case 2: return "green";
    case 3: return "blue";
    // Level 0 and any value outside 1 to 3 give red.
    default: return "red";
    }
}

} // namespace

cSEQSlot* cSEQSlot::create() {
    auto* slot = new cSEQSlot();
    if (!slot->init()) {
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

cSEQSlot::~cSEQSlot() {
    m_box.ReleaseManager();
    m_dog.ReleaseManager();
}

bool cSEQSlot::init() {
    m_box.node = g_CCBIDataManager.loadbyCache(kBoxFile, this, &m_box.animationManager);
    if (m_box.node) {
        m_box.node->setPositionY(kFaceY);
        // Stays hidden until the first Reset() shows it.
        m_box.node->setVisible(false);
        addChild(m_box.node);
    } else {
        // Without its picture the box still plays: it answers touches where it stands.
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
    }
    m_colour = "red";
    return true;
}

void cSEQSlot::onExit() {
    eng::Layer::onExit();
    m_box.ReleaseManager();
    m_dog.ReleaseManager();
}

void cSEQSlot::Reset() {
    // The kind keeps its old value: with the order at 0, IsEqualSequence() is false whatever the
    // kind.
    m_rainbow = m_clicked = m_success = false;
    m_noteOrder = 0;
    if (m_dog.node) {
        m_dog.ReleaseManager();
        m_dog.node->removeFromParentAndCleanup(true);
        // Cleared so that the next showDog() loads a new dog instead of using the removed one.
        m_dog.node = nullptr;
    }
    SetAni(kClose);
    m_box.SetVisible(true);
    m_colour = colourOf(g_SeqLayer ? g_SeqLayer->GetFeverState() : 0);
}

void cSEQSlot::ShowNote(int order, int kind) {
    m_noteOrder = order;
    m_noteKind = kind;
    // Kinds 2 to 9 open as a dog too, though IsEqualSequence() accepts them as real notes.
    SetAni(kind != 0 ? kDogShow : kAppear);
}

void cSEQSlot::HideNote() {
    if (m_noteOrder > 0) SetAni(kDisappear);
}

void cSEQSlot::Success() {
    // A repeated call must not start the timeline again.
    if (m_success) return;
    m_clicked = m_success = true;
    SetAni(kSuccess);
}

void cSEQSlot::Fail() {
    m_success = false;
    SetAni(kDogFail);
}

bool cSEQSlot::TurnClear() {
    if (m_success) SetAni(kTurnClear);
    return m_success;
}

// True for a box with a real note: order 3 with kind 4 passes, order 3 with kind 1 or order 0 does
// not. The step asked for does not enter into it.
bool cSEQSlot::IsEqualSequence(int) const { return m_noteKind != 1 && m_noteOrder > 0; }

bool cSEQSlot::IsIn(const eng::Point& p) const {
    const eng::Point at = getPosition();
    const float dx = p.x - at.x, dy = p.y - at.y;
    // A circle around the slot's position: with a width of 100, points nearer than 46 hit.
    return std::sqrt(dx * dx + dy * dy) < getContentSize().width / 2 - 4;
}

void cSEQSlot::showDog() {
    if (!m_dog.node) {
        m_dog.node = g_CCBIDataManager.loadbyCache(kDogFile, this, &m_dog.animationManager);
        if (!m_dog.node) {
            eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        } else {
            m_dog.node->setPositionY(kFaceY);
            addChild(m_dog.node);
        }
    }
    m_dog.SetVisible(true);
    m_dog.SetAni("dog_appear", false);
    m_box.SetVisible(false);
}

void cSEQSlot::SetAni(int number) {
    static const char* const kPlain[5] = {"_idle", "_appear", "_disappear", "_turn_clear", "_appear"};
    static const char* const kRainbow[5] = {"rainbow_idle", "rainbow_appear", "rainbow_disappear",
                                            "rainbow_disappear", "rainbow_appear"};
    if (number >= kIdle && number <= kSuccess) {
        // Both tables are indexed by eAni 0 to 4: number 1 gives "green_appear" for a green box
        // and "rainbow_appear" for a rainbow one.
        const std::string name = m_rainbow ? std::string(kRainbow[number]) : m_colour + kPlain[number];
        m_box.SetAni(name.c_str(), false);
        return;
    }
    switch (number) {
    case kClose: m_box.SetAni("box_close", false); break;
    case kDogShow:
    case kDogFail: showDog(); break;
    case kHint: m_box.SetAni("box_hint", false); break;
    default: break;
    }
}
