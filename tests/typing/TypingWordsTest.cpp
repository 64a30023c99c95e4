// The typing game's word list: loading once, the rotation of words of one length (also across
// rounds), the front word for a missing length, downloaded words the keyboard cannot lay out,
// and the word record's lookups.
#include "tests/typing/TypingFixture.h"

#include "engine/platform/Log.h"

#include <json/json.h>

#include <algorithm>

using namespace typingtest;

namespace {

// Checks the word list held by the global gameWordDataMgr_ and the records in it. Tests put a
// small table in the archive with useWords() or hand text to loadFromData(), then compare
// snapshots taken by order() to see whether a call moved anything. The list outlives a round and
// stays until destroy(), which useWords() and the fixture's tear-down call. Record lookups need
// neither archive nor scene, so they work on a record that wordOf() builds from JSON.
std::vector<std::string> order() {
    std::vector<std::string> words;
    for (TPGameWordData* w : gameWordDataMgr_.getList()) words.push_back(w->getWord());
    return words;
}

TPGameWordData wordOf(const std::vector<std::string>& chars) {
    Json::Value v;
    // Each character becomes one array element, as in the table file. An empty list would leave
    // the \"word\" member out altogether.
    for (const std::string& c : chars) v["word"].append(c);
    TPGameWordData w;
    w.set(v);
    return w;
}

} // namespace

TEST_F(TypingTest, TheListIsReadOnceAndWordsOfALengthComeRoundInTheirShuffledOrder) {
    // Replaces the full table installed by SetUp() and drops the list, so the load below starts
    // from nothing.
    useWords(wordTable({"cat", "dog", "fish", "bird"}));
    gameWordDataMgr_.load();
    const std::vector<std::string> first = order();
    ASSERT_EQ(first.size(), 4u);
    gameWordDataMgr_.load();
    EXPECT_EQ(order(), first) << "a second load changes nothing, not even the order";

    // Two three-letter words: the first, the second, then the first again.
    std::vector<std::string> threes;
    for (const std::string& w : first)
        if (w.size() == 3) threes.push_back(w);
    std::vector<std::string> served;
    // Three requests for two words show the wrap: the third gives the first word again.
    for (int i = 0; i < 3; ++i) served.push_back(gameWordDataMgr_.getRandomData(3)->getWord());
    EXPECT_EQ(served, (std::vector<std::string>{threes[0], threes[1], threes[0]}));

    // No five-letter word: the front word, unmoved.
    const std::vector<std::string> before = order();
    // The order is read again before this call, since the requests above may have changed it.
    EXPECT_EQ(gameWordDataMgr_.getRandomData(5)->getWord(), before.front());
    EXPECT_EQ(order(), before);
}

TEST_F(TypingTest, TheRotationGoesOnInTheNextRound) {
    useWords(wordTable({"cat", "dog", "sun", "fish"}));
    ASSERT_TRUE(startPlay());
    const std::string firstWord = word();
    ASSERT_EQ(firstWord.size(), 3u);
    // An empty scene ends the first round. useWords() is not called in between, because it would
    // drop the list and the rotation with it.
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::test::stepFrames(2, kDt);
    ASSERT_TRUE(startPlay());
    // With three three-letter words in the list, the next one in turn must differ from the first.
    EXPECT_NE(word(), firstWord) << "the next round starts with the next three-letter word";
    EXPECT_EQ(gameWordDataMgr_.getList().size(), 4u) << "the list was not read again";
}

TEST_F(TypingTest, WordsTheKeyboardCannotLayOutAreLeftOutWithALogLine) {
    const std::string table = R"({"pattern": [
        {"idx": 1, "word": []},
        {"idx": 2},
        {"idx": 3, "word": ["a", "b", "c", "d", "e", "f"]},
        {"idx": 4, "word": ["a", 7, "c"]},
        {"idx": 5, "word": ["a", "", "c"]},
        {"idx": 6, "word": "abc"},
        "abc",
        {"idx": 7, "word": ["o", "w", "l"]}]})";
    eng::ScopedLogCapture log;
    // The result is the number of words kept, here one of eight entries. A number, an empty text
    // or a missing array rejects its whole entry, not just the character.
    ASSERT_EQ(gameWordDataMgr_.loadFromData(table.data(), table.size()), 1u);
    EXPECT_EQ(gameWordDataMgr_.getList()[0]->getWord(), "owl");
    // The file index is the entry's own \"idx\" member, not its position: this is the eighth entry
    // and the first in the list.
    EXPECT_EQ(gameWordDataMgr_.getList()[0]->getFileIndex(), 7);
    EXPECT_TRUE(log.contains("more than five characters"));
    EXPECT_TRUE(log.contains("no characters"));
    EXPECT_TRUE(log.contains("a character that is not a text"));

    gameWordDataMgr_.destroy();
    for (const std::string bad : {"", "not json", "[1, 2]", "{\"pattern\": {}}"}) {
        EXPECT_EQ(gameWordDataMgr_.loadFromData(bad.data(), bad.size()), 0u) << bad;
        EXPECT_TRUE(gameWordDataMgr_.getList().empty()) << bad;
        // An empty list gives null, unlike a missing length, which gives the front word. Callers
        // have to allow for it.
        EXPECT_EQ(gameWordDataMgr_.getRandomData(3), nullptr);
    }
}

TEST(TypingWordTest, LookupsKeysAndComparisons) {
    const TPGameWordData w = wordOf({"a", "b", "a", "c"});
    EXPECT_EQ(w.getWord(), "abac");
    EXPECT_EQ(w.getCharIdx("a"), 0) << "the first occurrence";
    EXPECT_EQ(w.getCharIdx("c"), 3);
    EXPECT_EQ(w.getCharIdx("z"), -1);

    std::vector<std::string> keys;
    w.getKeys(keys, true);
    EXPECT_EQ(keys, w.getChars());
    eng::Random::pinSeed(3);
    // The same vector is passed again, so the keys must replace the old content; appending would
    // give eight.
    w.getKeys(keys, false);
    eng::Random::unpinSeed();
    // Sorted copies are compared because the shuffled order is not fixed, while both \"a\" must
    // still be there.
    std::vector<std::string> sorted = keys, chars = w.getChars();
    std::sort(sorted.begin(), sorted.end());
    std::sort(chars.begin(), chars.end());
    EXPECT_EQ(sorted, chars) << "the same characters";

    struct Case {
        const char* typed;
        const char* key;
        int compare, compareKey;
    };
    // Without a key, 0 is the whole word, 1 a beginning of it and 2 a mismatch. With a key, a
    // complete word still gives 0; otherwise the key decides, 1 if it occurs in the word and 2 if
    // not. So \"abx\" with \"c\" gives 1 although the typed text is wrong.
    for (const Case& c : {Case{"abac", "z", 0, 0}, Case{"", "b", 1, 1}, Case{"ab", "z", 1, 2}, Case{"abx", "c", 2, 1},
                          Case{"abacd", "q", 2, 2}}) {
        EXPECT_EQ(w.Compare(c.typed), c.compare) << c.typed;
        EXPECT_EQ(w.Compare(c.typed, c.key), c.compareKey) << c.typed << " " << c.key;
    }
}
