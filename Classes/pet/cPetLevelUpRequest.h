#pragma once
// The pet level-up that the pet info and the own profile both offer: the question (pet text 6
// with the price), the coin check that offers the coin shop instead of a request the server
// would refuse, the "pet/levelup" request, and what a successful reply changes.
//
// Reuse: ask(...) from the button; its OK calls send(...); the reply handler calls apply(...)
// and opens the result popup for the serial it returns.
#include "engine/base/Selectors.h"

#include <cstdint>

namespace Json {
class Value;
}
namespace eng {
class Node;
class Ref;
} // namespace eng

class cPetLevelUpRequest {
public:
    // The question on the current main layer, OK calling target's ok; false (nothing shown)
    // when the pet is not owned or already at the level cap.
    static bool ask(uint32_t serial, eng::Ref* target, eng::SEL_CallFunc ok);
    // The request with the waiting overlay on the current main layer; false and the shortage
    // box (its OK calling target's shop) when the coins are below the price, false alone when
    // the pet is not owned.
    static bool send(uint32_t serial, eng::Node* target, eng::SEL_CallFunc shop, eng::SEL_CallFuncND reply);
    // A successful reply: the pet and the balances, then "changecash" and "changepet". The
    // serial of the pet for the result popup, 0 when the reply names none.
    static uint32_t apply(const Json::Value& detail);
};
