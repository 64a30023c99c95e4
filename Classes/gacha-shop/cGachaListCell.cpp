/*
 * Fills one row of the machine list and reacts to a tap on it. init loads the layout and looks up
 * its parts by tag, onUpdate writes a machine's data into those parts, and onSelect acts on the
 * machine whose name onUpdate stored last. Since the table reuses cells, one object shows
 * different machines over time, and the stored name is its only link to g_gacha.
 */
#include "Classes/gacha-shop/cGachaListCell.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/gacha-shop/cGachaParts.h"
#include "Classes/gacha-shop/cGachaShopLayer.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

namespace {
enum { kTextOpenNow = 638, kTextHours = 639, kTextMinutes = 640 };
const uint32_t kHour = 3600;
}

cGachaListCell* cGachaListCell::create() {
    auto* p = new cGachaListCell();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGachaListCell::~cGachaListCell() { eng::safeRelease(m_animationManager); }

bool cGachaListCell::init() {
    if (!eng::Layer::init()) return false;
    m_rootNode = g_CCBIDataManager.loadbyCache(kLayout, this, &m_animationManager);
    // The cell still counts as created, with every part pointer left null; this is why later code
    // checks each part before using it.
    if (!m_rootNode) return true;   // an empty cell; logged by the reader
    addChild(m_rootNode);
    using gachashop::part;
    m_button = part<eng::ControlButton>(m_rootNode, kTagButton);
    m_titleLabel = part<eng::LabelTTF>(m_rootNode, kTagTitle);
    m_descLabel = part<eng::LabelTTF>(m_rootNode, kTagDesc);
    m_machineImage = part<eng::Sprite>(m_rootNode, kTagMachine);
    // The prize tags must stay consecutive: k = 0..2 gives 1001, 1002 and 1003, and 1004 is
    // already the title's tag.
    for (int k = 0; k < 3; ++k) m_prizeImages[k] = part<eng::Sprite>(m_rootNode, kTagPrize1 + k);
    m_timeNode = part<eng::Node>(m_rootNode, kTagTimeNode);
    m_timeLabel = part<eng::LabelTTF>(m_rootNode, kTagTimeLabel);
    if (m_button) {
        // Earlier touch-up handlers are cleared before this one is added, so that a tap is handled
        // by onSelect alone.
        m_button->removeTargetWithActionForControlEvents(nullptr, nullptr, eng::kControlEventTouchUpInside);
        m_button->addTargetWithActionForControlEvents(this, cccontrol_selector(cGachaListCell::onSelect),
                                                      eng::kControlEventTouchUpInside);
    }
    return true;
}

void cGachaListCell::onEnter() {
    eng::Layer::onEnter();
    if (m_animationManager) m_animationManager->runAnimationsForSequenceNamed("Default Timeline");
}

void cGachaListCell::onExit() { eng::Layer::onExit(); }

void cGachaListCell::onUpdate(const cGachaListLayer::sData& row) {
    m_gachaName = row.name;
    setName(row.name);   // a scripted walk finds a machine's cell by the machine's name
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
    if (!info) return;
    if (m_titleLabel) m_titleLabel->setString(info->title);
    if (m_descLabel) m_descLabel->setString(info->desc);
    if (!info->imageSmall.empty())
        gachashop::showFrame(m_machineImage, eng::SpriteFrameCache::getInstance()->spriteFrameByName(info->imageSmall));
    for (int k = 0; k < 3; ++k)
        gachashop::showFrame(m_prizeImages[k], info->getItemImage(static_cast<int>(info->titleIndex[k]), 0));

    // This uses the open flag taken when the list was built, so the row's countdown agrees with
    // its sorted place even if the machine has opened since.
    const bool countdown = info->isAnniversary() && !row.isOpen;
    if (m_timeNode) m_timeNode->setVisible(countdown);
    if (!countdown || !m_timeLabel) return;
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    // This test also protects the unsigned subtraction below, which would wrap to a huge number
    // once nextTime has passed.
    if (now >= info->nextTime) {
        m_timeLabel->setString(VUMPString::Get(kTextOpenNow));
        return;
    }
    const uint32_t seconds = info->nextTime - now;
    // Whole units, rounded down: 7199 seconds reads as 1 hour, while exactly 3600 is not above
    // kHour and reads as 60 minutes.
    m_timeLabel->setString(seconds > kHour ? VUMPString::Format(kTextHours, static_cast<int>(seconds / kHour))
                                           : VUMPString::Format(kTextMinutes, static_cast<int>(seconds / 60)));
}

// Asks the machine for its present state instead of the row's stored flag, so a list left open for
// a while still gives the right answer.
void cGachaListCell::onSelect(eng::Ref*, unsigned int) {
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
    if (!info) return;
    if (!info->isOpen()) {
        gachashop::showClosedBox(*info);
        return;
    }
    g_SoundLobby.playBtn();
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (cGachaShopLayer* intro = cGachaShopLayer::show(main, m_gachaName)) main->addChild(intro);
}
