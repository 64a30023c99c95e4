#include "Classes/popup/cBoastFlow.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cHintLayer.h"

void cBoastFlow::sendMessage(cKakaoObserver* observer, eng::Node* sender, const std::string& friendId,
                             const std::string& text) {
    g_Kakao.attachObserver(observer);
    g_Kakao.messageCurPopup(friendId, text, VUMPString::Get(393), sender, nullptr);
}

std::string cBoastFlow::errorText(const sKakaoArg& arg) {
    return cKakao::getMsgSendErrorString(arg.kakaoStatus, VUMPString::Get(41));
}

void cBoastFlow::sendBoast(const char* key, const std::string& value, eng::Node* target, SEL_ReplyMethod method,
                           eng::Node* overlayParent) {
    cRequest request("boast");
    request.put(key, value);
    request.send(target, method, true, overlayParent ? overlayParent : target);
}

bool cBoastFlow::boastReplied(void* data, eng::Node* hintParent, Json::Value& detail) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // Not a silent end: the player has been told the brag went out, so a brag the server
        // did not record is worth a word, and a dead session must not go unnoticed.
        cHintLayer::replyFailed(result, response.getError(), hintParent);
        return false;
    }
    detail = response.getValue();
    g_Account.setDailyPoint(detail);
    return true;
}
