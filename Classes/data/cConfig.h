#pragma once
// What the client knows about its own build and surroundings: versions, the language and the
// names derived from it, the server, content and page addresses, and a few fixed switches.
// Filled in three steps: built-in defaults at program start, the device language at launch
// (setLaugauge, then initLanguageType), and the downloaded "config.bin" during the connect
// sequence (load). The built-in addresses are settings of the build: the setters below replace
// them before the connect sequence runs, and the environment variable ZUNK_CONTENT_URL (the
// content server's base address) replaces the addresses of "config.bin", the event pages and
// the tournament's details page when the configuration is built (the host's sessions point it
// at the local server).
#include <functional>
#include <string>

class cConfig {
public:
    cConfig();

    // --- language ---
    void setLaugauge(const std::string& code) { m_language = code; }
    const std::string& getLaugauge() const { return m_language; }
    static int getLocale(const std::string& code);
    // Applies the stored language: locale (also the one numbers and dates are written in,
    // cLocaleFormat), localized names, build stamp, currency, and the engine's lookup order
    // (storage root, storage root + localized folder, packaged files).
    void initLanguageType();

    // --- the configuration file ---
    // 0 success, 1 empty or not JSON, 2 no zone entry for this client's zone, 3 no game-server
    // address from the Java side. The version numbers are not used.
    int load(const std::string& text, int major, int minor);
    void getLineTarget(std::string& out) const;
    std::string getConfigUrl() const;
    // The download base (patch address + version + "/"), fixed at its first use.
    const std::string& getDownloadUrl();
    // out = "gamedata/" + name; returns out.
    static const std::string& getFilenameFromGamedata(const std::string& name, std::string& out);
    static void makeBuildVersion();
    // The stamp for a compile date and time in the forms of __DATE__ ("Apr 11 2014") and
    // __TIME__ ("11:28:00"): "ver.1.68.1.140411.1128".
    static std::string buildStamp(const char* date, const char* time);
    static int getMajorVersion() { return 1; }
    static int getMinorVersion() { return 68; }
    static int getBuildVersion() { return 1; }

    // --- addresses ---
    const std::string& getGameUrl() const { return m_gameUrl; }
    const std::string& getPatchUrl() const { return m_patchUrl; }
    const std::string& getNotifyUrl() const { return m_notifyUrl; }
    const std::string& getChampionUrl() const { return m_championUrl; }
    const std::string& getUrlFaq() const { return m_urlFaq; }
    const std::string& getUrlHelpOnetoOne() const { return m_urlHelpOnetoOne; }
    const std::string& getUrlCashRule() const { return m_urlCashRule; }
    const std::string& getUrlCommerce() const { return m_urlCommerce; }
    // Build settings: the addresses of "config.bin" (live and alpha stage) and the built-in
    // defaults of the game-server, patch, lobby-notice and tournament-notice addresses.
    void setConfigUrls(const std::string& live, const std::string& alpha);
    void setBuiltinUrls(const std::string& gameUrl, const std::string& patchUrl,
                        const std::string& notifyUrl, const std::string& championUrl);

    // Where the zone and the game-server address come from: the platform facade (g_Kakao) unless
    // replaced (tests answer for the Java side here). An empty function restores the facade.
    struct PlatformAnswers {
        std::function<bool()> isAlpha;
        std::function<bool(std::string&)> gameServerUrl;
    };
    void setPlatformAnswers(const PlatformAnswers& answers) { m_platform = answers; }

    // --- localized names ---
    const std::string& getLocalizeFolder() const { return m_localizeFolder; }
    const std::string& getLocalizeDownlistFileName() const { return m_downlistFileName; }
    const std::string& getLocalizeTitle() const { return m_localizeTitle; }
    const std::string& getLocalizeString() const { return m_localizeString; }
    const std::string& getLocalizeSound() const { return m_localizeSound; }
    const std::string& getGamedatafile() const { return m_gamedataFile; }

    // --- values ---
    int getTargetLocale() const { return m_targetLocale; }
    int getCurrency() const { return m_currency; }
    float getTimePlusRatio() const { return m_timePlusRatio; }
    void setTimePlusRatio(float r) { m_timePlusRatio = r; }
    bool isRecommender() const { return m_recommender; }
    bool isResourceDownloadCompleted() const { return m_resourceDownloadCompleted; }
    void setResourceDownloadCompleted(bool done) { m_resourceDownloadCompleted = done; }
    const std::string& getClientLastVersion() const { return m_clientLastVersion; }
    const std::string& getAppName_Quelbo() const { return m_appNameQuelbo; }
    const std::string& getAppName_DizidozEdozur() const { return m_appNameDizidozEdozur; }
    // Empty until "config.bin" names them ("appName_quelbo_live", "appName_dizidozedozur_live");
    // an empty name launches nothing.
    void setAppNames(const std::string& quelbo, const std::string& dizidozEdozur);

    // --- the event pages of the shop's coupon popup ---
    static constexpr int kFreeChargePages = 9;
    // The printf form of page type 0..8 (FREE_CHARGE_URL, rebased on the event-page base when
    // one is set); empty for other types.
    std::string getFreeChargeUrl(int type) const;
    // Replaces the host part ("https://events.quillgames.com/") of every page address: a build
    // setting, and the local server's "web/event/" when ZUNK_CONTENT_URL is set.
    void setEventPageBase(const std::string& base) { m_eventPageBase = base; }

    // --- fixed answers of this build ---
    bool getIsNewGameList() const { return true; }
    bool getIsInventoryService() const { return true; }
    bool getIsFreeService() const { return true; }
    bool isFileEncript() const { return true; }
    bool IsDevServer() const { return false; }
    bool IsAbleWeekRankBtn() const { return true; }
    bool IsAblePeriodSell() const { return true; }
    bool isSpecialPurchaseTap() const { return false; }
    bool IsCashCharacter() const { return false; }
    bool isVellobox() const { return false; }
    int getMessageSubType(const std::string&) const { return 0; }

private:
    std::string m_gameUrl;
    std::string m_patchUrl;
    std::string m_notifyUrl;
    std::string m_downloadUrl;
    std::string m_championUrl;
    std::string m_localizeFolder;
    std::string m_downlistFileName;
    std::string m_localizeTitle;
    std::string m_localizeString;
    std::string m_localizeSound;
    std::string m_gamedataFile;
    std::string m_urlFaq;
    std::string m_urlHelpOnetoOne;
    std::string m_urlCashRule;
    std::string m_urlCommerce;
    std::string m_appNameQuelbo;
    std::string m_appNameDizidozEdozur;
    std::string m_eventPageBase;
    int m_targetLocale = 0;
    std::string m_language = "ko";
    int m_currency = 1;
    float m_timePlusRatio = 1.0f;
    std::string m_clientLastVersion;
    bool m_recommender = true;
    bool m_resourceDownloadCompleted = false;
    std::string m_configUrlLive;
    std::string m_configUrlAlpha;
    PlatformAnswers m_platform;

    bool platformIsAlpha() const;
    bool platformGameServerUrl(std::string& out) const;
};

extern cConfig g_Config;
// The event pages by type: the built-in host, then the page and its query with the
// placeholders the coupon pages fill (each value percent-encoded), in printf form.
extern const char* const FREE_CHARGE_URL[cConfig::kFreeChargePages];
extern const char* const kEventPageHost;
extern const char* const g_Version;      // the app version text "1.0.8"
extern std::string g_strBuildVersion;    // the build stamp, empty until makeBuildVersion
