#pragma once
// The mission list popup. Its screen comes with the missions; until then load makes none.
#include "Classes/popup/cPopupLayer.h"

class cMissionListPopupLayer : public cPopupLayer {
public:
    static cMissionListPopupLayer* load(eng::Node* /*parent*/) { return nullptr; }
    void setNewCheck(bool on) { m_newCheck = on; }
    bool getNewCheck() const { return m_newCheck; }

private:
    bool m_newCheck = false;

public:
    const char* getClassName() const override { return "cMissionListPopupLayer"; }
};
