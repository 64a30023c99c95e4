/*
 * Turns the fever increments into cumulative thresholds and answers, for a running count, its
 * phase and how far the gauge has filled.
 */
#include "Classes/Jumper/JPCash.h"

#include "engine/ccb/CCBProtocols.h"

JPCash gCash;

float ConfigPlayer::GetValue(int index) const {
    if (index < 0 || index >= kValueCount) return 0;
    return static_cast<float>(nValue_[index]) / 100.0f;
}

JPCash::JPCash() {
    Init();
    for (int& t : nMaxFever_) t = 0;
}

void JPCash::Init() {
    nTimeItem_ = nComboItem_ = nShield_ = nStartFever_ = nUpgradeXSpeed_ = 0;
    for (int& m : nFeverMag_) m = 1;
}

void JPCash::SetFeverSteps(const int steps[4]) {
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        // Steps 10, 20, 30, 40 give the thresholds 10, 30, 60, 100.
        sum += steps[i];
        nMaxFever_[i] = sum;
    }
}

int JPCash::GetFeverPhase(int count) const {
    for (int i = 0; i < 3; ++i)
        if (count < nMaxFever_[i]) return i;
    return 3;
}

int JPCash::GetFeverGage(int count) const {
    // A count on a threshold still fills the old gauge, though GetFeverPhase already gives the
    // next phase: with 10 and 30, count 10 is phase 1 but gauge 10.
    if (count <= nMaxFever_[0]) return count;
    if (count <= nMaxFever_[1]) return count - nMaxFever_[0];
    if (count <= nMaxFever_[2]) return count - nMaxFever_[1];
    return nMaxFever_[2];
}

int JPCash::GetMaxFeverCount(int phase) const {
    if (phase > 3) {
        eng::ccbAssertMessage("Classes/Jumper/JPCash", __FUNCTION__, __LINE__);
        return 0;
    }
    if (phase <= 0) return nMaxFever_[0];
    return nMaxFever_[phase] - nMaxFever_[phase - 1];
}
