/*
 * Builds the five-slot keyboard and drives it from word to word. The three keys needed first are
 * made on entering; the rest comes from a background fill or, when a call needs it sooner, from
 * ensureKeys() and ensureEffects(). After that the timelines set the pace: clearKeys() runs the
 * clear timeline, its end schedules showKeys(float), which calls the game, and the end of a show
 * timeline enables the keys and places the rainbow. This loop depends on the keyboard being the
 * delegate of its own animation manager, which load() arranges.
 */
#include "Classes/Typing/TPKeyboardLayer.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/Keypad/KPCreate.h"
#include "Classes/Typing/TPGameMain.h"
#include "Classes/Typing/TPKeyLayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kEffectWordIn = 17;
constexpr int kEffectWordOut = 18;

// Loads a cached scene file owned by the keyboard, added to it hidden; the manager is kept.
eng::Node* loadHidden(eng::Layer* keyboard, const char* file, eng::CCBAnimationManager*& manager) {
    // The reference received from loadbyCache is kept in the caller's field without a further
    // retain; load() and makeKey() instead pass the manager on and release theirs.
    eng::CCBAnimationManager* m = nullptr;
    eng::Node* node = g_CCBIDataManager.loadbyCache(file, keyboard, &m);
    eng::safeRelease(manager);
    manager = m;
    if (node) {
        keyboard->addChild(node);
        node->setVisible(false);
    }
    return node;
}
} // namespace

TPKeyboardLayerBuilderLoader* TPKeyboardLayerBuilderLoader::loader() {
    auto* l = new TPKeyboardLayerBuilderLoader();
    l->autorelease();
    return l;
}

TPKeyboardLayer* TPKeyboardLayer::create() { return kpCreate<TPKeyboardLayer>(); }

TPKeyboardLayer* TPKeyboardLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.loadbyCache("game_ccb/typing_keyboard.ccbi", owner, &manager,
                                                    "TPKeyboardLayer", TPKeyboardLayerBuilderLoader::loader());
    // A root of another class gives null here, so the caller gets no keyboard, while the manager
    // is still released below.
    auto* keyboard = dynamic_cast<TPKeyboardLayer*>(root);
    if (keyboard) {
        keyboard->setAnimationMgr(manager);
        // Without the delegate no end of a timeline would reach completedAnimationSequenceNamed(),
        // and the keys would not be enabled after a show.
        if (manager) manager->setDelegate(keyboard);
    }
    eng::safeRelease(manager);
    return keyboard;
}

bool TPKeyboardLayer::usesSlot(int count, int slot) {
    static const bool layout[3][kSlots] = {
        {true, false, true, false, true}, {true, true, false, true, true}, {true, true, true, true, true}};
    // Rows start at three keys, so the count is checked before it becomes an index: count 4, slot
    // 2 reads layout[1][2], which is false, the gap in the middle.
    if (count < 3 || count > 5 || !inRange(slot)) return false;
    return layout[count - 3][slot];
}

// The clear effects are missing from this list because they are held only as children, with no
// reference of their own.
TPKeyboardLayer::~TPKeyboardLayer() {
    for (int s = 0; s < kSlots; ++s) {
        eng::safeRelease(m_keys[s]);
        eng::safeRelease(m_holders[s]);
        eng::safeRelease(m_points[s]);
        eng::safeRelease(m_clearManagers[s]);
        eng::safeRelease(m_rainbowEffects[s]);
        eng::safeRelease(m_rainbowEffectManagers[s]);
    }
    eng::safeRelease(m_rainbow);
    eng::safeRelease(m_rainbowManager);
    eng::safeRelease(m_manager);
}

bool TPKeyboardLayer::init() { return eng::Layer::init(); }

void TPKeyboardLayer::onEnter() {
    // Entering again must not build a second set of children; only the show timeline is run again.
    if (!m_built) {
        m_built = true;
        // The first word's three keys show at once; the two hidden slots' keys, the pop-ups and
        // the effects are made two a frame behind the ready screen (the pop-ups and effects in
        // the order they always had among the keyboard's children), or when a word needs them.
        for (int s = 0; s < kSlots; ++s)
            if (usesSlot(3, s)) makeKey(s);
        // The callback returns true while work remains. Keys come before effects: slots 1 and 3,
        // then the sixteen items of makeEffect(), the last of which returns false.
        cPoolFill::start(this, [this] {
            for (int s = 0; s < kSlots; ++s)
                if (!m_keyMade[s]) {
                    makeKey(s);
                    return true;
                }
            return makeEffect();
        });
    }
    eng::Layer::onEnter();
    setAnimation(1);
}

// The slot is marked as made before loading, so a failed load is not tried again and leaves a null
// key, which the loops over m_keys skip. The holder must already be assigned, or the key gets no
// parent.
void TPKeyboardLayer::makeKey(int s) {
    m_keyMade[s] = true;
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.loadbyCache("game_ccb/typing_btn.ccbi", this, &manager, "TPKeyLayer",
                                                    TPKeyLayerBuilderLoader::loader());
    if (auto* key = dynamic_cast<TPKeyLayer*>(root)) {
        eng::assignRetained(m_keys[s], key);
        if (m_holders[s]) m_holders[s]->addChild(key);
        key->setAnimationManager(manager);
        if (usesSlot(3, s)) key->setAnimation(1);
        else key->setVisible(false);
    }
    eng::safeRelease(manager);
}

// Does nothing before the first onEnter(), which is where key creation begins.
void TPKeyboardLayer::ensureKeys() {
    if (!m_built) return;
    for (int s = 0; s < kSlots; ++s)
        if (!m_keyMade[s]) makeKey(s);
}

// Tells whether each slot has been attempted; a slot whose load failed counts as made.
bool TPKeyboardLayer::areKeysMade() const {
    for (bool made : m_keyMade)
        if (!made) return false;
    return true;
}

bool TPKeyboardLayer::makeEffect() {
    // Per slot its pop-up then its clear effect, then the five rainbow effects, then the rainbow.
    const int item = m_effectsMade++;
    // Items 0 to 9 alternate between pop-up and clear effect: item 7 gives slot 3 and, being odd,
    // its clear effect. Items 10 to 14 are the rainbow effects of slots 0 to 4, item 15 the
    // rainbow. The counter has already moved on, so a failed item stays null and is not retried.
    if (item < 2 * kSlots) {
        const int s = item / 2;
        if (item % 2 == 0) {
            if (cScoreFont* popup = cScoreFont::create()) {
                addChild(popup);
                eng::assignRetained(m_points[s], popup);
            }
        } else {
            m_clearEffects[s] = loadHidden(this, "game_ccb/typing_clear_eff.ccbi", m_clearManagers[s]);
        }
    } else if (item < 3 * kSlots) {
        const int s = item - 2 * kSlots;
        eng::Node* effect = loadHidden(this, "game_ccb/typing_eff_rainbow.ccbi", m_rainbowEffectManagers[s]);
        eng::assignRetained(m_rainbowEffects[s], effect);
    } else if (item == 3 * kSlots) {
        eng::Node* rainbow = loadHidden(this, "game_ccb/typing_rainbow.ccbi", m_rainbowManager);
        eng::assignRetained(m_rainbow, rainbow);
    }
    return m_effectsMade < kEffectItems;
}

void TPKeyboardLayer::ensureEffects() {
    if (m_built && m_effectsMade < kEffectItems) cPoolFill::finish(this);
}

void TPKeyboardLayer::onExit() {
    // The delegate is cleared before the reference goes, since the manager may outlive this
    // release and must not call back into the keyboard.
    if (m_manager) m_manager->setDelegate(nullptr);
    eng::safeRelease(m_manager);
    for (int s = 0; s < kSlots; ++s) {
        for (eng::Node* n : {m_clearEffects[s], m_rainbowEffects[s]}) {
            if (!n) continue;
            n->stopAllActions();
            n->unscheduleAllSelectors();
        }
        eng::safeRelease(m_clearManagers[s]);
        eng::safeRelease(m_rainbowEffectManagers[s]);
    }
    if (m_rainbow) {
        m_rainbow->stopAllActions();
        m_rainbow->unscheduleAllSelectors();
    }
    eng::safeRelease(m_rainbowManager);
    eng::Layer::onExit();
    // Also cancels a showKeys(float) still waiting after a clear timeline, which would otherwise
    // ask for a word after the keyboard has left.
    stopAllActions();
    unscheduleAllSelectors();
}

// Texts are dealt left to right onto the used slots, p counting those already placed: four texts
// go to slots 0, 1, 3 and 4. A refused count returns before anything but missing keys has changed,
// so the previous layout stays.
void TPKeyboardLayer::setKeys(const std::vector<std::string>& texts, const std::string& bonus) {
    ensureKeys();
    const int count = static_cast<int>(texts.size());
    if (count < 3 || count > kSlots) {
        eng::log("typing: no keyboard layout for %d keys", count);
        return;
    }
    m_keyCount = count;
    size_t p = 0;
    for (int s = 0; s < kSlots; ++s) {
        TPKeyLayer* key = m_keys[s];
        if (!key) continue;
        // A hidden slot takes the flag of the next used one; only visible keys are looked up.
        key->setBonus(p < texts.size() && texts[p] == bonus);
        if (usesSlot(count, s)) {
            if (m_holders[s]) m_holders[s]->setVisible(true);
            key->setVisible(true);
            key->setKey(texts[p]);
            key->setStatus(TPKeyLayer::kReady);
            ++p;
        } else {
            key->setVisible(false);
        }
    }
}

void TPKeyboardLayer::setAnimation(int n) {
    // The rainbow stands over a key of the current layout, so it goes before that layout moves.
    if (m_rainbow && m_rainbow->isVisible()) hideBonus();
    if (!m_manager) return;
    // With four keys, n = 2 gives "clear_4_button". The words "show" and "clear" in these names
    // are what completedAnimationSequenceNamed() looks for.
    const char* format = n == 1 ? "show_%d_button" : n == 2 ? "clear_%d_button" : "Default_%d_button";
    char name[32];
    std::snprintf(name, sizeof name, format, m_keyCount);
    m_manager->runAnimationsForSequenceNamed(name);
}

void TPKeyboardLayer::setAnimationMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void TPKeyboardLayer::showKeys() {
    setAnimation(1);
    if (g_tpGameMain) g_tpGameMain->PlaySFX(kEffectWordIn, 1);
}

// The scheduled overload goes to the game and plays nothing itself; the one without a parameter
// runs the timeline and sound.
void TPKeyboardLayer::showKeys(float) {
    if (g_tpGameMain) g_tpGameMain->showKeys();
}

void TPKeyboardLayer::clearKeys() {
    // Keys go off before the timeline starts, so taps cannot land on a word that is leaving; the
    // end of the next show turns them on again if the game is playing.
    setEnableKeys(false);
    setAnimation(2);
    if (g_tpGameMain) g_tpGameMain->PlaySFX(kEffectWordOut, 1);
}

void TPKeyboardLayer::setEnableKeys(bool on) {
    // Keys still waiting in the background fill are made first, so that the flag reaches them too.
    ensureKeys();
    for (TPKeyLayer* key : m_keys)
        if (key) key->setEnableKey(on);
}

// Only pressed keys return to ready; hinted and completed ones keep their status.
void TPKeyboardLayer::clearInputingKey() {
    for (TPKeyLayer* key : m_keys)
        if (key && key->getStatus() == TPKeyLayer::kPressed) key->setStatus(TPKeyLayer::kReady);
}

// Moves the same pressed keys on to completed, which also plays their press effect.
void TPKeyboardLayer::completeInputingKey() {
    for (TPKeyLayer* key : m_keys)
        if (key && key->getStatus() == TPKeyLayer::kPressed) key->setStatus(TPKeyLayer::kCompleted);
}

void TPKeyboardLayer::showClearEffect() {
    ensureEffects();
    for (int s = 0; s < kSlots; ++s) {
        // Slots the word does not use have hidden keys and get no effect.
        if (!m_keys[s] || !m_keys[s]->isVisible() || !m_clearEffects[s]) continue;
        if (m_holders[s]) m_clearEffects[s]->setPosition(m_holders[s]->getPosition());
        m_clearEffects[s]->setVisible(true);
        if (m_clearManagers[s]) m_clearManagers[s]->runAnimationsForSequenceNamed("typing_btn_eff");
    }
}

// Compares pointers, not texts; null or a foreign key gives -1, which callers must check before
// indexing.
int TPKeyboardLayer::slotOf(const TPKeyLayer* key) const {
    for (int s = 0; s < kSlots; ++s)
        if (key && m_keys[s] == key) return s;
    return -1;
}

// The slot is not range-checked: callers pass a loop index or a checked slotOf() result. Without a
// holder the point is (0, 100).
eng::Point TPKeyboardLayer::aboveHolder(int slot) const {
    const eng::Point base = m_holders[slot] ? m_holders[slot]->getPosition() : eng::Point();
    return base + eng::Point(0, kAboveHolder);
}

void TPKeyboardLayer::showZunkPoint(int points, int multiplier, bool bonus, TPKeyLayer* key) {
    ensureEffects();
    const int s = slotOf(key);
    if (s < 0 || !m_points[s]) return;
    m_points[s]->Show(points, multiplier, bonus, TPGameMain::kGameType, false);
    if (bonus) {
        // A bonus pop-up belongs to the whole word, so it ignores the key's place: a 960 x 600
        // window gives (480, 200).
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        m_points[s]->setPosition(eng::Point(win.width / 2, win.height / 3));
    } else {
        m_points[s]->setPosition(aboveHolder(s));
    }
}

int TPKeyboardLayer::showZunkPoint(int points, int multiplier) {
    ensureEffects();
    int shown = 0;
    for (int s = 0; s < kSlots; ++s) {
        // Slots without a pop-up are left out of the returned count as well.
        if (!m_holders[s] || !m_holders[s]->isVisible() || !m_points[s]) continue;
        m_points[s]->Show(points, multiplier, false, TPGameMain::kGameType, false);
        m_points[s]->setPosition(aboveHolder(s));
        ++shown;
    }
    return shown;
}

// Visibility matters because a hidden key keeps the text of an earlier word. With equal texts the
// leftmost key is returned.
TPKeyLayer* TPKeyboardLayer::getKeyLayer(const std::string& text) const {
    for (TPKeyLayer* key : m_keys)
        if (key && key->isVisible() && key->getKey() == text) return key;
    return nullptr;
}

// An unknown text gives a null key, which the overload below ignores.
void TPKeyboardLayer::moveBonusItem(const std::string& text) { moveBonusItem(getKeyLayer(text)); }

void TPKeyboardLayer::moveBonusItem(TPKeyLayer* key) {
    const int s = slotOf(key);
    if (s < 0) return;
    key->setBonus(true);
    showBonusItem(aboveHolder(s));
}

void TPKeyboardLayer::showBonusItem(const eng::Point& point) {
    // The rainbow is the last item made, so all the others are finished first.
    ensureEffects();
    if (!m_rainbow) return;
    m_rainbow->setPosition(point);
    m_rainbow->setVisible(true);
    if (m_rainbowManager) m_rainbowManager->runAnimationsForSequenceNamed("rainbow_start");
}

void TPKeyboardLayer::touchBonusItem(TPKeyLayer*) {
    // Disabling comes first, so no other key can be tapped while the bonus takes the word.
    setEnableKeys(false);
    explodeBonusItem(0);
}

void TPKeyboardLayer::explodeBonusItem(float) {
    hideBonus();
    if (g_tpGameMain) g_tpGameMain->bonusWord();
}

// Nodes are only hidden, ready to be shown again for a later bonus.
void TPKeyboardLayer::hideBonus() {
    for (eng::Node* effect : m_rainbowEffects)
        if (effect) effect->setVisible(false);
    if (m_rainbow) m_rainbow->setVisible(false);
}

void TPKeyboardLayer::reset(int count) {
    // A negative count becomes 0 before the cast, which would otherwise ask for a huge vector;
    // setKeys() then refuses it. The blank texts never equal "X", so no key becomes the bonus key.
    setKeys(std::vector<std::string>(static_cast<size_t>(count > 0 ? count : 0)), "X");
    setAnimation(1);
    // setKeys() left these keys on the ready timeline; this replaces it while their status stays
    // ready.
    for (TPKeyLayer* key : m_keys)
        if (key && key->isVisible()) key->setAnimation(1);
}

void TPKeyboardLayer::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "rainbow_touch") == 0) return;
    const bool playing = g_tpGameMain && g_tpGameMain->isPlaying();
    if (std::strstr(name, "show")) {
        if (playing) setEnableKeys(true);
        int bonusSlot = -1;
        // The last match wins on purpose of layout: an unused slot shares the bonus flag of the
        // used slot after it, so with four keys and the third as bonus, slots 2 and 3 are both
        // marked and 3 is taken.
        for (int s = 0; s < kSlots; ++s)
            if (m_holders[s] && m_holders[s]->isVisible() && m_keys[s] && m_keys[s]->isBonus()) bonusSlot = s;
        if (bonusSlot >= 0) showBonusItem(aboveHolder(bonusSlot));
    } else if (std::strstr(name, "clear")) {
        // The cast selects the overload taking a float, the signature the scheduler calls.
        if (playing) scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TPKeyboardLayer::showKeys), kShowDelay);
    }
}

// Fills the holders while the scene loads: slot 0 takes "mKey1", slot 4 "mKey5". True means the
// name was handled, even when a missing node is only reported.
bool TPKeyboardLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    for (int s = 0; s < kSlots; ++s) {
        char name[8];
        std::snprintf(name, sizeof name, "mKey%d", s + 1);
        if (std::strcmp(pMemberVariableName, name) != 0) continue;
        if (!pNode) {
            eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
            return true;
        }
        eng::assignRetained(m_holders[s], pNode);
        return true;
    }
    return false;
}
