// The platform's answers as the Java side hands them over: the first byte picks the answer
// (login, local user, friends, or one of the others that carry JSON), its sign bit whether the
// answer reports success, the rest is the JSON text. The facade parses and keeps what it needs;
// nothing may crash or throw, and a failed parse keeps the token and the local user as they were.
#include "fuzz/FuzzSupport.h"

#include "Classes/core/cKakao.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("platform"), true);
    (void)ready;
    if (size == 0) return 0;
    const std::string json(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int type = (data[0] & 0x80) ? 1 : 0;
    switch (data[0] % 6) {
    case 0: g_Kakao.onLogin(type, 200, 0, json); break;
    case 1: g_Kakao.onLocalUser(type, 200, 0, json); break;
    case 2: g_Kakao.onFriends(type, 200, 0, json); break;
    case 3: g_Kakao.onResume(type, 200, 0, json); break;
    case 4: g_Kakao.onMessage(type, 200, 0, json); break;
    default: g_Kakao.onTimeline(type, 200, 0, json); break;
    }
    for (const sFriend* f : g_Kakao.getFriends()) (void)f->userId.size();
    for (const sAppFriend* f : g_Kakao.getAppFriends()) (void)g_Kakao.getNickName(f->userId);
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
