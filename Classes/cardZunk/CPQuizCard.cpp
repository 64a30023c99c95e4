/*
 * Keeps one card's face-up, clicked and successful flags in step with the timeline it plays. The
 * round's calls such as ShowQue() and Failed() set the flags and then start a timeline through
 * SetAni(), which does nothing until SetAniMgr() has supplied a manager. The picture sprite
 * arrives through the layout's member binding, while the bomb effect is a separate layout that
 * init() loads as a hidden child with its own manager.
 */
#include "Classes/cardZunk/CPQuizCard.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstring>

namespace {
// Indexed by the timeline enum of the class, so the order must match it, up to kBombFront (10) at
// the end.
const char* const kTimelines[] = {
    "card_back_idle",     "card_front_idle",    "from_back_to_front",      "from_front_to_back",
    "card_success_check", "card_miss_check_A",  "card_miss_check_B",       "card_item_idle",
    "card_item_reading_glass", "itemcard_front_idle - paint", "itemcard_front_idle - bomb"};
const char* const kFrames[CPQuizCard::kPictures] = {"card_01.png", "card_03.png", "card_04.png", "card_05.png",
                                                    "card_06.png", "card_02.png", "card_paint.png", "card_bomb.png"};
} // namespace

const char* CPQuizCard::pictureFrame(int picture) {
    return picture >= 0 && picture < kPictures ? kFrames[picture] : nullptr;
}

CPQuizCard* CPQuizCard::create() {
    auto* card = new CPQuizCard();
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

CPQuizCard::~CPQuizCard() {
    // Normally released in onExit; a card that never ran lets go here.
    eng::safeRelease(m_aniMgr);
    eng::safeRelease(m_cardSprite);
    eng::safeRelease(m_bombEffect.animationManager);
}

bool CPQuizCard::init() {
    if (!eng::Node::init()) return false;
    m_faceUp = false;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/card.plist");
    m_bombEffect.node = g_CCBIDataManager.loadbyCache("game_ccb/card_bomb_eff.ccbi", this, &m_bombEffect.animationManager);
    if (m_bombEffect.node) {
        addChild(m_bombEffect.node, 1);
        m_bombEffect.SetAni("Default Timeline", false);
        m_bombEffect.SetVisible(false);
    }
    return true;
}

// The destructor releases the same three pointers, so this relies on safeRelease clearing what it
// lets go.
void CPQuizCard::onExit() {
    eng::Node::onExit();
    eng::safeRelease(m_aniMgr);
    eng::safeRelease(m_cardSprite);
    eng::safeRelease(m_bombEffect.animationManager);
}

bool CPQuizCard::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this || std::strcmp(name, "m_cardSprite") != 0) return false;
    return bindHudMember(m_cardSprite, node, __FILE__, 281);
}

void CPQuizCard::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void CPQuizCard::SetAni(int n) {
    if (!m_aniMgr || n < 0 || n > kBombFront) return;
    m_aniMgr->runAnimationsForSequenceNamed(kTimelines[n]);
}

void CPQuizCard::ShowQue(int picture, bool keepPicture) {
    m_faceUp = true;
    if (!keepPicture) CardTypeReSetting(picture);
    SetAni(kBackToFront);
    if (picture >= kPaintPicture) SetAni(picture == kPaintPicture ? kPaintFront : kBombFront);
}

void CPQuizCard::HideQue() {
    m_faceUp = false;
    setClicked(false);
    SetAni(kFrontToBack);
}

// mark matters only for values below 6, where it chooses the check timeline over the plain front;
// 6 plays paint and higher values bomb.
void CPQuizCard::Success(int value, bool mark) {
    setClicked(true);
    m_successful = m_faceUp = true;
    if (value < 6) SetAni(mark ? kSuccess : kFrontIdle);
    else SetAni(value == 6 ? kPaintFront : kBombFront);
}

// n doubles as the timeline number played at the end. Except for kMissWrong, the clicked flag
// keeps the state it had.
void CPQuizCard::Failed(int n) {
    m_successful = false;
    m_faceUp = false;
    if (n == kMissWrong) {
        setClicked(true);
        m_faceUp = true;
    }
    SetAni(n);
}

void CPQuizCard::Reset() {
    stopAllActions();
    setClicked(false);
    m_successful = m_faceUp = false;
    m_bombEffect.SetVisible(false);
    // A card taken off the board keeps no picture under its back; the next deal shows one.
    if (m_cardSprite) m_cardSprite->setVisible(false);
}

void CPQuizCard::setClicked(bool clicked) { m_clicked = clicked; }

void CPQuizCard::CardTypeReSetting(int picture) {
    const char* frame = pictureFrame(picture);
    if (m_cardSprite && frame) m_cardSprite->setDisplayFrameName(frame);
}

void CPQuizCard::BombEffAct() {
    m_bombEffect.SetVisible(true);
    m_bombEffect.SetAni("Default Timeline", false);
}

// Compares squared distances, so no root is needed; point must be in the same coordinate space as
// getPosition(). A card 160 wide has a radius of 80, or about 100 with wide set, and a point
// exactly on the rim misses.
bool CPQuizCard::IsTouchIn(const eng::Point& point, bool wide) const {
    const eng::Point& at = getPosition();
    const float dx = at.x - point.x, dy = at.y - point.y;
    const float radius = getContentSize().width / (wide ? 1.6f : 2.0f);
    return dx * dx + dy * dy < radius * radius;
}
