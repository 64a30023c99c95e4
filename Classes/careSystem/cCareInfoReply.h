#pragma once
// What the lobby screens do with a successful "catcare/info": the care record, its server times
// moved onto the device clock (0 stays 0, "not set"), and the care scene entered with the
// loading image.
#include "Classes/careSystem/sCAREDATA.h"

namespace Json {
class Value;
}

class cCareInfoReply {
public:
    static sCAREDATA record(const Json::Value& detail);
    // Builds the scene from the record and hands it to the delayed scene change.
    static void enterCare(const Json::Value& detail);
};
