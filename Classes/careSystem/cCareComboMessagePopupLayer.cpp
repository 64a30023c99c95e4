#include "Classes/careSystem/cCareComboMessagePopupLayer.h"

#include "Classes/core/VUMPString.h"

cCareComboMessagePopupLayer* cCareComboMessagePopupLayer::show(eng::Node*, const std::string& kind, int amount) {
    return make<cCareComboMessagePopupLayer>("care_combo_popup", messageText(kind, amount));
}

std::string cCareComboMessagePopupLayer::messageText(const std::string& kind, int amount) {
    const std::string inner = VUMPString::Format(kind == "cash" ? 575 : 574, amount);
    return VUMPString::Format(573, inner);
}
