/*
 * Announces one medal, filling nodes it finds by tag instead of bound members. show stores the
 * animation manager, the standing and the medal kind; onEnter combines them with the account's
 * tournament record into the counts, the message, the number line and the picture. The text
 * helpers are static and choose the text and its argument order from the tournament's number and
 * the locale. The ok button plays the exit timeline, and the popup closes when it ends.
 */
#include "Classes/champion/cChampionMedalGet.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>

namespace {
const int kTextNumbered = 356;
const int kTextFirst = 357;
// Shares 357 with kTextFirst without a clash, because kinds start at 1 and the first name is
// therefore 358.
const int kTextMedalName = 357;   // + kind: 358 to 362
const int kTextNumberLine = 369;
const int kTextFirstLine = 370;
const int kEnglish = 3;
const int kTagCount = 2000;       // + kind
const int kTagMessage = 2006;
const int kTagNumberLine = 2007;
const int kTagMedal = 2008;
} // namespace

cChampionMedalGet* cChampionMedalGet::create() {
    auto* p = new cChampionMedalGet();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cChampionMedalGetBuilderLoader* cChampionMedalGetBuilderLoader::loader() {
    auto* l = new cChampionMedalGetBuilderLoader();
    l->autorelease();
    return l;
}

bool cChampionMedalGet::init() { return cPopupLayer::init(); }

cChampionMedalGet* cChampionMedalGet::show(eng::Node* owner, int percentage, int medal) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionMedalGet*>(
        readLayout(kLayout, owner, "cChampionMedalGet", cChampionMedalGetBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cChampionMedalGet - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimation(manager);
    // The setters only store their values, so they must run before the popup enters the stage,
    // where onEnter reads them once.
    popup->setPercentage(percentage);
    popup->setMedal(medal);
    return popup;
}

cChampionMedalGet::~cChampionMedalGet() { dropAnimationManager(m_animationManager, this); }

void cChampionMedalGet::setAnimation(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// The range test keeps other texts out: kind 3 gives text 360, but kind 0 would give 357, which is
// the message itself.
std::string cChampionMedalGet::medalName(int medal) {
    if (medal < 1 || medal > 5) return std::string();
    return VUMPString::Get(kTextMedalName + medal);
}

// The medal name comes first for locale 3 and last for the others, and locale 3 is given no
// number. For number 4, standing 10 and medal 2, locale 3 fills text 356 with name, game, 10; the
// others fill it with 4, game, 10, name. A number below 2 takes text 357, which gets no number in
// any locale. The argument order here must match the texts.
std::string cChampionMedalGet::message(int number, const std::string& game, int percentage, int medal, int locale) {
    const std::string name = medalName(medal);
    if (locale == kEnglish) return VUMPString::Format(number >= 2 ? kTextNumbered : kTextFirst, name, game, percentage);
    if (number >= 2) return VUMPString::Format(kTextNumbered, number, game, percentage, name);
    return VUMPString::Format(kTextFirst, game, percentage, name);
}

// Uses the same limit of 2 as message, so both lines agree on whether this is the first
// tournament.
std::string cChampionMedalGet::numberLine(int number, int locale) {
    if (number < 2) return VUMPString::Get(kTextFirstLine);
    if (locale == kEnglish) return VUMPString::Format(kTextNumberLine);
    return VUMPString::Format(kTextNumberLine, number);
}

// Kinds count from 1, so kind 1 is the first picture and index 0 of the table.
const char* cChampionMedalGet::medalFrame(int medal) {
    static const char* const kFrames[] = {"lb_tmedal_1.png", "lb_tmedal_2.png", "lb_tmedal_3.png", "lb_tmedal_4.png",
                                          "lb_tmedal_5.png"};
    return medal >= 1 && medal <= 5 ? kFrames[medal - 1] : nullptr;
}

void cChampionMedalGet::onEnter() {
    cPopupLayer::onEnter();
    const cAccount::sChampion& record = g_Account.getChampion();
    char text[16];
    // Kind k has tag 2000 + k and slot k - 1: the label tagged 2003 shows medals[2]. A node that
    // is not a text label fails the cast and is skipped.
    for (int k = 1; k <= 5; ++k)
        if (auto* label = dynamic_cast<eng::LabelTTF*>(findDescendantByTag(kTagCount + k))) {
            std::snprintf(text, sizeof text, "%d", record.medals[k - 1]);
            label->setString(text);
        }
    const int locale = g_Config.getTargetLocale();
    // The number and the previous game come from the account's record, while the standing and the
    // medal are those given to show.
    if (auto* label = dynamic_cast<eng::LabelTTF*>(findDescendantByTag(kTagMessage)))
        label->setString(message(record.number, cMainmenuLayer::getGameName(record.preGameType), m_percentage, m_medal, locale));
    if (auto* label = dynamic_cast<eng::LabelTTF*>(findDescendantByTag(kTagNumberLine)))
        label->setString(numberLine(record.number, locale));
    // A kind outside 1 to 5, or a picture not in the cache, leaves the sprite as the scene file
    // has it.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(findDescendantByTag(kTagMedal)))
        if (const char* frame = medalFrame(m_medal))
            if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame))
                sprite->setDisplayFrame(picture);
}

void cChampionMedalGet::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
}

void cChampionMedalGet::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    m_closing = true;
    // The result is kept so that the sound plays on both paths and close stays the last step. If
    // the timeline does not run, nothing else would close the popup.
    const bool running = runSequence(m_animationManager, "exit");
    g_SoundLobby.playBtn();
    if (!running) close(this);
}

void cChampionMedalGet::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cChampionMedalGet::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChampionMedalGet::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChampionMedalGet::onOk);
    return nullptr;
}

// Binds nothing, since onEnter looks its nodes up by tag; that is why the destructor has no nodes
// to release.
bool cChampionMedalGet::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }
