/*
 * Holds the addresses, folder names and version text the game runs with, and settles them in
 * stages. The constructor sets built-in addresses, which the environment can redirect;
 * initLanguageType() turns the language code into a locale and takes that locale's folders; load()
 * reads the configuration text and replaces addresses. The language has to be settled before
 * load(), which picks its block of pages by m_targetLocale. The zone, alpha or real, comes from
 * the platform hooks or, where a hook is not set, from g_Kakao.
 */
#include "Classes/data/cConfig.h"

#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

// The file names belonging to one language. Folder entries end in a slash except sound, and
// downlist has no extension; initLanguageType() adds both. A row's position must equal its locale
// number, since the table is indexed directly.
struct LanguageRow {
    int locale;
    const char* localizeFolder;
    const char* title;
    const char* string;
    const char* sound;
    const char* archive;
    const char* downlist;
};

// Indexed by target locale: 0 Korean, 1 Japanese, 2 Turkish, 3 English, 4 Chinese.
const LanguageRow kLanguages[5] = {
    {0, "_localizing_kor/", "title_kor/", "string_kr/", "sound_kr", "gamedata_kr.bin", "down_localizing_kor"},
    {1, "_localizing_jpn/", "title_jpn/", "string_jp/", "sound_jp", "gamedata_jp.bin", "down_localizing_jpn"},
    {2, "_localizing_tur/", "title_tur/", "string_tr/", "sound_tr", "gamedata_tr.bin", "down_localizing_tur"},
    {3, "_localizing_eng/", "title_eng/", "string_en/", "sound_en", "gamedata_en.bin", "down_localizing_eng"},
    {4, "_localizing_chn/", "title_chn/", "string_cn/", "sound_cn", "gamedata_cn.bin", "down_localizing_chn"},
};

// A missing key, a value of another type and a parent that is not an object all give an empty
// string, so callers test for empty and not for presence.
std::string stringMember(const Json::Value& obj, const char* key) {
    if (!obj.isObject()) return std::string();
    const Json::Value& v = jr::field(obj, key);
    return v.isString() ? jr::textOf(v) : std::string();
}

// Two digits of a __DATE__ / __TIME__ field, a space read as "0".
char digit(char c) { return c == ' ' ? '0' : c; }

} // namespace

// Each entry of FREE_CHARGE_URL must begin with exactly this text. getFreeChargeUrl() cuts off its
// length without comparing, so a changed host here or there would leave a broken path.
const char* const kEventPageHost = "https://events.quillgames.com/";
// Indexed by the page type. The entries are printf formats that are returned unfilled, and their
// arguments differ: one page takes none and another takes both a user id and a nickname.
const char* const FREE_CHARGE_URL[cConfig::kFreeChargePages] = {
    "https://events.quillgames.com/coupon.html?userid=%s",
    "https://events.quillgames.com/freecharge.html",
    "https://events.quillgames.com/offerwall.html?id=%s",
    "https://events.quillgames.com/friends.html?userid=%s&nickname=%s",
    "https://events.quillgames.com/serial.html?userid=%s",
    "https://events.quillgames.com/present.html?userid=%s",
    "https://events.quillgames.com/season.html?userid=%s",
    "https://events.quillgames.com/season.html?userid=%s",
    "https://events.quillgames.com/partner.html?userid=%s",
};

cConfig::cConfig()
    : m_gameUrl("http://127.0.0.1:8080/game/"),
      m_patchUrl("http://127.0.0.1:8080/"),
      m_notifyUrl("http://127.0.0.1:8080/web/notice.html"),
      m_championUrl("http://127.0.0.1:8080/web/champion.html"),
      m_configUrlLive("http://127.0.0.1:8080/config.bin"),
      m_configUrlAlpha("http://127.0.0.1:8080/config.bin") {
    // The content server's address is a setting of the build; a run may name another one
    // (the host's sessions point it at the local server on whatever port it got).
    const char* content = std::getenv("ZUNK_CONTENT_URL");
    // An unset variable and an empty one are treated alike and keep the built-in addresses. The
    // test also protects base.back() below, which needs at least one character.
    if (content && *content) {
        std::string base = content;
        if (base.back() != '/') base += '/';
        m_configUrlLive = base + "config.bin";
        // Both zones read the same file when the content server is redirected, so the alpha switch
        // no longer changes the configuration address.
        m_configUrlAlpha = m_configUrlLive;
        m_eventPageBase = base + "web/event/";
        // The tournament's details are a page of the same content server.
        m_championUrl = base + "web/champion.html";
    }
}

void cConfig::setAppNames(const std::string& quelbo, const std::string& dizidozEdozur) {
    m_appNameQuelbo = quelbo;
    m_appNameDizidozEdozur = dizidozEdozur;
}

// A type outside the table gives an empty string. With a redirected content server the fixed host
// is replaced by m_eventPageBase, so the coupon entry becomes that base followed by
// "coupon.html?userid=%s"; the placeholders stay for the caller to fill.
std::string cConfig::getFreeChargeUrl(int type) const {
    if (type < 0 || type >= kFreeChargePages) return std::string();
    const std::string format = FREE_CHARGE_URL[type];
    if (m_eventPageBase.empty()) return format;
    return m_eventPageBase + format.substr(std::string(kEventPageHost).size());
}

// Unknown codes, the empty one included, fall back to 3 (English). The result therefore stays
// within 0 to 4 and can index kLanguages without a check.
int cConfig::getLocale(const std::string& code) {
    if (code == "ko") return 0;
    if (code == "ja") return 1;
    if (code == "tr") return 2;
    if (code == "cn") return 4;
    return 3;
}

void cConfig::initLanguageType() {
    m_targetLocale = getLocale(m_language);
    cLocaleFormat::setLanguage(m_targetLocale);
    const LanguageRow& row = kLanguages[m_targetLocale];
    m_localizeFolder = row.localizeFolder;
    m_localizeTitle = row.title;
    m_localizeString = row.string;
    m_localizeSound = std::string(row.sound) + "/";
    m_gamedataFile = row.archive;
    m_downlistFileName = std::string(row.downlist) + ".json";
    makeBuildVersion();
    m_currency = m_targetLocale == 1 ? 2 : 1;

    // Downloaded files win over packaged ones: storage root, then its localized folder, then
    // whatever search paths the start-up gave the engine for the packaged resources.
    const std::string& root = cFileUtil::GetStorePath();
    if (!root.empty()) {
        eng::FileUtils* fu = eng::FileUtils::getInstance();
        // The localized folder is added first and the root second because each goes to the front
        // of the list: the one added last is searched first. Swapping the two calls would swap
        // their priority.
        fu->addSearchPath(root + m_localizeFolder, true);
        fu->addSearchPath(root, true);
    }
}

// A hook set in m_platform replaces the g_Kakao call; an empty one falls through to it.
// platformGameServerUrl() follows the same pattern.
bool cConfig::platformIsAlpha() const { return m_platform.isAlpha ? m_platform.isAlpha() : g_Kakao.isAlpha(); }

bool cConfig::platformGameServerUrl(std::string& out) const {
    return m_platform.gameServerUrl ? m_platform.gameServerUrl(out) : g_Kakao.getGameServerUrl(out);
}

void cConfig::getLineTarget(std::string& out) const { out = platformIsAlpha() ? "alpha" : "real"; }

std::string cConfig::getConfigUrl() const { return platformIsAlpha() ? m_configUrlAlpha : m_configUrlLive; }

void cConfig::setConfigUrls(const std::string& live, const std::string& alpha) {
    m_configUrlLive = live;
    m_configUrlAlpha = alpha;
}

void cConfig::setBuiltinUrls(const std::string& gameUrl, const std::string& patchUrl,
                             const std::string& notifyUrl, const std::string& championUrl) {
    m_gameUrl = gameUrl;
    m_patchUrl = patchUrl;
    m_notifyUrl = notifyUrl;
    m_championUrl = championUrl;
}

// Returns 0 when both addresses are set, 1 for text that is empty or not a JSON object, 2 when no
// entry matches the zone and 3 when the platform gives no game server. With 1 nothing has changed;
// with 2 or 3 the pages, names and recommender flag have already been taken over.
int cConfig::load(const std::string& text, int, int) {
    if (text.empty()) return 1;
    Json::Value root;
    if (!eng::parseJsonLogged(text, root, "config.bin")) return 1;
    // Valid JSON that is not an object is not a configuration either; nothing changes.
    if (!root.isObject()) return 1;

    std::string zone;
    getLineTarget(zone);
    eng::log("target zone : %s", zone.c_str());

    // Japanese has its own block and all other locales share the English one. Locale 1 in the
    // alpha zone reads "url_line_jp_alpha".
    std::string block = m_targetLocale == 1 ? "url_line_jp" : "url_line_en";
    if (zone == "alpha") block += "_alpha";
    if (jr::has(root, block)) {
        const Json::Value& pages = jr::field(root, block);
        // Once the block exists it replaces all five pages, and a page it lacks becomes empty.
        // Without the block the earlier addresses stay.
        m_notifyUrl = stringMember(pages, "url_lobby_notice");
        m_urlFaq = stringMember(pages, "url_FAQ");
        m_urlHelpOnetoOne = stringMember(pages, "url_HELP_1to1");
        m_urlCommerce = stringMember(pages, "url_Commerce");
        m_urlCashRule = stringMember(pages, "url_CashRule");
    }

    // Cleared before the steps that can fail, so after a return of 2 or 3 the game address is
    // empty instead of left over from before.
    m_gameUrl.clear();
    m_patchUrl.clear();
    // A name the file leaves out keeps the build's.
    for (const auto& app : {std::make_pair("appName_quelbo_live", &m_appNameQuelbo),
                            std::make_pair("appName_dizidozedozur_live", &m_appNameDizidozEdozur)}) {
        const std::string name = stringMember(root, app.first);
        if (!name.empty()) *app.second = name;
    }
    const Json::Value& rec = jr::field(root, "isRecommender");
    // Requires a real JSON boolean; a string such as "true" or a number counts as false.
    m_recommender = rec.isBool() && jr::boolOf(rec);

    const Json::Value& zones = jr::field(root, "config");
    const Json::Value* entry = nullptr;
    if (zones.isArray()) {
        for (Json::ArrayIndex i = 0; i < zones.size(); ++i) {
            // The first entry with the zone's name wins. Elements that are not objects are
            // skipped.
            if (jr::at(zones, i).isObject() && stringMember(jr::at(zones, i), "name") == zone) {
                entry = &jr::at(zones, i);
                break;
            }
        }
    }
    if (!entry) return 2;
    m_patchUrl = stringMember(*entry, "patchUrl");
    eng::log("patchUrl : %s", m_patchUrl.c_str());

    std::string url;
    if (!platformGameServerUrl(url) || url.empty()) return 3;
    // Adding a missing slash first means the last character can be replaced whichever form the
    // platform returned. An address ending in "/game" becomes "/game/", then "/game-", and finally
    // "/game-" plus g_Version and a slash.
    if (url.back() != '/') url += '/';
    url.back() = '-';
    url += g_Version;
    url += "/";
    m_gameUrl = url;
    eng::log("gameUrl : %s", m_gameUrl.c_str());
    return 0;
}

// Built on the first call and then kept, so that call has to come after load() has set the patch
// address; a later load() does not change the result. No slash is put before the version, so the
// patch address must end in one.
const std::string& cConfig::getDownloadUrl() {
    if (m_downloadUrl.empty()) {
        m_downloadUrl = m_patchUrl + g_Version + "/";
        eng::log("download url : %s", m_downloadUrl.c_str());
    }
    return m_downloadUrl;
}

const std::string& cConfig::getFilenameFromGamedata(const std::string& name, std::string& out) {
    out = "gamedata/" + name;
    return out;
}

std::string cConfig::buildStamp(const char* date, const char* time) {
    static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The lengths cover the highest positions read below, date[10] and time[4]. Shorter or null
    // input gives an empty stamp.
    if (!date || !time || std::strlen(date) < 11 || std::strlen(time) < 5) return std::string();
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (std::strncmp(date, kMonths + 3 * m, 3) == 0) month = m + 1;
    // __DATE__ is "Mmm dd yyyy" (day padded with a space), __TIME__ "hh:mm:ss".
    char buf[64];
    // After the version numbers come two digits each of year, month and day, then a dot, hours and
    // minutes. A day given as " 5" prints as "05", month 12 splits into '1' and '2', and
    // "09:07:30" gives "0907", the seconds being dropped.
    std::snprintf(buf, sizeof buf, "ver.%d.%d.%d.%c%c%c%c%c%c.%c%c%c%c", getMajorVersion(), getMinorVersion(),
                  getBuildVersion(), date[9], date[10], '0' + month / 10, '0' + month % 10, digit(date[4]),
                  digit(date[5]), digit(time[0]), digit(time[1]), time[3], time[4]);
    return buf;
}

// The two macros expand when this source file is compiled, so the stamp tells the time of that
// compilation and not of a later link.
void cConfig::makeBuildVersion() { g_strBuildVersion = buildStamp(__DATE__, __TIME__); }
