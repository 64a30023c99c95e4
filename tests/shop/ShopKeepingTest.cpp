// A store purchase starts only where its record can be kept: the shop's ruby pack confirmed
// over storages in every state the pending list may meet. Where a written record would be kept
// the store is asked; where not, a box says why (full, or not writable) and the store is never
// asked. And every popup of the game that starts a store purchase asks that first.
#include "tests/shop/ShopFixture.h"
#include "tests/support/FullStorage.h"
#include "tests/support/OwnerPermissions.h"

#include "Classes/popup/cPopupOk.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace shoptest;

namespace {

class ShopKeepingTest : public ShopTest {
protected:
    std::vector<std::string> okBoxes() const {
        std::vector<std::string> out;
        for (eng::Node* child : m_main->getChildren())
            if (auto* b = dynamic_cast<cPopupOk*>(child)) out.push_back(b->getText());
        return out;
    }
};

} // namespace

TEST_F(ShopKeepingTest, APurchaseStartsOnlyWhereItsRecordCanBeKept) {
    const std::string root = m_dir.path() + "store/";
    const std::string list = root + cShopPending::kFileName, reserve = root + cShopPending::kReserveName;
    struct Case {
        const char* name;
        cShopPending::Keeping keeping;
        bool modes;                        // needs file modes to hold for this process
        std::function<void()> make;        // the storage's state before the purchase
        std::function<void()> undo;
    };
    std::unique_ptr<eng::test::FullStorage> full;
    const Case cases[] = {
        {"room, and the reserve there", cShopPending::kKeepable, false, [] {}, [] {}},
        {"room, the reserve gone", cShopPending::kKeepable, false, [&] { std::remove(reserve.c_str()); }, [] {}},
        {"room, the reserve's name a folder", cShopPending::kKeepable, false,
         [&] {
             std::remove(reserve.c_str());
             std::filesystem::create_directory(reserve);
         },
         [&] { std::filesystem::remove(reserve); }},
        {"room, the reserve of mode 000", cShopPending::kKeepable, true, [&] { ::chmod(reserve.c_str(), 0); }, [] {}},
        {"the list's name a folder", cShopPending::kNotWritable, false,
         [&] { std::filesystem::create_directory(list); }, [&] { std::filesystem::remove(list); }},
        {"no byte can be written (full)", cShopPending::kNoRoom, false,
         [&] { full = std::make_unique<eng::test::FullStorage>(); }, [&] { full.reset(); }},
        {"a root that takes no change, its reserve of mode 000", cShopPending::kNotWritable, true,
         [&] {
             ::chmod(reserve.c_str(), 0);
             ::chmod(root.c_str(), 0555);
         },
         [&] {
             ::chmod(root.c_str(), 0755);
             ::chmod(reserve.c_str(), 0600);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : std::filesystem::directory_iterator(root)) std::filesystem::remove_all(e.path());
        cShopPending::resetForTest();
        g_Purchase.resetForTest();
        cShopPending::keepReserve();
        ASSERT_TRUE(std::ifstream(reserve).good());
        cShopLayer* shop = open(1);
        eng::test::stepSeconds(0.4f);
        ASSERT_TRUE(tap(shop, "mCash3"));
        {
            eng::test::OwnerPermissions owner;
            if (c.modes && !owner.active()) GTEST_SKIP() << "file modes cannot be made to hold for this process";
            c.make();
            EXPECT_EQ(cShopPending::keeping(), c.keeping);
            ASSERT_TRUE(answer(true));   // the price box's OK: the purchase would start
            c.undo();
        }
        if (c.keeping == cShopPending::kKeepable) {
            EXPECT_EQ(g_Purchase.getSku(), "ruby_50") << "the store is asked";
            EXPECT_TRUE(okBoxes().empty());
        } else {
            EXPECT_EQ(g_Purchase.getSku(), "") << "the store is never asked";
            const char* box = c.keeping == cShopPending::kNoRoom ? "Storage full; nothing was bought."
                                                                 : "The storage cannot be written; nothing was bought.";
            EXPECT_EQ(okBoxes(), std::vector<std::string>({box}));
        }
        EXPECT_TRUE(cShopPending::load().empty());
        cPopupLayer::close(shop);
        for (eng::Node* child : std::vector<eng::Node*>(m_main->getChildren().begin(), m_main->getChildren().end()))
            if (dynamic_cast<cPopupOk*>(child)) child->removeFromParentAndCleanup(true);
        eng::test::stepFrames(2);
    }
}

// Every place in the game that asks the store to buy (g_Purchase.buy) asks first, on the line
// before, whether the purchase's record can be kept.
TEST(ShopSources, EveryStorePurchaseStartsBehindTheRecordCheck) {
    int purchases = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(ZUNK_SOURCE_DIR) + "/Classes")) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::string previous, line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (line.find("g_Purchase.buy(") != std::string::npos) {
                ++purchases;
                EXPECT_NE(previous.find("cShopPending::beginPurchase("), std::string::npos)
                    << e.path().string() << ":" << n << " starts a store purchase without the record check";
            }
            if (line.find_first_not_of(" \t") != std::string::npos) previous = line;
        }
    }
    EXPECT_GE(purchases, 8) << "the shop's two, the ruby sale's and the offers' five";
}
