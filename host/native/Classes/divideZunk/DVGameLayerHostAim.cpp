// The pieces a scripted player reads the front garbage off, and the bins, named only when the
// host asks for them (eng::HostAim): the round never runs any of this. The pieces that show the
// front garbage are named by the bin it goes to ("dv_front_red"...), unless that side was
// already touched; the pieces thrown into a bin are "dv_thrown"; every other piece, and every
// piece while the fast bonus runs, is "dv_garbage"; the bins are "dv_bin_red", "dv_bin_yellow"
// and "dv_bin_blue".
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/divideZunk/DVButton.h"
#include "Classes/divideZunk/DVCat.h"
#include "Classes/divideZunk/DVGameLayer.h"

#include "host/native/engine/platform/HostAim.h"

#include <initializer_list>
#include <string>

namespace {
// The bins by garbage type.
const char* const kColours[] = {"", "red", "yellow", "blue", "rainbow"};
const char* const kBins[] = {"dv_bin_red", "dv_bin_yellow", "dv_bin_blue"};
} // namespace

bool DVGameLayer::aimForHost() {
    for (int j = 0; j < 3; ++j)
        if (m_bins[j]) m_bins[j]->setName(kBins[j]);
    for (int i = 0; i < kSlots; ++i) {
        for (DVCat* piece : {m_gabege[i], m_gabegeRight[i], m_moveGabege[i], m_moveGabegeRight[i]})
            if (piece) piece->setName("dv_garbage");
        if (m_throwGabege[i]) m_throwGabege[i]->setName("dv_thrown");
    }
    if (m_fastBonus || m_bonusUsing || !m_moveGabege[1]) return true;
    const int type = frontType();
    const int second = frontSecondType();
    DVCat* left = m_moveGabege[m_advanced ? 1 : 0];
    DVCat* right = m_moveGabegeRight[m_advanced ? 1 : 0];
    if (type >= 1 && type <= 4 && !m_leftTouch) left->setName(std::string("dv_front_") + kColours[type]);
    if (second >= 1 && second <= 3 && !m_rightTouch) right->setName(std::string("dv_front_") + kColours[second]);
    return true;
}

void registerDivideHostAim() {
    eng::addRoundAim<DVGameLayer>("DVScene", eng::HostAim::Follows::Touches);   // a touch sorts the front away at once
}
