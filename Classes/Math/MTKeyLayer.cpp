/*
 * Turns a key's status into its timeline and touch state, and passes a tap with the key's text to
 * the running round. Without a round a tap does nothing.
 */
#include "Classes/Math/MTKeyLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Math/MTGameMain.h"

#include "engine/base/Number.h"

MTKeyLayerBuilderLoader* MTKeyLayerBuilderLoader::loader() {
    auto* l = new MTKeyLayerBuilderLoader();
    l->autorelease();
    return l;
}

MTKeyLayer* MTKeyLayer::create() { return kpCreate<MTKeyLayer>(); }

int MTKeyLayer::getNum() const { return eng::number::leadingInt(getKey()); }

void MTKeyLayer::setStatus(int status) {
    m_status = status;
    switch (status) {
    case kNormal:
        m_enabled = true;
        runTimeline("Default");
        break;
    case kHint:
        m_enabled = true;
        runTimeline("Hint");
        break;
    case kRight:
    case kWrong:
        // A judged key takes no more taps until kNormal or kHint enables it again.
        m_enabled = false;
        runTimeline(status == kRight ? "o" : "x");
        showPressEffect();
        break;
    default: break;
    }
}

void MTKeyLayer::setAnimation(int n) {
    // This order differs from Status: 1 is "o" here but kHint there. Only the timeline changes,
    // not m_status.
    static const char* const names[] = {"Default", "o", "x", "Hint"};
    if (n >= 0 && n < 4) runTimeline(names[n]);
}

void MTKeyLayer::onClick(eng::Ref*, unsigned) {
    if (g_mtGameMain) g_mtGameMain->onKey(getKey(), this);
}
