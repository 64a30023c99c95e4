#include "Classes/pet/cPetData.h"

#include "Classes/cGameDataFile.h"
#include "Classes/data/cConfig.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/Clock.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include "engine/base/Json.h"

using namespace acctjson;

cPetData::cPetData() {
    cSetting::setPetTutorialCount([] { return g_petdata.GetTutorialPopupShowCount(); },
                                  [](int count) { g_petdata.SetTutorialPopupShowCount(count); });
}

const cPetData::sPetInfo* cPetData::getPetInfo(int itemCode) const {
    auto it = m_catalogue.find(itemCode);
    return it == m_catalogue.end() ? nullptr : &it->second;
}

const char* cPetData::getPetName(int itemCode) const {
    const sPetInfo* info = getPetInfo(itemCode);
    return info ? info->name.c_str() : nullptr;
}

int cPetData::getLevelFromExp(int exp) { return exp > 0 ? exp / 100 + 1 : 1; }

uint32_t cPetData::getRemainChargeTime(uint32_t serial) {
    cAccount::sPet* pet = g_Account.getPet(serial);
    if (!pet) return 0;
    const sPetInfo* info = getPetInfo(pet->itemCode);
    if (!info || info->coinCapacity.empty() || pet->lastCoinCharge == 0) return 0;
    const size_t level = static_cast<size_t>(getLevelFromExp(pet->exp));
    const uint32_t capacity = info->coinCapacity[std::min(level, info->coinCapacity.size()) - 1];
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    if (now > pet->lastCoinCharge) {
        const uint64_t charged = static_cast<uint64_t>(pet->coinCharged) + (now - pet->lastCoinCharge);
        pet->coinCharged = static_cast<uint32_t>(std::min<uint64_t>(charged, capacity));
        pet->lastCoinCharge = now;
    }
    return pet->coinCharged >= capacity ? 0 : capacity - pet->coinCharged;
}

void cPetData::setHidePetList(const Json::Value& reply) {
    const Json::Value* list = array(reply, "pet-list");
    if (!list) return;
    m_hidden.clear();
    for (const Json::Value& v : *list) {
        int code;
        if (toI(v, code)) m_hidden.push_back(code);
    }
    updateRareRemain();
}

void cPetData::updateRareRemain() {
    m_rareRemain = false;
    for (const auto& row : m_catalogue) {
        if (row.second.rare && std::find(m_hidden.begin(), m_hidden.end(), row.first) == m_hidden.end()) {
            m_rareRemain = true;
            return;
        }
    }
}

void cPetData::init() {
    if (!IsService()) return;
    m_catalogue.clear();
    std::string name;
    cConfig::getFilenameFromGamedata("s_petscript.json", name);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size));
    if (!data) return;
    Json::Value root;
    const char* text = reinterpret_cast<const char*>(data.get());
    if (!eng::parseJsonLogged(text, size, root, "s_petscript.json") || !root.isObject()) return;
    const Json::Value& pets = root["Pet"];
    if (!pets.isArray()) return;
    for (const Json::Value& row : pets) {
        if (!row.isObject() || !row["PetIndex"].isInt()) continue;
        sPetInfo info;
        if (row["Name"].isString()) info.name = row["Name"].asString();
        m_catalogue.emplace(row["PetIndex"].asInt(), info);
    }
}
