// Texts whose translations put the arguments in another order than English, or fill one text
// into another, read with distinct values in every language: each value lands where its meaning
// belongs (the friend beaten and the game, the price and the count, month and day). The values
// go in the order the callers pass them in that language. Rubies are rubies in every language.
// (The pets' charge line is read in every language by the pet rules test.)
#include "tests/texts/TextTables.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

using texttest::fill;
using texttest::load;

// An argument: a number, a text, or another row of the same table (a medal's name).
struct V {
    enum Kind { NUMBER, TEXT, ROW } kind;
    int n = 0;
    const char* s = "";
    V(int v) : kind(NUMBER), n(v) {}
    V(const char* v) : kind(TEXT), s(v) {}
    static V row(int id) {
        V v(id);
        v.kind = ROW;
        return v;
    }
};

struct Reading {
    const char* lang;
    std::vector<V> args;
    const char* expected;
};

struct Case {
    int id;   // a UI text
    std::vector<Reading> readings;
};

const V kSilver = V::row(360), kGold = V::row(359);

const std::vector<Case>& cases() {
    static const std::vector<Case> rows = {
        {176, {{"en", {"Bo", "Mole Zunk"}, "You beat Bo at Mole Zunk!"},
               {"kr", {"Bo", "Mole Zunk"}, "Bo님을 Mole Zunk에서 이겼어요!"},
               {"jp", {"Bo", "Mole Zunk"}, "BoさんにMole Zunkで勝ちました！"},
               {"tr", {"Bo", "Mole Zunk"}, "Bo adlı arkadaşını Mole Zunk oyununda yendin!"},
               {"cn", {"Bo", "Mole Zunk"}, "Bo在Mole Zunk中输给了你！"}}},
        {324, {{"en", {"Bo", 5, "$0.99"}, "Gift rubies to Bo? Rubies: 5, price: $0.99"},
               {"kr", {"Bo", 5, "$0.99"}, "Bo님에게 루비 5개를 $0.99에 선물할까요?"},
               {"jp", {"Bo", 5, "$0.99"}, "Boさんにルビー5個を$0.99でプレゼントしますか？"},
               {"tr", {"Bo", 5, "$0.99"}, "Bo adlı arkadaşına 5 yakut verilsin mi? Fiyatı: $0.99"},
               {"cn", {"Bo", 5, "$0.99"}, "要送给Bo 5颗红宝石吗？（$0.99）"}}},
        {325, {{"en", {"Bo", 5, "$0.99"}, "Gift rubies to Bo? Rubies: 5, price: $0.99. We will tell your friend."},
               {"kr", {"Bo", 5, "$0.99"}, "Bo님에게 루비 5개를 $0.99에 선물할까요? 친구에게 알려 드려요."},
               {"jp", {"Bo", 5, "$0.99"}, "Boさんにルビー5個を$0.99でプレゼントしますか？友だちにお知らせします。"},
               {"tr", {"Bo", 5, "$0.99"},
                "Bo adlı arkadaşına 5 yakut verilsin mi? Fiyatı: $0.99. Arkadaşına haber vereceğiz."},
               {"cn", {"Bo", 5, "$0.99"}, "要送给Bo 5颗红宝石吗？（$0.99）我们会通知你的好友。"}}},
        // The tournament's period: start month and day, end month and day (Turkish: the day, then
        // the month's name).
        {355, {{"en", {3, 14, 4, 2}, "3/14 - 4/2"},
               {"kr", {3, 14, 4, 2}, "3/14 ~ 4/2"},
               {"jp", {3, 14, 4, 2}, "3/14～4/2"},
               {"tr", {14, "Mart", 2, "Nisan"}, "14 Mart - 2 Nisan"},
               {"cn", {3, 14, 4, 2}, "3/14～4/2"}}},
        // The roulette's score mission: the score in ten thousands, then how many times.
        {619, {{"en", {2, 5}, "Score 20,000 points, x5"},
               {"kr", {2, 5}, "20,000점 5번 달성하기"},
               {"jp", {2, 5}, "20,000点を5回取る"},
               {"tr", {2, 5}, "20.000 puana 5 kez ulaş"},
               {"cn", {2, 5}, "得到20,000分5次"}}},
        // A ruby gift: the friend, the rubies, the price in won (Chinese: rubies and price first).
        {163, {{"en", {"Bo", 5, 1100}, "Gift rubies to Bo? Rubies: 5, price: 1100 won"},
               {"kr", {"Bo", 5, 1100}, "Bo님에게 루비 5개를 1100원에 선물할까요?"},
               {"jp", {"Bo", 5, 1100}, "Boさんにルビー5個を1100円でプレゼントしますか？"},
               {"tr", {"Bo", 5, 1100}, "Bo adlı arkadaşına 5 yakut 1100 won karşılığında verilsin mi?"},
               {"cn", {5, 1100, "Bo"}, "要把5颗红宝石（1100元）送给Bo吗？"}}},
        // A ruby pack: the count and the price (outside English the price first).
        {326, {{"en", {5, "$0.99"}, "Buy Ruby x5 for $0.99?"},
               {"kr", {"$0.99", 5}, "$0.99에 루비 5개를 살까요?"},
               {"jp", {"$0.99", 5}, "$0.99でルビー5個を買いますか？"},
               {"tr", {"$0.99", 5}, "$0.99 karşılığında 5 yakut alınsın mı?"},
               {"cn", {"$0.99", 5}, "要以$0.99购买5颗红宝石吗？"}}},
        // A tournament medal (outside English the tournament's number first and the medal last).
        {356, {{"en", {kSilver, "Rhythm Zunk", 5},
                "You won the silver medal in the Rhythm Zunk tournament, finishing in the top 5%!"},
               {"kr", {3, "Rhythm Zunk", 5, kSilver}, "제3회 토너먼트 Rhythm Zunk에서 상위 5%로 은메달을 받았어요!"},
               {"jp", {3, "Rhythm Zunk", 5, kSilver}, "第3回トーナメント「Rhythm Zunk」で上位5%、銀メダルを獲得しました！"},
               {"tr", {3, "Rhythm Zunk", 5, kSilver}, "3. turnuvada Rhythm Zunk oyununda ilk %5 ile gümüş madalya kazandın!"},
               {"cn", {3, "Rhythm Zunk", 5, kSilver}, "第3届锦标赛Rhythm Zunk中，你进入前5%，获得了银牌！"}}},
        {357, {{"en", {kSilver, "Rhythm Zunk", 5},
                "You won the silver medal in the Rhythm Zunk tournament, finishing in the top 5%!"},
               {"kr", {"Rhythm Zunk", 5, kSilver}, "Rhythm Zunk 토너먼트에서 상위 5%로 은메달을 받았어요!"},
               {"jp", {"Rhythm Zunk", 5, kSilver}, "「Rhythm Zunk」トーナメントで上位5%、銀メダルを獲得しました！"},
               {"tr", {"Rhythm Zunk", 5, kSilver}, "Rhythm Zunk turnuvasında ilk %5 ile gümüş madalya kazandın!"},
               {"cn", {"Rhythm Zunk", 5, kSilver}, "在Rhythm Zunk锦标赛中，你进入前5%，获得了银牌！"}}},
        // The medal brag: the player and last week's medal by its own name.
        {367, {{"en", {"Bo", kGold}, "Bo won the gold medal this week!"},
               {"kr", {"Bo", kGold}, "Bo님이 이번 주 금메달을 땄어요!"},
               {"jp", {"Bo", kGold}, "Boさんが今週金メダルを獲得しました！"},
               {"tr", {"Bo", kGold}, "Bo bu hafta altın madalya kazandı!"},
               {"cn", {"Bo", kGold}, "Bo本周获得了金牌！"}}},
        // A character for coins (outside English the price first).
        {374, {{"en", {"Kitty", 300}, "Buy Kitty? Price in coins: 300"},
               {"kr", {300, "Kitty"}, "300코인으로 Kitty을(를) 살까요?"},
               {"jp", {300, "Kitty"}, "300コインでKittyを買いますか？"},
               {"tr", {300, "Kitty"}, "300 jetona Kitty alınsın mı?"},
               {"cn", {300, "Kitty"}, "要花300金币购买Kitty吗？"}}},
        // The area's rank and its reward (Chinese: the reward first).
        {509, {{"en", {7, "Box"}, "Your area ranked 7: Box"},
               {"kr", {7, "Box"}, "우리 지역 7위: Box"},
               {"jp", {7, "Box"}, "あなたの地域は7位：Box"},
               {"tr", {7, "Box"}, "Bölgen 7. oldu: Box"},
               {"cn", {"Box", 7}, "地区排名奖励Box：第7名"}}},
        // Items bought: the item and the count (Chinese: the count first).
        {567, {{"en", {"Shield", 3}, "Added: Shield x3."},
               {"kr", {"Shield", 3}, "Shield x3이 추가됐어요."},
               {"jp", {"Shield", 3}, "Shield x3が追加されました。"},
               {"tr", {"Shield", 3}, "Shield x3 eklendi."},
               {"cn", {3, "Shield"}, "已添加3个Shield。"}}},
    };
    return rows;
}

TEST(TextReadings, EachArgumentKeepsItsMeaningInEveryLanguage) {
    for (const Case& c : cases()) {
        for (const Reading& r : c.readings) {
            SCOPED_TRACE(std::string(r.lang) + " " + std::to_string(c.id));
            const VUMPString::Table table = load(r.lang, "string.csv");
            std::vector<std::string> texts;
            texts.reserve(r.args.size());
            std::vector<cTextFormat::Arg> args;
            for (const V& v : r.args) {
                if (v.kind == V::NUMBER) {
                    args.emplace_back(v.n);
                    continue;
                }
                texts.push_back(v.kind == V::TEXT ? v.s : table[static_cast<size_t>(v.n)]);
                args.emplace_back(texts.back());
            }
            bool matched = false;
            EXPECT_EQ(fill(table[static_cast<size_t>(c.id)].c_str(), args, &matched), r.expected);
            EXPECT_TRUE(matched);
        }
    }
}

// The premium currency is rubies everywhere; no text of any language calls it cash.
TEST(TextReadings, RubiesAreNeverCalledCash) {
    const struct {
        const char* lang;
        const char* cash;
    } kWords[] = {{"en", "cash"}, {"kr", "캐시"}, {"jp", "キャッシュ"}, {"tr", "nakit"}, {"cn", "点券"}};
    for (const auto& w : kWords) {
        for (const char* file : {"string.csv", "s_petstring.txt", "s_mission.txt", "s_dailymission.txt", "s_tutorial.txt"}) {
            const VUMPString::Table table = load(w.lang, file);
            for (size_t i = 0; i < table.size(); ++i) {
                std::string text = table[i];
                for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                EXPECT_EQ(text.find(w.cash), std::string::npos) << w.lang << "/" << file << " " << i << ": " << table[i];
            }
        }
    }
}

} // namespace
