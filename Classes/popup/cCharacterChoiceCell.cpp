#include "Classes/popup/cCharacterChoiceCell.h"

#include "Classes/careSystem/cCareInfoReply.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/popup/cCharacterChoicePurchaseLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

#include <cstdio>

namespace {
const eng::Color3B kWhite(255, 255, 255);

void show(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}
void enable(eng::Control* button, bool on) {
    if (button) button->setEnabled(on);
}
void colour(eng::Node* name, eng::Node* text, const eng::Color3B& nameColour, const eng::Color3B& textColour) {
    name->setColor(nameColour);
    text->setColor(textColour);
}
void playEffect(const char* name) {
    if (!g_Setting.IsEffect()) return;
    eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePath(name).c_str());
}
} // namespace

// --- construction ---

cCharacterChoiceCell* cCharacterChoiceCell::create() {
    auto* c = new cCharacterChoiceCell();
    if (c->init()) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

cCharacterChoiceCellLoader* cCharacterChoiceCellLoader::loader() {
    auto* l = new cCharacterChoiceCellLoader();
    l->autorelease();
    return l;
}

cCharacterChoiceCell::cCharacterChoiceCell() = default;

cCharacterChoiceCell::~cCharacterChoiceCell() {
    ReleaseCharacter();
    eng::safeRelease(mAnimationManager);
    eng::safeRelease(mProgress);
    eng::Ref* members[] = {mName,     mText,    mCharacterNode, mIcon,      mNewLabel,     mEvent,
                           mBuyRoot,  mBtnBuy,  mPriceBg,       mCoin,      mCoinBg,       mCash,
                           mCashBg,   mUseRoot, mBtnUse,        mUseLabel,  mLevelRoot,    mLevelNode,
                           mLevel,    mLevelPercent, mMaxLevel, charactorlevelupBtn, CostumeChangeBtn,
                           mBtnCare,  mMy,      mBrownBg,       mChangePurchaseRoot, mBtnChangeHelpPopup,
                           mMaximumLevel, mMaxLevelText};
    for (eng::Ref* m : members)
        if (m) m->release();
}

bool cCharacterChoiceCell::init() { return eng::Layer::init(); }

void cCharacterChoiceCell::onExit() { eng::Layer::onExit(); }

void cCharacterChoiceCell::setAnimationManager(eng::CCBAnimationManager* manager) {
    if (manager == mAnimationManager) return;
    if (manager) manager->retain();
    eng::safeRelease(mAnimationManager);
    mAnimationManager = manager;
}

bool cCharacterChoiceCell::hasRequiredMembers() {
    const eng::Node* required[] = {mName,    mText,    mCharacterNode, mEvent,    mBuyRoot,   mBtnBuy,
                                   mPriceBg, mCoin,    mCoinBg,        mCash,     mCashBg,    mUseRoot,
                                   mBtnUse,  mUseLabel, mLevelRoot,    mLevelNode, mLevel,    mLevelPercent,
                                   mMaxLevel};
    for (const eng::Node* n : required) {
        if (n) continue;
        if (!mAsserted) eng::ccbAssertMessage("Classes/popup/cCharacterChoiceCell", __FUNCTION__, __LINE__);
        mAsserted = true;
        return false;
    }
    return true;
}

// --- layout ---

void cCharacterChoiceCell::insertProgress() {
    if (mProgress) return;
    eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName(kLevelBarFrame);
    if (!bar) bar = eng::Sprite::create();
    mProgress = eng::ProgressTimer::create(bar);
    if (!mProgress) return;
    mProgress->setType(eng::kProgressTimerTypeBar);
    mProgress->setMidpoint(eng::Point(0, 0));
    mProgress->setBarChangeRate(eng::Point(1, 0));
    mProgress->setPercentage(0);
    mProgress->setName("levelBar");
    if (mLevelNode) mLevelNode->addChild(mProgress);
    mProgress->retain();
}

void cCharacterChoiceCell::onUpdate(uint32_t code) {
    mVoiceReady = true;
    mCode = code;
    if (!hasRequiredMembers()) return;

    const cItemData::sItem* entry = g_itemdata.get(code);
    if (entry) {
        mName->setString(entry->name);
        const bool partnerOwned = entry->partner != 0 && g_Account.getCharacter(entry->partner);
        mText->setString(partnerOwned ? entry->text + "\n" + entry->hiddenText : entry->text);
    }
    if (mNewLabel) mNewLabel->setVisible(entry && entry->isNew);

    for (eng::Node* n : {static_cast<eng::Node*>(mIcon), static_cast<eng::Node*>(mUseLabel),
                         static_cast<eng::Node*>(mPriceBg), mBuyRoot, mUseRoot, mLevelRoot,
                         static_cast<eng::Node*>(mCashBg), static_cast<eng::Node*>(mCoinBg),
                         static_cast<eng::Node*>(mCash), static_cast<eng::Node*>(mCoin), mMaxLevel,
                         static_cast<eng::Node*>(mLevelPercent), mChangePurchaseRoot, charactorlevelupBtn,
                         CostumeChangeBtn, static_cast<eng::Node*>(mBtnCare),
                         static_cast<eng::Node*>(mBtnChangeHelpPopup)})
        show(n, false);
    enable(mBtnBuy, false);
    enable(mBtnUse, false);
    enable(mBtnCare, false);
    enable(mBtnChangeHelpPopup, false);
    if (mMy) {
        mMy->setVisible(false);
        colour(mName, mText, eng::Color3B(125, 71, 29), eng::Color3B(125, 71, 29));
    }
    if (mBrownBg) {
        mBrownBg->setVisible(false);
        colour(mName, mText, eng::Color3B(121, 78, 34), eng::Color3B(125, 78, 34));
    }

    if (const cAccount::sCharacter* owned = g_Account.getCharacter(code)) {
        layOutOwned(owned->level, owned->getPercent(), g_Account.isWearCharacter(code),
                    entry && !entry->costumes.empty());
    } else if (g_itemdata.isRecomand(code)) {
        mEvent->setVisible(false);
    } else if (g_itemdata.isEvent(code)) {
        mEvent->setVisible(true);
    } else {
        layOutForSale(code, entry ? entry->filename : std::string());
    }
    insertCharacter(code);
}

void cCharacterChoiceCell::layOutOwned(uint32_t level, int percent, bool worn, bool hasCostumes) {
    if (worn) {
        mUseLabel->setVisible(true);
        mLevelRoot->setVisible(true);
        show(CostumeChangeBtn, hasCostumes);
        const uint32_t cap = static_cast<uint32_t>(cAccount::sCharacter::getMaxLevel());
        show(charactorlevelupBtn, level > 9 && level < cap);
        mLevelPercent->setString(cLocaleFormat::percent(percent));
        mLevelPercent->setVisible(true);
        if (level >= cap) {
            mMaxLevel->setVisible(true);
            mLevel->setVisible(false);
        } else {
            mLevel->setString(cTextFormat::formatText("%d", level));
            mLevel->setVisible(true);
        }
        if (mMy) {
            mMy->setVisible(true);
            colour(mName, mText, kWhite, kWhite);
        }
        if (mBrownBg) {
            mBrownBg->setVisible(true);
            colour(mName, mText, kWhite, kWhite);
        }
    } else {
        mUseRoot->setVisible(true);
        mBtnUse->setEnabled(true);
    }
    mEvent->setVisible(false);
    if (mProgress) mProgress->setPercentage(static_cast<float>(percent));
    if (mBtnCare && !mCareMode) {
        mBtnCare->setVisible(true);
        mBtnCare->setEnabled(true);
    }
}

void cCharacterChoiceCell::layOutForSale(uint32_t code, const std::string& filename) {
    mEvent->setVisible(false);
    mBuyRoot->setVisible(true);
    mBtnBuy->setEnabled(true);
    int kind = cItemData::kPriceCoin;
    const uint32_t price = g_itemdata.getPrice(code, kind);
    const std::string priceText = cTextFormat::formatText("%u", price);
    if (kind == cItemData::kPriceCoin) {
        mCoin->setVisible(true);
        mPriceBg->setVisible(true);
        mCoinBg->setVisible(true);
        mCoin->setString(priceText);
        return;
    }
    if (!filename.empty()) {
        if (mAnimationManager && mAnimationManager->getSequenceId("Default Timeline") >= 0)
            mAnimationManager->runAnimationsForSequenceNamed("Default Timeline");
        show(mChangePurchaseRoot, true);
        show(mBtnChangeHelpPopup, true);
        enable(mBtnChangeHelpPopup, true);
    }
    mCash->setVisible(true);
    mPriceBg->setVisible(true);
    mCashBg->setVisible(true);
    mCash->setString(priceText);
}

void cCharacterChoiceCell::insertCharacter(uint32_t code) {
    ReleaseCharacter();
    if (!mCharacterNode) return;
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* figure = g_CCBIDataManager.loadbyCache(g_itemdata.getCharacterCCBI(code).c_str(), this, &manager);
    if (!figure) {
        eng::safeRelease(manager);
        return;
    }
    mCharacter.node = figure;
    mCharacter.animationManager = manager;
    mCharacterNode->addChild(figure);
    figure->setScale(kFigureScale);
    figure->setPosition(eng::Point(-108, -240));
    mCharacter.SetAni(cItemData::getCharacterDefaultAni(), false);
}

void cCharacterChoiceCell::ReleaseCharacter() {
    if (mCharacter.node) mCharacter.node->removeFromParentAndCleanup(true);
    eng::safeRelease(mCharacter.animationManager);
    mCharacter = sCCBINode();
}

// --- the voice ---

void cCharacterChoiceCell::playSound() {
    if (!g_Setting.IsEffect() || !mVoiceReady) return;
    char name[24];
    std::snprintf(name, sizeof name, "V_CAT_%u", mCode);
    playEffect(name);
    mVoiceReady = false;
    scheduleOnce(schedule_selector(cCharacterChoiceCell::onPlaySounded), kVoiceRearm);
}

void cCharacterChoiceCell::onPlaySounded(float) { mVoiceReady = true; }

// --- buttons ---

void cCharacterChoiceCell::onCharacterSelect(eng::Ref*, unsigned int) { playSound(); }

void cCharacterChoiceCell::onBuy(eng::Ref*, unsigned int) {
    playSound();
    int kind = cItemData::kPriceCoin;
    const uint32_t price = g_itemdata.getPrice(mCode, kind);
    if (kind == cItemData::kPriceCoin && g_Account.getCoin() < price) {
        cPopupOkCancel::show(mRootLayer, this, callfunc_selector(cCharacterChoiceCell::onCoinShopOk), nullptr, nullptr,
                             VUMPString::Get(66));
        return;
    }
    if (kind == cItemData::kPriceMilk && g_Account.getMilk() < price) {
        cPopupOkCancel::show(mRootLayer, this, callfunc_selector(cCharacterChoiceCell::onMilkShopOk), nullptr, nullptr,
                             VUMPString::Get(34));
        return;
    }
    const std::string name = g_itemdata.getName(mCode);
    cPopupOkCancel::show(mRootLayer, this, callfunc_selector(cCharacterChoiceCell::onBuyOk), nullptr, nullptr,
                         VUMPString::Format(89, name));
}

void cCharacterChoiceCell::onBuyOk() {
    cRequest request("buy");
    request.put("what", "character");
    request.put("howmuch", static_cast<int>(mCode));
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.send(this, callfuncND_selector(cCharacterChoiceCell::onBuyN), true, mRootLayer);
}

void cCharacterChoiceCell::onCoinShopOk() { showShop(cShopLayer::kTabCoin); }

void cCharacterChoiceCell::onMilkShopOk() { showShop(cShopLayer::kTabMilk); }

void cCharacterChoiceCell::showShop(int tab) {
    if (!mRootLayer) return;
    if (cShopLayer* shop = cShopLayer::show(mRootLayer, tab, mRootLayer)) mRootLayer->addChild(shop);
}

void cCharacterChoiceCell::onUse(eng::Ref*, unsigned int) {
    sendSelect(callfuncND_selector(cCharacterChoiceCell::onUseN));
    playSound();
}

void cCharacterChoiceCell::onUseCare() {
    sendSelect(callfuncND_selector(cCharacterChoiceCell::onUseCareN));
    playSound();
}

void cCharacterChoiceCell::sendSelect(eng::SEL_CallFuncND reply) {
    cRequest request("selectchar");
    request.put("itemcode", static_cast<int>(mCode));
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.send(this, reply, true, mRootLayer);
}

void cCharacterChoiceCell::onLevelup(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mChoiceLayer) mChoiceLayer->buyLevelUpPress(mCode);
}

void cCharacterChoiceCell::onCostumeChange(eng::Ref*, unsigned int) {
    if (const cItemData::sItem* entry = g_itemdata.get(mCode))
        g_Setting.ChangeCostume(static_cast<int>(mCode), static_cast<int>(entry->costumes.size()));
    if (mChoiceLayer) mChoiceLayer->reloadData();
    eng::NotificationCenter::getInstance()->postNotification("changecharacter");
    if (mChoiceLayer) mChoiceLayer->ChangeCostumeAni();
    playEffect(kCostumeEffect);
}

void cCharacterChoiceCell::onChangeHelp(eng::Ref*, unsigned int) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (eng::Node* page = cCharacterChoicePurchaseLayer::show(main, this, mCode)) main->addChild(page);
}

void cCharacterChoiceCell::onCare(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mCode != g_Account.getCurrentCharacter(false)) {
        onUseCare();
        return;
    }
    cRequest request("catcare/info");
    request.send(this, callfuncND_selector(cCharacterChoiceCell::onCareN), true, mRootLayer);
}

// --- replies ---

bool cCharacterChoiceCell::replyOk(void* data, Json::Value* detail) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), mRootLayer);
        return false;
    }
    *detail = response.getValue();
    return true;
}

void cCharacterChoiceCell::onBuyN(eng::Node*, void* data) {
    Json::Value detail;
    if (!replyOk(data, &detail)) return;
    g_Account.onCharacterBuy(detail);
    onUpdate(mCode);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    onUse();
}

void cCharacterChoiceCell::onUseN(eng::Node*, void* data) {
    Json::Value detail;
    if (!replyOk(data, &detail)) return;
    g_Account.onSelectCharacter(detail);
    if (mChoiceLayer) mChoiceLayer->reloadData();
    eng::NotificationCenter::getInstance()->postNotification("changecharacter");
}

void cCharacterChoiceCell::onUseCareN(eng::Node*, void* data) {
    Json::Value detail;
    if (!replyOk(data, &detail)) return;
    g_Account.onSelectCharacter(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecharacter");
    // A reply that wore another character would send the wearing request again and again.
    if (mCode != g_Account.getCurrentCharacter(false)) {
        eng::log("[W] cCharacterChoiceCell - selectchar wore %u, not %u", g_Account.getCurrentCharacter(false), mCode);
        return;
    }
    onCare();
}

void cCharacterChoiceCell::onCareN(eng::Node*, void* data) {
    Json::Value detail;
    if (!replyOk(data, &detail)) return;
    cCareInfoReply::enterCare(detail);
}

// --- binding ---

eng::SEL_MenuHandler cCharacterChoiceCell::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cCharacterChoiceCell::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                              const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuy", cCharacterChoiceCell::onBuy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUse", cCharacterChoiceCell::onUse);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharacterSelect", cCharacterChoiceCell::onCharacterSelect);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCare", cCharacterChoiceCell::onCare);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharactorLevelup", cCharacterChoiceCell::onLevelup);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharactorChange", cCharacterChoiceCell::onCostumeChange);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCostumeChange", cCharacterChoiceCell::onCostumeChange);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeHelp", cCharacterChoiceCell::onChangeHelp);
    return nullptr;
}

bool cCharacterChoiceCell::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                     eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mName", eng::LabelTTF*, mName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterNode", eng::Node*, mCharacterNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mIcon", eng::Sprite*, mIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewLabel", eng::Sprite*, mNewLabel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEvent", eng::Sprite*, mEvent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBuyRoot", eng::Node*, mBuyRoot);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBtnBuy", eng::ControlButton*, mBtnBuy);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPriceBg", eng::Scale9Sprite*, mPriceBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoin", eng::LabelBMFont*, mCoin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoinBg", eng::Sprite*, mCoinBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCash", eng::LabelBMFont*, mCash);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCashBg", eng::Sprite*, mCashBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mUseRoot", eng::Node*, mUseRoot);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBtnUse", eng::ControlButton*, mBtnUse);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mUseLabel", eng::Sprite*, mUseLabel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelRoot", eng::Node*, mLevelRoot);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelNode", eng::Node*, mLevelNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevel", eng::LabelBMFont*, mLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelPercent", eng::LabelBMFont*, mLevelPercent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxLevel", eng::Node*, mMaxLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "charactorlevelupBtn", eng::Node*, charactorlevelupBtn);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "CostumeChangeBtn", eng::Node*, CostumeChangeBtn);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBtnCare", eng::ControlButton*, mBtnCare);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMy", eng::Node*, mMy);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBrownBg", eng::Scale9Sprite*, mBrownBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mChangePurchaseRoot", eng::Node*, mChangePurchaseRoot);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBtnChangeHelpPopup", eng::ControlButton*, mBtnChangeHelpPopup);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaximumLevel", eng::LabelTTF*, mMaximumLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxLevelText", eng::LabelTTF*, mMaxLevelText);
    return false;
}
