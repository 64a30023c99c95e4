/*
 * Reads a game's notice texts out of one flat string table and puts them on the popup's labels.
 * The static getters turn a game type and an offset into a table row, and show clips each text
 * before it reaches a label. Labels and animation manager must be bound before show, which skips
 * whichever is null. Touches are passed on to the HUD through g_GameUILayer.
 */
#include "Classes/GameUI/cGameUpdateLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cHudBind.h"
#include "Classes/core/VUMPString.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelTTF.h"

namespace {
const char* const kSource = "Classes/GameUI/cGameUpdateLayer";

// Entry n of the update table; out-of-range rows (and a negative type) read as empty.
std::string updateEntry(long long n) {
    // Type 40 reaches at most row 5 * 40 + 4 = 204. Type -1 with offset 4 gives -1, so a negative
    // type cannot land on another game's row.
    if (n < 0 || n > 0x7fffffff) return std::string();
    const char* text = VUMPString::GetUpdateString(static_cast<int>(n));
    return text ? std::string(text) : std::string();
}

std::string entryOf(int gameType, int offset) {
    if (gameType > 40) return std::string();
    // Widened before the multiplication, so a hugely negative type cannot overflow int ahead of
    // the range check.
    return updateEntry(static_cast<long long>(gameType) * 5 + offset);
}
} // namespace

bool cGameUpdateLayer::IsUpdateExist(int gameType) {
    if (gameType > 40) return true;
    return !entryOf(gameType, 2).empty();
}

std::string cGameUpdateLayer::GetUpdateTime(int gameType) { return entryOf(gameType, 0); }

std::string cGameUpdateLayer::GetUpdateTitle(int gameType) { return entryOf(gameType, 1); }

std::string cGameUpdateLayer::GetUpdateDesc(int gameType, int line) {
    if (line < 0 || line > 2) return std::string();
    return entryOf(gameType, 2 + line);
}

std::string cGameUpdateLayer::clip(const std::string& text) {
    size_t n = text.size();
    if (n < kTextBuffer) return text;
    // A text of 256 bytes is already cut, to 255. If a three-byte character starts at byte 254,
    // text[255] is a continuation byte, so n steps back to 254 and the whole character is dropped.
    n = kTextBuffer - 1;
    // Step back over continuation bytes so the cut falls before a character's first byte.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

cGameUpdateLayerBuilderLoader* cGameUpdateLayerBuilderLoader::loader() {
    auto* l = new cGameUpdateLayerBuilderLoader();
    l->autorelease();
    return l;
}

cGameUpdateLayer* cGameUpdateLayer::create() {
    auto* layer = new cGameUpdateLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cGameUpdateLayer::cGameUpdateLayer() { setParentPause(true); }

cGameUpdateLayer::~cGameUpdateLayer() {
    eng::safeRelease(m_animationManager);
    eng::safeRelease(mTitle);
    for (eng::LabelTTF*& label : mUpdate) eng::safeRelease(label);
}

bool cGameUpdateLayer::init() {
    if (!cPopupLayer::init()) return false;
    setTouchMode(1);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void cGameUpdateLayer::onExit() {
    cPopupLayer::onExit();
    // The manager goes here, but the labels stay until the destructor.
    eng::safeRelease(m_animationManager);
}

void cGameUpdateLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

void cGameUpdateLayer::show(int gameType) {
    m_gameType = gameType;
    if (mTitle) mTitle->setString(clip(GetUpdateTitle(gameType)));
    for (int i = 0; i < 3; ++i)
        if (mUpdate[i]) mUpdate[i]->setString(clip(GetUpdateDesc(gameType, i)));
    // A negative id means the scene file has no such timeline; the texts are still set.
    if (m_animationManager && m_animationManager->getSequenceId("memory_update") >= 0)
        m_animationManager->runAnimationsForSequenceNamed("memory_update");
}

bool cGameUpdateLayer::ccTouchBegan(eng::Touch*, eng::Event*) {
    // With no HUD the touch is not claimed.
    return g_GameUILayer && g_GameUILayer->touchTutorialAndUpdate();
}

bool cGameUpdateLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    // bindHudMember returns true even for a node of the wrong kind, so a failed bind leaves a null
    // label.
    if (name == "mTitle") return bindHudMember(mTitle, pNode, kSource, __LINE__);
    if (name == "mUpdate1") return bindHudMember(mUpdate[0], pNode, kSource, __LINE__);
    if (name == "mUpdate2") return bindHudMember(mUpdate[1], pNode, kSource, __LINE__);
    if (name == "mUpdate3") return bindHudMember(mUpdate[2], pNode, kSource, __LINE__);
    return false;
}
