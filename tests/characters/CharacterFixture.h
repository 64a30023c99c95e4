/*
 * Gives the character screen tests one known starting state and the helpers to drive the popup,
 * its cards and the message box. SetUp writes the string table, loads the catalogue, fills the
 * global account and takes over the requests; TearDown releases the requests first and runs the
 * base class last. A test usually calls open() for the popup and card() for a single card, taps,
 * answers the box and then the held request. Boxes and toasts are looked up among the children of
 * m_main, so whatever a test leaves there turns up in the next lookup.
 */
#pragma once
// Set-up of the character screen tests: the popup tests' engine, scene and main layer, the
// repository's catalogue, the texts the screens read, an account that owns characters 1 and 7
// (7 worn), and the game requests held for the test to answer.
#include "tests/popup/PopupFixture.h"
#include "tests/support/HeldRequests.h"

#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cCharacterChoiceCell.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"

#include "engine/base/Json.h"
#include "engine/label/LabelTTF.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace chartest {

// The key is the row in string.csv.
inline const std::map<int, std::string>& texts() {
    static const std::map<int, std::string> t = {
        {34, "Not enough rubies."},
        {66, "Not enough coins."},
        {89, "Buy %s? The character joins you."},
    };
    return t;
}

// The path is fixed at build time through ZUNK_SOURCE_DIR, so the result does not depend on the
// directory the tests run in.
inline Json::Value repoCatalogue() {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/notification.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value root;
    eng::parseJson(text, root);
    return root["client-item-script"];
}

inline std::vector<uint32_t> codes(const std::vector<cCharacterChoiceLayer::sItem>& items) {
    std::vector<uint32_t> out;
    for (const auto& i : items) out.push_back(i.code);
    return out;
}

class CharacterTest : public popuptest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        std::string table;
        // A text's id is its row number, so each of the 100 rows must be present: row 34 holds the
        // rubies message, row 35 the filler "text 35".
        for (int i = 0; i < 100; ++i) {
            auto it = texts().find(i);
            table += "\"" + (it == texts().end() ? "text " + std::to_string(i) : it->second) + "\"\r\n";
        }
        m_dir.write("string_en/string.csv", table);
        VUMPString::ResetForTest();
        std::vector<unsigned char> key(512);
        // A computed key that is the same in each run. The cast keeps the low eight bits: for i =
        // 8, (776 + 11) ^ 1 = 786, which is stored as 18.
        for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 97 + 11) ^ (i >> 3));
        cCustomEncrypt::setKeyTable(key.data(), key.size());
        cRequest::setSessionId("bsid-1");
        g_itemdata.load(repoCatalogue());
        g_Account.clear();
        g_Account.addCharacter(1);
        g_Account.addCharacter(7);
        g_Account.setSelectedCharacter(7);
        // Exactly the price of character 3, while the 10 rubies stay below the 15 that character 5
        // costs; the page tests show both limits.
        g_Account.setCoin(5000);
        g_Account.setMilk(10);
        requests.install();
    }
    void TearDown() override {
        requests.uninstall();
        g_itemdata.clear();
        g_Account.clear();
        cRequest::setSessionId("");
        PopupTest::TearDown();
    }

    static void setLevel(uint32_t code, uint32_t level) {
        if (cAccount::sCharacter* c = g_Account.getCharacter(code)) c->level = level;
    }
    // The popup on the main layer, its opening played.
    cCharacterChoiceLayer* open(bool careMode = false) {
        cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(m_main, careMode);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer.
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    // A card of the popup laid out for the code (whether or not its row is in view).
    static cCharacterChoiceCell* card(cCharacterChoiceLayer* popup, uint32_t code) {
        // The card becomes a child of the popup itself, outside the table, so scrolling does not
        // reuse it. The root layer is set before onUpdate() lays the card out.
        cCharacterChoiceCell* c = popup->createCellNode(code);
        if (!c) return nullptr;
        popup->addChild(c);
        c->setRootLayer(popup->getRootNode());
        c->onUpdate(code);
        return c;
    }
    // Looks at the node's own flag alone: a visible node under a hidden parent counts as shown,
    // and a path that leads nowhere as not shown.
    static bool shown(eng::Node* root, const std::string& name) {
        eng::Node* n = root->findByPath(name);
        return n && n->isVisible();
    }
    static std::string label(eng::Node* root, const std::string& name) {
        auto* l = dynamic_cast<eng::LabelProtocol*>(root->findByPath(name));
        // The marker tells a missing node, or one that is no label, from a label with an empty
        // text.
        return l ? l->getString() : std::string("<none>");
    }
    // The message box on the main layer, or nullptr.
    cPopupOkCancel* box() const {
        // With several boxes on the layer the last child wins.
        cPopupOkCancel* found = nullptr;
        for (eng::Node* child : m_main->getChildren())
            if (auto* b = dynamic_cast<cPopupOkCancel*>(child)) found = b;
        return found;
    }
    bool answerBox(bool ok) {
        // Lets the box finish opening before the tap; the second wait lets it close.
        eng::test::stepSeconds(0.3f);
        cPopupOkCancel* b = box();
        if (!b || !tap(b, ok ? "mOk" : "mCancel")) return false;
        eng::test::stepSeconds(0.3f);
        return true;
    }
    std::vector<int> toastCodes() const {
        std::vector<int> out;
        for (eng::Node* child : m_main->getChildren())
            if (auto* h = dynamic_cast<cHintLayer*>(child)) out.push_back(h->getResponseResult());
        return out;
    }
    static Json::Value parse(const std::string& text) {
        Json::Value v;
        eng::parseJson(text, v);
        return v;
    }

    eng::test::HeldRequests requests;
};

} // namespace chartest
