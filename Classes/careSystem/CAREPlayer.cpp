/*
 * Shows the cat and drives its timelines, with the combo scene, the heart and the clean effect
 * beside it. setData turns the care values into love, size and dirt levels, and animation requests
 * end in the setAnimation overload that takes a name, which also swaps dirty frames and hides or
 * shows the pet. The end of a timeline comes back through completedAnimationSequenceNamed, which
 * goes on to the loop, or to the idle look. While a combo plays, m_comboShowing holds back other
 * animations if the combo system is open.
 */
#include "Classes/careSystem/CAREPlayer.h"

#include "Classes/careSystem/CARELayer.h"
#include "Classes/core/cFrameProbes.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <functional>

namespace {

const int kCostumeIconTag = 1101;

// The code is padded to three digits: 7 with the cat pattern gives "pc_ccb/pc_care_007.ccbi".
std::string catFile(const char* pattern, int code) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, code);
    return name;
}

void giveCostumeIcon(eng::Node* cat) {
    if (!cat) return;
    auto* sprite = dynamic_cast<eng::Sprite*>(cat->findDescendantByTag(kCostumeIconTag));
    if (!sprite) return;
    addOptSpriteFramesWithFile("care_tps/care_item.plist");
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("care_good_icon.png"))
        sprite->setDisplayFrame(frame);
}

} // namespace

CAREPlayer* CAREPlayer::create() {
    auto* player = new CAREPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

CAREPlayer::~CAREPlayer() {
    for (sCCBINode* n : {&m_cat, &m_combo, &m_heart, &m_cleanEffect})
        if (n->animationManager && n->animationManager->getDelegate() == this) n->animationManager->setDelegate(nullptr);
    for (sCCBINode* n : {&m_cat, &m_combo, &m_heart, &m_cleanEffect}) n->ReleaseManager();
}

float CAREPlayer::scaleOf(int sizeLevel) {
    return sizeLevel == 2 ? 1.35f : sizeLevel == 1 ? 1.15f : 1.0f;
}

// The node is not added to the layer here; the caller does that. The dirt list is rebuilt at once,
// because its entries must be sprites of the new cat.
void CAREPlayer::loadCat(int code) {
    m_cat.node = g_CCBIDataManager.load(catFile("pc_ccb/pc_care_%03d.ccbi", code).c_str(), this, &m_cat.animationManager);
    if (!m_cat.node) return;
    giveCostumeIcon(m_cat.node);
    if (m_cat.animationManager) m_cat.animationManager->setDelegate(this);
    setDirtyChangeSprite();
}

void CAREPlayer::loadCombo(int code) {
    m_combo.node = g_CCBIDataManager.load(catFile("pc_ccb/pc_combo_%03d.ccbi", code).c_str(), this, &m_combo.animationManager);
    if (!m_combo.node) return;
    if (m_combo.animationManager) m_combo.animationManager->setDelegate(this);
    addChild(m_combo.node, 0);
    // The combo scene waits hidden until setComboAnimation swaps it with the cat.
    m_combo.node->setVisible(false);
}

void CAREPlayer::onEnter() {
    eng::Layer::onEnter();
    if (m_cat.node) return;   // entered again (the scene came back): the nodes are already there
    m_petHidden = false;
    const int code = static_cast<int>(g_Account.getCurrentCharacter(true));
    loadCat(code);
    if (m_cat.node) addChild(m_cat.node, 0);
    m_heart.node = g_CCBIDataManager.load("care_ccb/care_heart.ccbi", this, &m_heart.animationManager);
    m_heart.SetAni("fx_love++", false);
    // Order 1 puts the heart and the clean effect over the cat and the combo scene, which are both
    // at 0.
    if (m_heart.node) addChild(m_heart.node, 1);
    m_cleanEffect.node = g_CCBIDataManager.load("care_ccb/care_clean.ccbi", this, &m_cleanEffect.animationManager);
    m_cleanEffect.SetAni("clean", false);
    if (m_cleanEffect.node) addChild(m_cleanEffect.node, 1);
    loadCombo(code);
}

void CAREPlayer::onExit() {
    eng::Layer::onExit();
    // The managers hold this cat as their delegate: let go of both sides, or neither is freed.
    for (sCCBINode* n : {&m_cat, &m_combo, &m_heart, &m_cleanEffect}) {
        if (n->animationManager && n->animationManager->getDelegate() == this) n->animationManager->setDelegate(nullptr);
        n->ReleaseManager();
    }
}

void CAREPlayer::setData(const sCAREDATA& data) {
    // The bounds are inclusive: love 29 is level 0, 30 to 79 level 1, and 80 up level 2. Food 85
    // gives size 1 and so scale 1.15; only food above 99 gives 1.35.
    m_loveLevel = data.love <= 29 ? 0 : data.love <= 79 ? 1 : 2;
    m_sizeLevel = data.food <= 79 ? 0 : data.food <= 99 ? 1 : 2;
    m_dirty = data.clean <= 29;
    if (data.love == 100) {
        m_heart.SetVisible(true);
        m_heart.SetAni("fx_love+++", false);
    } else if (data.love < 80) {
        m_heart.SetVisible(false);
    } else {
        m_heart.SetVisible(true);
        m_heart.SetAni("fx_love++", false);
    }
    if (data.clean >= 80) {
        m_cleanEffect.SetVisible(true);
        m_cleanEffect.SetAni("clean", false);
    } else {
        m_cleanEffect.SetVisible(false);
    }
    setScale(scaleOf(m_sizeLevel));
    // Going idle comes last because it picks the timeline by m_loveLevel and repaints the sprites
    // by m_dirty, both set above.
    setAnimation(0);
}

void CAREPlayer::setAnimation(int kind) {
    static const char* const kIdle[3] = {"love+", "love++", "love+++"};
    sANIMATION a;
    switch (kind) {
    case 0: a.start = kIdle[m_loveLevel >= 0 && m_loveLevel <= 2 ? m_loveLevel : 0]; break;
    case 1:
        a.start = "Act_sleep_start";
        a.loop = "Act_sleep_loop";
        a.end = "Act_wake";
        a.isLoop = true;
        break;
    case 2: a.start = "Act_fail"; break;
    case 3: a.start = "touch_body"; break;
    case 4: a.start = "touch_head"; break;
    case 5: a.start = "Act_heart"; break;
    case 6: a.start = "touch_jump"; break;
    case 7: a.start = "touch_left"; break;
    case 8: a.start = "touch_right"; break;
    case 10: a.start = "Act_admission"; break;
    // An unlisted kind, 9 among them, leaves the start name empty: no new timeline starts, but the
    // pending step is still cancelled and m_current replaced.
    default: break;
    }
    setAnimation(a);
}

void CAREPlayer::setAnimation(const sANIMATION& animation) {
    // A loop or idle step may be waiting from the last timeline's end; left scheduled, it would
    // cut off the animation started here.
    unscheduleAllSelectors();
    m_current = animation;
    setAnimation(m_current.start.c_str());
}

void CAREPlayer::setAnimation(const char* name) {
    if (!name || !*name) return;
    if (m_comboShowing && g_Account.getIsOpenComboSystem()) return;
    m_cat.SetAni(name, false);
    updateDirtyChangeSprite();
    const bool big = isBigAction(name);
    // The layer is told only when the state changes, so a run of big actions hides the pet once
    // and the first small one brings it back.
    if (big && !m_petHidden) {
        if (m_careLayer) m_careLayer->setPetVisible(false);
        m_petHidden = true;
    } else if (!big && m_petHidden) {
        if (m_careLayer) m_careLayer->setPetVisible(true);
        m_petHidden = false;
    }
}

void CAREPlayer::completedAnimationSequenceNamed(const char* name) {
    const std::string done = name ? name : "";
    if (m_current.isLoop) {
        // The next step is put on the scheduler, so it starts after this callback has returned.
        // While isLoop is set, the start timeline and each pass of the loop both lead here.
        scheduleOnce(schedule_selector(CAREPlayer::loopAnimation), 0.001f);
        return;
    }
    scheduleOnce(schedule_selector(CAREPlayer::idleAnimation), 0.001f);
    if (m_comboShowing && done.compare(0, 5, "combo") == 0 && g_Account.getIsOpenComboSystem()) {
        // The flag goes down before the idle step scheduled above runs; otherwise setAnimation
        // would drop that step and the cat would not return to idle.
        m_comboShowing = false;
        if (m_careLayer) m_careLayer->showComboSuccessPopup(m_comboIndex);
        m_cat.SetVisible(true);
        m_combo.SetVisible(false);
        if (m_careLayer) {
            m_careLayer->hideComboSuccessEffect();
            m_careLayer->setPetVisible(true);
        }
    }
    if (m_petHidden) {
        if (m_careLayer) m_careLayer->setPetVisible(true);
        m_petHidden = false;
    }
}

void CAREPlayer::loopAnimation(float) {
    // The overload by name leaves m_current alone, so isLoop and the end name survive for the next
    // pass and for loopEnd.
    setAnimation(m_current.loop.c_str());
}

void CAREPlayer::idleAnimation(float) {
    setAnimation(0);
}

// Ends a loop by playing its end timeline, "Act_wake" for sleep. With isLoop cleared, the end of
// that timeline leads to idle. An animation without an end name is left as it is.
void CAREPlayer::loopEnd() {
    if (m_current.end.empty()) return;
    m_current.isLoop = false;
    setAnimation(m_current.end.c_str());
}

void CAREPlayer::setComboAnimation(int comboIndex, int rewardKind) {
    m_comboShowing = true;
    m_comboIndex = comboIndex;
    char name[32];
    // Reward kind 1 takes the ruby timelines and any other kind the coin ones; the remainder plus
    // one picks variant 1 or 2, so an odd random number with kind 1 gives "combo_ruby2".
    std::snprintf(name, sizeof name, "combo_%s%d", rewardKind == 1 ? "ruby" : "coin",
                  static_cast<int>(eng::Random::lrand48() % 2) + 1);
    m_cat.SetVisible(false);
    m_combo.SetVisible(true);
    m_combo.SetAni(name, false);
    if (m_careLayer) {
        m_careLayer->showComboSuccessEffect(rewardKind);
        m_careLayer->setPetVisible(false);
    }
}

bool CAREPlayer::isBigAction(const std::string& name) {
    static const char* const kBig[] = {"Act_sleep_start2", "Act_sleep_start3", "Act_sleep_start5", "Act_sleep_loop2",
                                       "Act_sleep_loop3",  "Act_sleep_loop5",  "Act_bathe",        "Act_bathe2",
                                       "Act_play3",        "combo_coin1",      "combo_coin2",      "combo_coin3",
                                       "combo_ruby1",      "combo_ruby2",      "combo_ruby3",      "combo_exp1",
                                       "combo_exp2",       "combo_exp3"};
    if (name.compare(0, 3, "lov") == 0) return false;
    // Must be tested before the table, where the prefix "Act_bathe" would match it. Plain
    // "Act_sleep_start" is shorter than its table entries and so does not count as big.
    if (name == "Act_bathe3") return false;
    for (const char* prefix : kBig)
        if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
    return false;
}

// Puts "_dirt" after the first six characters: "pc_001_body.png" becomes "pc_001_dirt_body.png". A
// shorter name comes back unchanged.
std::string CAREPlayer::getDirtySpriteName(const std::string& name) {
    if (name.size() < 6) return name;
    return name.substr(0, 6) + "_dirt" + name.substr(6);
}

void CAREPlayer::insertDirtyChangeSprite(eng::Node* node) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    if (!sprite) return;
    const std::string name = sprite->getDisplayFrameName();
    // Entries are keyed by the clean name, so a sprite already showing a dirty frame is not taken.
    if (name.compare(0, 3, "pc_") != 0 || name.find("_dirt") != std::string::npos || name.size() <= 6) return;
    if (!cFrameProbes::find(getDirtySpriteName(name), cFrameProbes::kCareDirt)) return;
    m_dirtSprites.emplace(name, sprite);
}

// Walks all descendants of the cat node, but not the node itself.
void CAREPlayer::setDirtyChangeSprite() {
    m_dirtSprites.clear();
    if (!m_cat.node) return;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        for (eng::Node* child : node->getChildren()) {
            insertDirtyChangeSprite(child);
            walk(child);
        }
    };
    walk(m_cat.node);
}

void CAREPlayer::updateDirtyChangeSprite() {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (auto& entry : m_dirtSprites) {
        const std::string name = m_dirty ? getDirtySpriteName(entry.first) : entry.first;
        // Runs for the clean state too, which puts the original frames back after a wash. A sprite
        // whose frame is not in the cache keeps what it shows.
        if (eng::SpriteFrame* frame = cache->getSpriteFrameByName(name)) entry.second->setDisplayFrame(frame);
    }
}

void CAREPlayer::dropNode(sCCBINode& node) {
    if (!node.node) return;
    node.node->stopAllActions();
    node.node->removeFromParentAndCleanup(true);
    if (node.animationManager && node.animationManager->getDelegate() == this) node.animationManager->setDelegate(nullptr);
    node.ReleaseManager();
    // A null node marks the slot as empty, so a second drop does nothing.
    node.node = nullptr;
}

void CAREPlayer::changeCharacter(int characterCode) {
    const int code = g_itemdata.getCostumeCode(static_cast<uint32_t>(characterCode));
    // The list points at sprites of the old cat, so it is emptied before that node goes.
    m_dirtSprites.clear();
    dropNode(m_cat);
    loadCat(code);
    if (m_cat.node) {
        setAnimation(0);
        addChild(m_cat.node, 0);
    }
    // The combo scene is replaced only if one was loaded, and the new one starts hidden. The heart
    // and the clean effect do not depend on the character and stay.
    if (m_combo.node) {
        dropNode(m_combo);
        loadCombo(code);
    }
}
