#pragma once
// The parameters a held game request carried: its "ep=" form body unescaped and deciphered, then
// parsed. Null when the body is not that form or does not decipher.
#include "Classes/core/cCustomEncrypt.h"
#include "engine/base/Json.h"
#include "engine/network/HttpClient.h"

#include <string>

namespace eng {
namespace test {

inline Json::Value requestParams(const eng::HttpRequest* request) {
    if (!request) return Json::Value();
    std::string form(request->getRequestData().begin(), request->getRequestData().end());
    if (form.compare(0, 3, "ep=") != 0) return Json::Value();
    std::string cipher;
    for (size_t i = 3; i < form.size(); ++i) {
        if (form[i] == '%' && i + 2 < form.size()) {
            cipher += static_cast<char>(std::stoi(form.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            cipher += form[i];
        }
    }
    int length = 0;
    bool allocated = false;
    char* plain = cCustomEncrypt::decrypt(cipher.data(), static_cast<int>(cipher.size()), &length, &allocated);
    if (!plain) return Json::Value();
    std::string text(plain, length);
    if (allocated) delete[] plain;
    Json::Value v;
    eng::parseJson(text, v);
    return v;
}

} // namespace test
} // namespace eng
