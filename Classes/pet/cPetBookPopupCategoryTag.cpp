/*
 * Builds one group heading from its layout and shows either the star picture or the text in it.
 * init finds both nodes by tag and keeps plain pointers, which stay usable because the layout's
 * tree is a child of the heading. setCategory then shows one and hides the other.
 */
#include "Classes/pet/cPetBookPopupCategoryTag.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/pet/cPetData.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

cPetBookPopupCategoryTag* cPetBookPopupCategoryTag::create() {
    auto* p = new cPetBookPopupCategoryTag();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cPetBookPopupCategoryTag::init() {
    if (!eng::Layer::init()) return false;
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* content = g_CCBIDataManager.loadbyCache(kLayout, this, &manager);
    eng::safeRelease(manager);   // the layout's root keeps its own
    if (!content) return true;   // a heading without its picture still takes its place
    addChild(content);
    mStar = dynamic_cast<eng::Sprite*>(content->findDescendantByTag(kTagStar));
    mText = dynamic_cast<eng::LabelTTF*>(content->findDescendantByTag(kTagText));
    return true;
}

void cPetBookPopupCategoryTag::setCategory(int page, int key) {
    // The page decides what key means: on page 0 a grade that picks the star frame, on page 1 an
    // effect category that picks the text. Another page changes nothing.
    if (page == 0) {
        if (mStar) {
            mStar->setVisible(true);
            if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName(cPetData::getGradeImage(key)))
                mStar->setDisplayFrame(f);
        }
        if (mText) mText->setVisible(false);
    } else if (page == 1) {
        if (mStar) mStar->setVisible(false);
        if (mText) {
            mText->setVisible(true);
            mText->setString(g_petdata.getEffectCategoryText(key));
        }
    }
}
