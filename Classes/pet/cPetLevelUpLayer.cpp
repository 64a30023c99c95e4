#include "Classes/pet/cPetLevelUpLayer.h"

#include "Classes/data/cAccountJson.h"

#include "Classes/data/cAccount.h"

cPetLevelUpLayer* cPetLevelUpLayer::show(eng::Node*, uint32_t serial) {
    const cAccount::sPet* pet = g_Account.getPet(serial);
    if (!pet) return nullptr;
    cPetLevelUpLayer* p = make<cPetLevelUpLayer>("petlevelup", "Pet level up");
    if (p) p->m_serial = serial;
    return p;
}
