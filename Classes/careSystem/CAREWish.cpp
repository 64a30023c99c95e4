/*
 * Shows and hides a balloon with the picture for a wish number. Entering the stage builds the
 * balloon from its layout and leaves it hidden; setAppear then swaps the picture's frame and
 * starts the animation, and leaving the stage takes the balloon down again. The picture can
 * therefore only be changed between entering and leaving.
 */
#include "Classes/careSystem/CAREWish.h"

#include "Classes/careSystem/cCareData.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

CAREWish* CAREWish::create() {
    auto* node = new CAREWish();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CAREWish::~CAREWish() {
    m_balloon.ReleaseManager();
}

bool CAREWish::init() {
    return eng::Layer::init();
}

void CAREWish::onEnter() {
    eng::Layer::onEnter();
    if (!m_balloon.node) {
        m_balloon.node = g_CCBIDataManager.load(kLayout, this, &m_balloon.animationManager);
        if (m_balloon.node) {
            addChild(m_balloon.node);
            m_picture = dynamic_cast<eng::Sprite*>(m_balloon.node->findDescendantByTag(kTagPicture));
        }
    }
    m_state = 2;
    setVisible(false);
}

void CAREWish::onExit() {
    // The balloon goes with its manager, so that entering again builds it afresh.
    m_balloon.ReleaseManager();
    if (m_balloon.node) removeChild(m_balloon.node, true);
    m_balloon.node = nullptr;
    // The picture belonged to the removed tree, so keeping the pointer would leave it dangling.
    m_picture = nullptr;
    eng::Layer::onExit();
}

std::string CAREWish::wishFrameName(int wish) {
    if (wish == kWishLoveFull) return "care_icon01.png";
    // Without care data or a matching group the name stays empty, and setAppear then keeps the
    // picture the balloon already had.
    const sACTIONGROUP* group = g_CareData ? g_CareData->getActionGroup(wish) : nullptr;
    return group ? group->iconWish : std::string();
}

void CAREWish::setAppear(int wish) {
    setVisible(true);
    const std::string name = wishFrameName(wish);
    eng::SpriteFrame* frame = name.empty() ? nullptr : eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame && m_picture) m_picture->setDisplayFrame(frame);
    m_balloon.SetAni("balloon_image", false);
}

void CAREWish::setDisappear() {
    setVisible(false);
}
