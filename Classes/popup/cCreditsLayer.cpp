/*
 * Shows six balance counts taken from a server reply's detail. show() loads the layout, takes over
 * its animation manager and copies the counts through setData(); onEnter() later writes them into
 * the labels. A single index ties key, count and label tag together, so the three orders have to
 * agree. OK plays "Exit", and the popup closes when that ends.
 */
#include "Classes/popup/cCreditsLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

// Same order as the enum in the header. Index 3, kFreeCoin, reads "free-coin" into m_counts[3] and
// is shown by the label with tag 2004.
const char* const kKeys[cCreditsLayer::kCountNumber] = {"paid-cash", "free-cash", "paid-coin",
                                                        "free-coin", "paid-life", "free-life"};

// A detail that is not an object, or that lacks the key, gives 0 silently; only a value present
// but refused by toI is logged.
int integerOf(const Json::Value& detail, const char* key) {
    if (!detail.isObject() || !jr::has(detail, key)) return 0;
    const Json::Value& v = jr::field(detail, key);
    int n = 0;
    if (jr::toI(v, n)) return n;
    eng::log("[W] cCreditsLayer - \"%s\" is not a 32-bit integer; shown as 0", key);
    return 0;
}

} // namespace

// --- construction ---

cCreditsLayer* cCreditsLayer::create() {
    cCreditsLayer* p = new cCreditsLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCreditsLayerBuilderLoader* cCreditsLayerBuilderLoader::loader() {
    auto* l = new cCreditsLayerBuilderLoader();
    l->autorelease();
    return l;
}

cCreditsLayer::cCreditsLayer() = default;

cCreditsLayer::~cCreditsLayer() { dropAnimationManager(m_animationManager, this); }

bool cCreditsLayer::init() { return cPopupLayer::init(); }

cCreditsLayer* cCreditsLayer::show(eng::Node* parent, const Json::Value& detail) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load("lb_ccb/credits_popup.ccbi", parent, &manager, "cCreditsLayer",
                                             cCreditsLayerBuilderLoader::loader());
    cCreditsLayer* popup = dynamic_cast<cCreditsLayer*>(root);
    if (!popup) {
        // On this path nobody adopts the manager that load() handed out, so its reference is given
        // back here.
        if (manager) manager->release();
        eng::log("[W] cCreditsLayer - lb_ccb/credits_popup.ccbi does not give the popup");
        return nullptr;
    }
    adoptAnimationManager(popup->m_animationManager, manager, popup);
    popup->setData(detail);
    return popup;
}

// Only stores the numbers; a call after the popup has entered does not change the labels until it
// enters again.
void cCreditsLayer::setData(const Json::Value& detail) {
    for (int i = 0; i < kCountNumber; ++i) m_counts[i] = integerOf(detail, kKeys[i]);
}

// --- display and button ---

void cCreditsLayer::onEnter() {
    cPopupLayer::onEnter();
    for (int i = 0; i < kCountNumber; ++i) {
        // A layout without one of the tags just leaves that count unshown.
        if (eng::LabelTTF* label = findDescendantLabel(kFirstLabelTag + i)) {
            // The longest int, -2147483648, takes 11 characters and a terminator, so 16 is enough.
            char text[16];
            std::snprintf(text, sizeof text, "%d", m_counts[i]);
            label->setString(text);
        }
    }
}

void cCreditsLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
}

void cCreditsLayer::onOk(eng::Ref*, unsigned int) {
    const bool running = runSequence(m_animationManager, "Exit");
    g_SoundLobby.playBtn();
    // Closing comes last because it may destroy the popup; while "Exit" runs,
    // completedAnimationSequenceNamed() does it instead.
    if (!running) close(this);
}

void cCreditsLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::string(name) == "Exit") close(this);
}

// --- binding ---

eng::SEL_MenuHandler cCreditsLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cCreditsLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCreditsLayer::onOk);
    return nullptr;
}

bool cCreditsLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }
