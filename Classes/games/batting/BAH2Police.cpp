/*
 * Loads a pitcher's scene file as the layer's child and plays its timelines, turning an eAni
 * number into a timeline name through aniName.
 */
#include "games/batting/BAH2Police.h"

#include "engine/platform/Log.h"

namespace {
// Indexed by eAni, so the order must follow the enum; aniName takes kMiss as the last valid index.
const char* const kAni[] = {"Default Timeline", "pitching", "homerun", "homerunx3", "miss"};
}

const char* BAH2Police::aniName(int ani) { return (ani >= 0 && ani <= kMiss) ? kAni[ani] : nullptr; }

BAH2Police* BAH2Police::create() {
    auto* p = new BAH2Police();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

BAH2Police::~BAH2Police() { m_pitcherNode.ReleaseManager(); }

void BAH2Police::onExit() {
    eng::Layer::onExit();
    // The destructor releases too, which covers a layer that is deleted without having left a
    // stage.
    m_pitcherNode.ReleaseManager();
}

bool BAH2Police::init() {
    if (!eng::Layer::init()) return false;
    m_pitcherNode.node = g_CCBIDataManager.loadbyCache(kFile, this, &m_pitcherNode.animationManager);
    if (m_pitcherNode.node) addChild(m_pitcherNode.node);
    else eng::log("BAH2Police: %s cannot be read; the pitcher is not shown", kFile);
    // An unreadable file is still a success: create returns a layer whose getPitcherNode is null.
    return true;
}

void BAH2Police::SetAni(int ani) {
    if (const char* name = aniName(ani)) m_pitcherNode.SetAni(name, false);
}
