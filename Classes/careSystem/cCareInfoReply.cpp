/*
 * Turns the detail of a care reply into an sCAREDATA and opens the care scene with it; the bonus
 * time and value come from g_Account, not from the reply.
 */
#include "Classes/careSystem/cCareInfoReply.h"

#include "Classes/careSystem/CAREScene.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"

#include "engine/director/Director.h"

#include <cstdio>

sCAREDATA cCareInfoReply::record(const Json::Value& detail) {
    const int64_t offset = acctjson::offset(detail);
    sCAREDATA record;
    g_Account.getCareBonus(record.bonusTime, record.bonusValue);
    record.love = acctjson::U(detail, "love");
    record.food = acctjson::U(detail, "food");
    record.clean = acctjson::U(detail, "clean");
    const uint32_t last = acctjson::U(detail, "lastact");
    // A 0 skips the shift, since moving it by the offset would make "none" look like a real time.
    record.lastActTime = last != 0 ? acctjson::shift(last, offset) : 0;
    for (int i = 0; i < 5; ++i) {
        char key[16];
        // Keys count from 1 and slots from 0: "nextact1" fills slot 0, "nextact5" slot 4.
        std::snprintf(key, sizeof key, "nextact%d", i + 1);
        const uint32_t t = acctjson::U(detail, key);
        record.nextActTime[i] = t != 0 ? acctjson::shift(t, offset) : 0;
    }
    return record;
}

void cCareInfoReply::enterCare(const Json::Value& detail) {
    // Without a scene, neither the scene change nor the loading image is started.
    if (CAREScene* scene = CAREScene::create(record(detail))) {
        eng::Director::getInstance()->replaceSceneAfterFrames(scene, 6);
        cAsynLoad::sharedAsynLoad()->showLoadingImage();
    }
}
