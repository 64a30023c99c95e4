/*
 * Turns a key's status into its enabled flag and timeline, and sends its tap to the running game.
 * A key marked as bonus calls onBonus() instead of onKey(); without a game the tap is dropped.
 */
#include "Classes/Typing/TPKeyLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Typing/TPGameMain.h"
#include "Classes/core/cStringUtil.h"

TPKeyLayerBuilderLoader* TPKeyLayerBuilderLoader::loader() {
    auto* l = new TPKeyLayerBuilderLoader();
    l->autorelease();
    return l;
}

TPKeyLayer* TPKeyLayer::create() { return kpCreate<TPKeyLayer>(); }

int TPKeyLayer::getUtf16() const { return cStringUtil::utf8_get_char(getKey().c_str()); }

// Ready and hint leave the key enabled, the other three disable it. An unknown status is still
// stored but changes neither flag nor timeline.
void TPKeyLayer::setStatus(int status) {
    m_status = status;
    switch (status) {
    case kReady:
        m_enabled = true;
        setAnimation(0);
        break;
    case kHint:
        m_enabled = true;
        setAnimation(2);
        break;
    case kPressed:
        m_enabled = false;
        setAnimation(3);
        showPressEffect();
        break;
    case kCompleted:
        m_enabled = false;
        setAnimation(1);
        showPressEffect();
        break;
    // Looks like kCompleted, but without repeating the press effect.
    case kDone:
        m_enabled = false;
        setAnimation(1);
        break;
    default: break;
    }
}

void TPKeyLayer::setAnimation(int n) {
    static const char* const names[] = {"Default_R", "success_R", "hint_R", "touched"};
    if (n >= 0 && n < 4) runTimeline(names[n]);
}

void TPKeyLayer::onClick() {
    if (!g_tpGameMain) return;
    if (m_bonus) g_tpGameMain->onBonus(getKey(), this);
    else g_tpGameMain->onKey(getKey(), this);
}
