/*
 * Draws one numbered card, tests points against it and plays its timelines by index. The label and
 * sprite come in through onAssignCCBMemberVariable and the manager through SetAniMgr, so numbers
 * show and timelines run only after that. Face and flags are merely stored: changing them starts
 * no timeline, which the caller picks itself.
 */
#include "Classes/numberZunk/NBNumCard.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>

NBCardLoader* NBCardLoader::loader() {
    auto* l = new NBCardLoader();
    l->autorelease();
    return l;
}

NBNumCard* NBNumCard::create() {
    auto* card = new NBNumCard();
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

NBNumCard::~NBNumCard() {
    eng::safeRelease(m_cardSprite);
    eng::safeRelease(m_manager);
    eng::safeRelease(m_Num);
}

bool NBNumCard::init() {
    if (!eng::Node::init()) return false;
    eng::SpriteFrameCache::getInstance()->addOptSpriteFramesWithFile("game_tps/number.plist", true);
    return true;
}

// After the exit SetAni runs nothing and GetStringNumber returns an empty string, while the stored
// number stays.
void NBNumCard::onExit() {
    eng::Node::onExit();
    eng::safeRelease(m_manager);
    eng::safeRelease(m_cardSprite);
    eng::safeRelease(m_Num);
}

// The number is kept even without a label, but a label assigned later does not pick it up. Zero
// shows as blank.
void NBNumCard::SetNumber(int n) {
    m_number = n;
    if (!m_Num) return;
    char text[16] = "";
    if (n != 0) std::snprintf(text, sizeof text, "%d", n);
    m_Num->setString(text);
}

std::string NBNumCard::GetStringNumber() const { return m_Num ? m_Num->getString() : std::string(); }

// The point must be in the parent's coordinates, like the card's position. A width of 160 gives a
// radius of 100 when wide and 80 otherwise, so a point 90 away hits only the wide test.
bool NBNumCard::IsTouchIn(const eng::Point& point, bool wide) const {
    const float radius = getContentSize().width / (wide ? 1.6f : 2.0f);
    return getPosition().distance(point) < radius;
}

const char* NBNumCard::animationName(int n) {
    // The position in this table is the index passed to SetAni, so the order must hold. Success,
    // miss and hint lie in threes by face: 10 is the first miss, and adding face 1 gives 11,
    // "num_2nd_miss".
    static const char* const names[kAnimations] = {
        "num_1st",           "num_2nd",           "num_3rd",          "from_2nd_to_1st",  "from_1st_to_2nd",
        "from_3rd_to_1st",   "from_3rd_to_2nd",   "num_1st_success",  "num_2nd_success",  "num_3rd_success",
        "num_1st_miss",      "num_2nd_miss",      "num_3rd_miss",     "num_1st_hint",     "num_2nd_hint",
        "num_3rd_hint",      "num_align",         "num_1st_eraser",   "num_2nd_eraser",   "num_3rd_eraser",
        "from_1st_to_3rd",   "from_2nd_to_3rd",   "num_1st_eraser_miss", "num_2nd_eraser_miss",
        "num_3rd_eraser_miss", "num_1st_eraser_success", "num_2nd_eraser_success", "num_3rd_eraser_success",
        "from_1st_to_1st",   "from_2nd_to_2nd",   "from_3rd_to_align", "1st_empty",       "2nd_empty",
        "3rd_empty"};
    return n >= 0 && n < kAnimations ? names[n] : nullptr;
}

void NBNumCard::SetAni(int n) {
    const char* name = animationName(n);
    if (name && m_manager) m_manager->runAnimationsForSequenceNamed(name);
}

void NBNumCard::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

bool NBNumCard::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Num", eng::LabelBMFont*, m_Num);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_cardSprite", eng::Sprite*, m_cardSprite);
    return false;
}
