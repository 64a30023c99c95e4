#include "Classes/careSystem/CARETutorial.h"

CARETutorial* CARETutorial::create() {
    auto* node = new CARETutorial();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void CARETutorial::setStep(int step) {
    if (step < 0 || step > 3) return;
    setVisible(true);
    m_step = step;
}
