#pragma once
// The pet level-up popup for an owned pet; nullptr when the account has no pet of that serial.
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cPetLevelUpLayer : public cBareNoticeLayer {
public:
    static cPetLevelUpLayer* show(eng::Node* parent, uint32_t serial);
    uint32_t getSerial() const { return m_serial; }

private:
    uint32_t m_serial = 0;
    const char* getClassName() const override { return "cPetLevelUpLayer"; }
};
