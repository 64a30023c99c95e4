/*
 * Takes a pet level-up from the question to the account update and keeps no state between the
 * steps, so the caller passes the serial to ask() and again to send(). Level and price are worked
 * out from the pet's exp on each call; send() therefore judges the account as it stands then, not
 * as it stood at the question.
 */
#include "Classes/pet/cPetLevelUpRequest.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetInfoLayer.h"
#include "Classes/popup/cPopupOkCancel.h"

#include "engine/notification/NotificationCenter.h"

namespace {

// For a pet not owned, exp stays untouched. Negative exp counts as 0, because the cast to unsigned
// would turn it into a huge value.
bool expOf(uint32_t serial, unsigned& exp) {
    const cAccount::sPet* pet = g_Account.getPet(serial);
    if (!pet) return false;
    exp = static_cast<unsigned>(pet->exp > 0 ? pet->exp : 0);
    return true;
}

} // namespace

bool cPetLevelUpRequest::ask(uint32_t serial, eng::Ref* target, eng::SEL_CallFunc ok) {
    unsigned exp = 0;
    if (!expOf(serial, exp) || cPetData::getLevel(exp) >= cPetData::getMaxLevel()) return false;
    cPopupOkCancel::show(getCurrentMainLayer(), target, ok, nullptr, nullptr,
                         cPetInfoLayer::levelupQuestion(g_petdata.getLevelupPrice(exp)));
    return true;
}

bool cPetLevelUpRequest::send(uint32_t serial, eng::Node* target, eng::SEL_CallFunc shop, eng::SEL_CallFuncND reply) {
    unsigned exp = 0;
    if (!expOf(serial, exp)) return false;
    // A balance equal to the price is enough. When it is lower, no request goes out, so reply is
    // not called.
    if (g_Account.getCoin() < g_petdata.getLevelupPrice(exp)) {
        cPopupOkCancel::show(getCurrentMainLayer(), target, shop, nullptr, nullptr, VUMPString::Get(66));
        return false;
    }
    cRequest request("pet/levelup");
    request.put("serial", static_cast<int>(serial));
    request.send(target, reply, true, getCurrentMainLayer());
    return true;
}

uint32_t cPetLevelUpRequest::apply(const Json::Value& detail) {
    g_Account.onPet_Levelup(detail);
    g_Account.onCoinBuy(detail);
    // Posted after both account updates, since listeners such as the pet list read the account
    // again.
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    eng::NotificationCenter::getInstance()->postNotification("changepet");
    return acctjson::U(detail, "serial");
}
