#include "host/native/Classes/core/cHostSetup.h"

#include "Classes/layer/cProfileImageStore.h"
#include "Classes/popup/cPopupLayer.h"
#include "host/native/Classes/GameUI/cRoundOfferCover.h"
#include "host/native/Classes/GameUI/cRoundTally.h"
#include "host/native/Classes/core/cHostAims.h"
#include "host/native/Classes/popup/cHostPopups.h"

#include "engine/base/Ref.h"
#include "engine/label/LabelProtocol.h"
#include "engine/notification/NotificationCenter.h"
#include "host/native/engine/platform/AimCover.h"
#include "host/native/engine/platform/jni/HostLog.h"

#include <string>
#include <vector>

namespace {

// The texts a player sees in the popup: its visible labels, in tree order.
std::vector<std::string> visibleTexts(const cPopupLayer& popup) {
    std::vector<std::string> texts;
    std::vector<const eng::Node*> stack{&popup};
    while (!stack.empty()) {
        const eng::Node* node = stack.back();
        stack.pop_back();
        if (!node->isVisible()) continue;
        if (const auto* label = dynamic_cast<const eng::LabelProtocol*>(node))
            if (!label->getString().empty()) texts.push_back(label->getString());
        const std::vector<eng::Node*>& children = node->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return texts;
}

// Every popup under its real tag: the connect layer's overlay is 100, the title's 99994.
void logPopup(const cPopupLayer& popup) {
    if (eng::hostlog::available()) eng::hostlog::popup(popup.getClassName(), popup.getTag(), visibleTexts(popup));
}

// Every picture download, so the host's session can tell how many failed.
void logPicture(const std::string& fileName, int status, bool loaded) {
    eng::hostlog::event("{\"ev\":\"picture\",\"file\":" + eng::hostlog::quote(fileName) + ",\"status\":" +
                        std::to_string(status) + ",\"loaded\":" + (loaded ? "true" : "false") + "}");
}

// A second init of the renderer (a new GL context) restores the GL state and posts this.
class GLRestoreLog : public eng::Ref {
public:
    void onRestore(eng::Ref*) { eng::hostlog::event("{\"ev\":\"glrestore\"}"); }
};

} // namespace

void setUpHost() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::hostlog::installEngineHooks();
    cPopupLayer::setShownObserver(logPopup);
    cProfileImageStore::setReplyObserver(logPicture);
    static GLRestoreLog glRestore;
    eng::NotificationCenter::getInstance()->addObserver(&glRestore, callfuncO_selector(GLRestoreLog::onRestore),
                                                        "event_come_to_foreground", nullptr);
    cRoundTally::install();
    registerHostPopups();
    registerHostAims();
    // A scripted player's aims leave alone the round under an open offer to buy.
    eng::AimCover::set(&roundUnderOffer);
}
