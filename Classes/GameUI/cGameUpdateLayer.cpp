#include "Classes/GameUI/cGameUpdateLayer.h"

#include "Classes/GameUI/cHudBind.h"
#include "Classes/core/VUMPString.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelTTF.h"

namespace {
const char* const kSource = "Classes/GameUI/cGameUpdateLayer";

// Entry n of the update table; out-of-range rows (and a negative type) read as empty.
std::string updateEntry(long long n) {
    if (n < 0 || n > 0x7fffffff) return std::string();
    const char* text = VUMPString::GetUpdateString(static_cast<int>(n));
    return text ? std::string(text) : std::string();
}
} // namespace

bool cGameUpdateLayer::IsUpdateExist(int gameType) {
    if (gameType > 40) return true;
    return !updateEntry(static_cast<long long>(gameType) * 5 + 2).empty();
}

std::string cGameUpdateLayer::GetUpdateTime(int gameType) {
    if (gameType > 40) return std::string();
    return updateEntry(static_cast<long long>(gameType) * 5);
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

cGameUpdateLayer::~cGameUpdateLayer() {
    eng::safeRelease(m_animationManager);
    eng::safeRelease(mTitle);
    for (eng::LabelTTF*& label : mText) eng::safeRelease(label);
}

void cGameUpdateLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

void cGameUpdateLayer::show(int gameType) {
    const long long base = static_cast<long long>(gameType) * 5;
    if (mTitle) mTitle->setString(updateEntry(base + 1));
    for (int i = 0; i < 3; ++i)
        if (mText[i]) mText[i]->setString(updateEntry(base + 2 + i));
}

bool cGameUpdateLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mTitle") return bindHudMember(mTitle, pNode, kSource, __LINE__);
    if (name == "mText1") return bindHudMember(mText[0], pNode, kSource, __LINE__);
    if (name == "mText2") return bindHudMember(mText[1], pNode, kSource, __LINE__);
    if (name == "mText3") return bindHudMember(mText[2], pNode, kSource, __LINE__);
    return false;
}
