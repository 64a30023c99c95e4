#include "Classes/core/cKakao.h"

#include "engine/director/Director.h"
#include "jni/VUMPJniFunHelper.h"

bool cKakao::isAlpha() { return VUMPJniFunHelper::CallReturnBool("isAlpha"); }

bool cKakao::getGameServerUrl(std::string& out) {
    out.clear();
    VUMPJniFunHelper::CallReturnString("getGameServerUrl", out);
    if (out.empty()) return false;
    if (out.back() != '/') out += '/';
    return true;
}

void cKakao::exitGame() { eng::Director::getInstance()->end(); }
