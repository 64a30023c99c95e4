#pragma once
// The inbox popup. It comes with the messages; until then none is made.
#include "Classes/popup/cPopupLayer.h"
#include <json/json.h>

class cMessageLayer : public cPopupLayer {
public:
    static cMessageLayer* show(eng::Node* /*parent*/, const Json::Value& /*payload*/) { return nullptr; }
    void SetMainmenuLayer(eng::Node* layer) { m_mainmenu = layer; }

private:
    eng::Node* m_mainmenu = nullptr;   // not retained

public:
    const char* getClassName() const override { return "cMessageLayer"; }
};
