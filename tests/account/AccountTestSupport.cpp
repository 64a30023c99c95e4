/*
 * Puts the global account into a known state for each test and builds the server replies it is
 * fed. SetUp pins the clock and the random seed, loads a string table made in memory and points
 * the account's hooks at lists in the fixture; TearDown empties the account, then takes back the
 * hooks, strings, clock and seed. The reply builders start from the account table on disk and move
 * its relative times to kServerNow, so a reply agrees with the pinned device clock, which runs
 * 1000 s ahead.
 */
#include "tests/account/AccountTestSupport.h"

#include "Classes/core/VUMPString.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "tests/utils/UtilsTestSupport.h"

#include <fstream>
#include <map>
#include <sstream>

namespace accounttest {

namespace {
// UI texts the account uses, each naming itself so a test sees which one was taken.
const std::map<int, std::string>& texts() {
    static const std::map<int, std::string> t = {
        {12, "%d hours"},         {13, "%d minutes"},      {20, "%d:%d left"},       {87, "%d days"},
        {181, "%d0k"},            {184, "%s: %s points"},  {190, "%d joined: %s"},   {191, " coins"},
        {192, " rubies"},         {193, "%d joined: %s"},  {234, "rush %s %d %d"},    {235, "notify %s %s %d %d"},
        {249, "six %d"},          {250, "all %d"},         {255, "four %d"},         {269, "play %s %d"},
        {275, "all games%s"},     {277, "attended%s"},     {279, "six games%s"},     {290, "[%s]"},
        {311, "feed"},            {312, "wash"},           {317, "care: %s"},        {321, "care %d"},
        {478, "pets drawn"},      {479, "pet level 10"},   {480, "pet coins"},       {483, "first stamp"},
        {486, "coupon %d"},       {505, "%d days left"},   {506, "%d hours left"},   {507, "%d minutes left"},
        {508, "%d seconds left"}, {531, "Pet"},            {532, "%s is full A"},    {533, "%s is full B"},
        {534, "%s is full C"},    {535, "%s is full D"},   {576, "rank reward"},     {577, "rank mission"},
        {578, "reach %s"},        {579, "win %s"},         {574, "%d coins"},        {575, "%d rubies"},
        {496, "Ruby x%d"},        {497, "Coin x%d"},
        {614, "score %d %d %d %d"}, {618, "roulette done"}, {634, "machine %s %d %d"},
    };
    return t;
}

void loadStrings() {
    std::string csv;
    // A text's id is its row number, so an id without a text still gets an empty row: leaving out
    // row 14 would move text 20 to row 19. Ids from 700 up would not be written.
    for (int i = 0; i < 700; ++i) {
        auto it = texts().find(i);
        csv += "\"" + (it != texts().end() ? it->second : std::string()) + "\"\r\n";
    }
    VUMPString::ResetForTest();
    utiltest::openArchive({{"gamedata/string.csv", csv, true}});
}

void stampNow(Json::Value& v, uint32_t now) {
    if (v.isObject()) {
        if (v.isMember("now")) v["now"] = now;
        // getMemberNames returns a copy, so members can be changed while the loop runs.
        for (const std::string& k : v.getMemberNames()) stampNow(v[k], now);
    } else if (v.isArray()) {
        for (Json::Value& e : v) stampNow(e, now);
    }
}

// Follows a dotted path such as "a.0.b": inside an array the part is an index, inside an object a
// member name. Returns null when a step is missing; isMember is asked first because operator[]
// would create the member. A part that is no number makes std::stoul throw when it meets an array.
Json::Value* walk(Json::Value& root, const std::string& path) {
    Json::Value* node = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '.')) {
        if (node->isArray()) {
            Json::ArrayIndex i = static_cast<Json::ArrayIndex>(std::stoul(part));
            if (i >= node->size()) return nullptr;
            node = &(*node)[i];
        } else if (node->isObject() && node->isMember(part)) {
            node = &(*node)[part];
        } else {
            return nullptr;
        }
    }
    return node;
}
} // namespace

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::istringstream in(text);
    // A parse error fails the test without stopping it; the caller goes on with whatever v holds.
    if (!Json::parseFromStream(b, in, &v, &errors)) ADD_FAILURE() << errors;
    return v;
}

// A file that cannot be opened reads as an empty string, which parse() then reports as an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Json::Value accountTable() { return parse(readFile(std::string(ZUNK_SOURCE_DIR) + "/data/server/account.json")); }

Json::Value loginReply() {
    Json::Value acc = accountTable();
    for (const Json::Value& p : acc["_relative"]) {
        Json::Value* v = walk(acc, p.asString());
        // The listed values are offsets from now: -20 becomes 1699999980. Zero stays zero, so an
        // unset time does not turn into a real one.
        if (v && v->isInt64() && v->asInt64() != 0) *v = Json::Value(static_cast<Json::Int64>(v->asInt64() + kServerNow));
    }
    Json::Value detail(Json::objectValue);
    for (const std::string& k : acc.getMemberNames())
        if (k[0] != '_') detail[k] = acc[k];
    // Only "now" members that exist are overwritten, so the top-level one is set separately below.
    stampNow(detail, kServerNow);
    detail["sessionid"] = "session-1";
    detail["now"] = kServerNow;
    detail["newuser"] = true;
    return detail;
}

Json::Value wrongTypes(const Json::Value& v) {
    switch (v.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: return Json::Value("12");
    case Json::stringValue: return Json::Value(7);
    case Json::booleanValue: return Json::Value("true");
    case Json::arrayValue: {
        Json::Value o(Json::objectValue);
        // Only the first element survives: [5, 6] becomes {"0": "12"}, and an empty array becomes
        // {"0": 1}.
        o["0"] = v.empty() ? Json::Value(1) : wrongTypes(v[0]);
        return o;
    }
    case Json::objectValue: {
        // The members stay, each of the wrong type, so nested readers are tried too; the
        // object itself is kept so they are reached.
        Json::Value o(Json::objectValue);
        for (const std::string& k : v.getMemberNames()) o[k] = wrongTypes(v[k]);
        return o;
    }
    default: return Json::Value(Json::arrayValue);
    }
}

void AccountTest::SetUp() {
    eng::Clock::setFixed(kDeviceNow);
    eng::Random::pinSeed(7);
    loadStrings();
    accountlinks::resetHooks();
    accountlinks::Hooks& h = accountlinks::hooks();
    // The list is read at each call, so a test may set it after SetUp.
    h.gameList = [this]() { return m_games; };
    h.gameName = [](int type) { return "game" + std::to_string(type); };
    h.startAlarm = [this](uint32_t s, const std::string& title, const std::string& text, const std::string& id) {
        m_alarms.push_back({s, title, text, id});
    };
    h.showHint = [this](const std::string& t) { m_hints.push_back(t); };
    h.post = [this](const char* name) { m_posts.push_back(name); };
    g_Setting.SetDefault();
    // The account outlives each test, and a lock left by an earlier checkAlram would keep the next
    // one from scheduling alarms.
    acc().checkAlramUnLock();
    acc().clear();
}

void AccountTest::TearDown() {
    acc().destroy();
    acc().clear();
    // The recorders point into this fixture, so they must be gone before it is destroyed; the
    // account is emptied first, while they still work.
    accountlinks::resetHooks();
    utiltest::closeArchive();
    VUMPString::ResetForTest();
    eng::Clock::reset();
    eng::Random::unpinSeed();
}

} // namespace accounttest
