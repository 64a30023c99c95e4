/*
 * Shows up to three answer keys at fixed positions and runs the cycle that swaps them between
 * questions. The CCB file assigns the placeholders, then the first onEnter builds a key, two score
 * popups and a clear effect for each position. After an answer the round calls clearKeys; the end
 * of that timeline schedules showKeys, which asks the round for the next texts. setKeys has to run
 * before setAnimation, as the number of keys is part of the timeline's name.
 */
#include "Classes/Math/MTKeyboardLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/Math/MTGameMain.h"
#include "Classes/Math/MTKeyLayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/director/Director.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kEffectWordIn = 17;
constexpr int kEffectWordOut = 18;
constexpr int kMathGameType = 16;
constexpr int kEasyKeyEffect = 29;
} // namespace

MTKeyboardLayerBuilderLoader* MTKeyboardLayerBuilderLoader::loader() {
    auto* l = new MTKeyboardLayerBuilderLoader();
    l->autorelease();
    return l;
}

MTKeyboardLayer* MTKeyboardLayer::create() { return kpCreate<MTKeyboardLayer>(); }

MTKeyboardLayer* MTKeyboardLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.loadbyCache("game_ccb/math_key.ccbi", owner, &manager, "TPKeyboardLayer",
                                                    MTKeyboardLayerBuilderLoader::loader());
    auto* keyboard = dynamic_cast<MTKeyboardLayer*>(root);
    if (keyboard) {
        keyboard->setAnimationMgr(manager);
        // The manager reports finished timelines to the keyboard, which drives the key swap in
        // completedAnimationSequenceNamed.
        if (manager) manager->setDelegate(keyboard);
    }
    // setAnimationMgr has retained the manager for the keyboard, so the load's own reference is
    // given back, also when the cast failed.
    eng::safeRelease(manager);
    return keyboard;
}

bool MTKeyboardLayer::usesPosition(int count, int position) {
    // One key sits in the middle, two at the outer positions and three everywhere; with two keys,
    // position 1 is unused. The range check below keeps other counts and positions out of the
    // table.
    static const bool layout[3][kPositions] = {{false, true, false}, {true, false, true}, {true, true, true}};
    if (count < 1 || count > 3 || !inRange(position)) return false;
    return layout[count - 1][position];
}

MTKeyboardLayer::~MTKeyboardLayer() {
    for (int p = 0; p < kPositions; ++p) {
        eng::safeRelease(m_keys[p]);
        eng::safeRelease(m_placeholders[p]);
        eng::safeRelease(m_points[p]);
        eng::safeRelease(m_signBonus[p]);
        eng::safeRelease(m_clearManagers[p]);
    }
    eng::safeRelease(m_manager);
}

bool MTKeyboardLayer::init() { return eng::Layer::init(); }

void MTKeyboardLayer::onEnter() {
    // Keys survive onExit, so a second entry does not build them again.
    if (!m_keys[0] && !m_keys[1] && !m_keys[2]) {
        MTKeyLayerBuilderLoader* keyLoader = MTKeyLayerBuilderLoader::loader();
        for (int p = 0; p < kPositions; ++p) {
            eng::CCBAnimationManager* manager = nullptr;
            eng::Node* root = g_CCBIDataManager.loadbyCache("game_ccb/math_result.ccbi", this, &manager, "MTKeyLayer",
                                                            keyLoader);
            auto* key = dynamic_cast<MTKeyLayer*>(root);
            if (key) {
                eng::assignRetained(m_keys[p], key);
                // The placeholders come from onAssignCCBMemberVariable, so the CCB file has to be
                // read before the layer is entered.
                if (m_placeholders[p]) m_placeholders[p]->addChild(key);
                key->setAnimationManager(manager);
                if (usesPosition(2, p)) key->setAnimation(1);
                else key->setVisible(false);
            }
            eng::safeRelease(manager);
            for (cScoreFont** slot : {&m_points[p], &m_signBonus[p]}) {
                cScoreFont* popup = cScoreFont::create();
                if (!popup) continue;
                addChild(popup);
                eng::assignRetained(*slot, popup);
            }
            eng::CCBAnimationManager* clearManager = nullptr;
            m_clearEffects[p] = g_CCBIDataManager.loadbyCache("game_ccb/typing_clear_eff.ccbi", this, &clearManager);
            eng::safeRelease(m_clearManagers[p]);
            // Keeps the reference handed out by the load, after dropping any earlier one.
            m_clearManagers[p] = clearManager;
            if (m_clearEffects[p]) {
                addChild(m_clearEffects[p]);
                m_clearEffects[p]->setVisible(false);
            }
        }
    }
    eng::Layer::onEnter();
    const size_t count = g_Account.getItemEffect(kEasyKeyEffect) != 0 ? 1 : 2;
    // Empty texts only set the layout and the key count until StartGame fills in the answers. With
    // the easy key item the count is 1, and setAnimation(1) plays "show_1_button".
    setKeys(std::vector<std::string>(count));
    setAnimation(1);
}

void MTKeyboardLayer::onExit() {
    // Cleared before the release, because a manager still held elsewhere would keep calling this
    // keyboard.
    if (m_manager) m_manager->setDelegate(nullptr);
    eng::safeRelease(m_manager);
    for (int p = 0; p < kPositions; ++p) {
        if (m_clearEffects[p]) {
            m_clearEffects[p]->stopAllActions();
            m_clearEffects[p]->unscheduleAllSelectors();
        }
        eng::safeRelease(m_clearManagers[p]);
    }
    eng::Layer::onExit();
    stopAllActions();
    unscheduleAllSelectors();
}

// Fills the used positions from left to right. Two texts "7" and "9" go to positions 0 and 2, and
// position 1 is hidden. An empty list, or one with more than three texts, hides all keys, as
// usesPosition rejects the count.
void MTKeyboardLayer::setKeys(const std::vector<std::string>& texts) {
    m_keyCount = static_cast<int>(texts.size());
    size_t next = 0;
    for (int p = 0; p < kPositions; ++p) {
        MTKeyLayer* key = m_keys[p];
        if (!key) continue;
        if (usesPosition(m_keyCount, p) && next < texts.size()) {
            key->setVisible(true);
            key->setKey(texts[next++]);
            key->setStatus(MTKeyLayer::kNormal);
        } else {
            key->setVisible(false);
        }
    }
}

void MTKeyboardLayer::setAnimation(int n) {
    if (!m_manager) return;
    // With three keys, 1 gives "show_3_button", 2 gives "clear_3_button" and other values
    // "default_3_button". The longest name with any int still fits the 32 bytes.
    const char* format = n == 1 ? "show_%d_button" : n == 2 ? "clear_%d_button" : "default_%d_button";
    char name[32];
    std::snprintf(name, sizeof name, format, m_keyCount);
    m_manager->runAnimationsForSequenceNamed(name);
}

void MTKeyboardLayer::setAnimationMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void MTKeyboardLayer::setEnableKeys(bool on) {
    for (MTKeyLayer* key : m_keys)
        if (key) key->setEnableKey(on);
}

void MTKeyboardLayer::clearKeys() {
    // Disabled first, so that no second tap answers while the clear timeline runs.
    setEnableKeys(false);
    setAnimation(2);
    if (g_mtGameMain) g_mtGameMain->PlaySFX(kEffectWordOut, 1);
}

void MTKeyboardLayer::showKeys() {
    setAnimation(1);
    if (g_mtGameMain) g_mtGameMain->PlaySFX(kEffectWordIn, 1);
}

void MTKeyboardLayer::showKeys(float) {
    // The scheduler's overload goes through the round, which sets the next question's texts and
    // then calls showKeys() above.
    if (g_mtGameMain) g_mtGameMain->showKeys();
}

// The names carry the key count, so only the word is matched. A finished clear leads to the next
// keys after kShowDelay. Outside play neither branch acts, which leaves the keys cleared at time
// up.
void MTKeyboardLayer::completedAnimationSequenceNamed(const char* name) {
    const bool playing = g_mtGameMain && g_mtGameMain->isPlaying();
    if (std::strstr(name, "show")) {
        if (playing) setEnableKeys(true);
    } else if (std::strstr(name, "clear")) {
        if (playing) scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&MTKeyboardLayer::showKeys), kShowDelay);
    }
}

void MTKeyboardLayer::onHint(int answer) {
    for (MTKeyLayer* key : m_keys) {
        // Hidden keys keep their old text, so visibility is checked as well. The comparison is by
        // number, while getKeyLayer compares the exact text.
        if (key && key->isVisible() && key->getNum() == answer) {
            key->setStatus(MTKeyLayer::kHint);
            return;
        }
    }
}

MTKeyLayer* MTKeyboardLayer::getKeyLayer(const std::string& text) const {
    for (MTKeyLayer* key : m_keys)
        if (key && key->isVisible() && key->getKey() == text) return key;
    return nullptr;
}

void MTKeyboardLayer::showClearEffect() {
    for (int p = 0; p < kPositions; ++p) {
        if (!m_keys[p] || !m_keys[p]->isVisible() || !m_clearEffects[p]) continue;
        // The effect is a child of the keyboard, not of the placeholder, so it has to be moved
        // there. It plays on every visible key, not just the answered one.
        if (m_placeholders[p]) m_clearEffects[p]->setPosition(m_placeholders[p]->getPosition());
        m_clearEffects[p]->setVisible(true);
        if (m_clearManagers[p]) m_clearManagers[p]->runAnimationsForSequenceNamed("typing_btn_eff");
    }
}

// Gives -1 for null or for a key that is not one of the three; showZunkPoint then shows nothing.
int MTKeyboardLayer::positionOf(const MTKeyLayer* key) const {
    for (int p = 0; p < kPositions; ++p)
        if (key && m_keys[p] == key) return p;
    return -1;
}

void MTKeyboardLayer::showZunkPoint(int points, int multiplier, bool zunkBonus, MTKeyLayer* key, bool signBonus) {
    const int p = positionOf(key);
    if (p < 0) return;
    // For a placeholder at (100, 50) the base is (100, 150), the points popup stands at (230, 420)
    // and the sign bonus 100 below it at (230, 320). Only the answer that used the bonus steps
    // shows its points at the window's centre line, at normal scale.
    const eng::Point base = (m_placeholders[p] ? m_placeholders[p]->getPosition() : eng::Point()) + eng::Point(0, 100);
    if (cScoreFont* popup = m_points[p]) {
        popup->Show(points, multiplier, zunkBonus, kMathGameType, false);
        if (zunkBonus) {
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            popup->setPosition(eng::Point(win.width / 2, win.height / 3));
            popup->setScale(1.0f);
        } else {
            popup->setPosition(base + eng::Point(130, 270));
            popup->setScale(1.5f);
        }
    }
    if (signBonus && m_signBonus[p]) {
        const int amount = g_mtGameMain ? g_mtGameMain->getSignBonus() : 0;
        m_signBonus[p]->Show(amount, 1, false, kMathGameType, true);
        m_signBonus[p]->setPosition(base + eng::Point(130, 170));
        m_signBonus[p]->setScale(1.5f);
    }
}

void MTKeyboardLayer::resetTimeExtend(int n) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    setKeys(std::vector<std::string>(static_cast<size_t>(n > 0 ? n : 0)));
    setAnimation(2);
}

bool MTKeyboardLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    for (int p = 0; p < kPositions; ++p) {
        char name[8];
        // Names "mKey1" to "mKey3" map to positions 0 to 2. The nodes are retained, since the keys
        // hang on them and the effects and popups read their positions later. A matching name
        // counts as handled even when its node is null; other names return false.
        std::snprintf(name, sizeof name, "mKey%d", p + 1);
        if (std::strcmp(pMemberVariableName, name) != 0) continue;
        if (!pNode) {
            eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
            return true;
        }
        eng::assignRetained(m_placeholders[p], pNode);
        return true;
    }
    return false;
}
