/*
 * Fills the detail layout for one event kind and closes it through its "exit" timeline. show
 * builds the popup and setTagging writes title, text and picture, with the name and frame taken
 * from cRegularSpecialEventLayer. onOk turns touches off while the timeline runs, and
 * completedAnimationSequenceNamed closes the popup and turns them on again.
 */
#include "Classes/popup/cRegularSpecialDetailPopupLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

#include <cstring>

cRegularSpecialDetailPopupLayer* cRegularSpecialDetailPopupLayer::show(eng::Ref* owner, int kind, const std::string& file) {
    cRegularSpecialDetailPopupLayer* detail = build<cRegularSpecialDetailPopupLayer>(file, owner, kLoaderName);
    if (detail) detail->setTagging(kind);
    return detail;
}

void cRegularSpecialDetailPopupLayer::setTagging(int kind) {
    const std::string name = cRegularSpecialEventLayer::kindName(kind);
    if (eng::LabelTTF* title = findDescendantLabel(kTagTitle)) title->setString(VUMPString::FormatMission(kTextTitle, name));
    // The first kind has text 26 and the others follow the offset: kind 2 gives 29, kind 5 gives
    // 32.
    if (eng::LabelTTF* text = findDescendantLabel(kTagText)) text->setString(VUMPString::FormatMission(textOf(kind), name));
    if (auto* image = dynamic_cast<eng::Sprite*>(findDescendantByTag(kTagImage)))
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(cRegularSpecialEventLayer::kindFrame(kind)))
            image->setDisplayFrame(frame);
}

void cRegularSpecialDetailPopupLayer::onExit() {
    cPopupLayer::onExit();
    leave();
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void cRegularSpecialDetailPopupLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Without the timeline the popup closes at once, before touches would be turned off.
    if (!runSequence(m_animationManager, "exit")) return close(this);
    setTouchDispatch(false);
}

void cRegularSpecialDetailPopupLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "exit") != 0) return;
    // The extra reference keeps the object alive through close.
    retain();
    close(this);
    setTouchDispatch(true);
    release();
}

eng::SEL_CCControlHandler cRegularSpecialDetailPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRegularSpecialDetailPopupLayer::onOk);
    return nullptr;
}
