#pragma once
// The connect layer a patch step reports to, without its screen's reactions: it only notes that
// the step has ended (finished or failed).
#include "Classes/lobby/cConnectLayer.h"

#include <string>

namespace fuzzsupport {

class QuietConnectLayer : public cConnectLayer {
public:
    static QuietConnectLayer* create() {
        auto* l = new QuietConnectLayer();
        l->init();
        return l;   // the caller's reference
    }
    void onUpdateStart(int, int, unsigned) override {}
    void onUpdateFinished(bool) override { done = true; }
    void onUpdateFailed(int, const std::string&) override { done = true; }
    bool done = false;
};

} // namespace fuzzsupport
