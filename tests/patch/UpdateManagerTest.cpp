// The update manager against a held HTTP client: the test answers every request itself, so
// each case walks the list check, the fetch order, the reports and every result code.
#include "tests/patch/PatchTestSupport.h"

#include "Classes/core/TransferLimits.h"

#include "engine/base/BackgroundWork.h"
#include "engine/platform/Log.h"

#include <sys/resource.h>

#include <csignal>

using namespace patchtest;

namespace {

using Events = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests their own suite name.
class UpdateManager : public PatchTest {};

TEST_F(UpdateManager, AListThatIsNotAJsonObjectIsRefusedWithoutAnyReport) {
    for (const std::string& t : {std::string("not json"), std::string("[1, 2]"), std::string("\"text\""), std::string()}) {
        EXPECT_FALSE(manager()->checkUpdate(t.data(), t.size(), layer)) << t;
    }
    // A null text is refused even though the length claims four bytes.
    EXPECT_FALSE(manager()->checkUpdate(nullptr, 4, layer));
    EXPECT_TRUE(layer->events.empty());
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(listTree(root()).empty());
}

// Only keys with an index below dir_subcnt count, written with at least three digits: a count of 2
// takes 000 and 001, leaves out 002, and "0001" is not read as 1. "deep/er" makes both levels. The
// sound folder is made directly under the storage root, not under dir_root.
TEST_F(UpdateManager, FoldersComeFirstAndAListWithoutFilesFinishesAtOnce) {
    Json::Value l = list("_localizing_eng", {});
    l["dir_sound"] = "sound_en";
    l["dir_subcnt"] = 2;
    l["dir_sub000"] = "image";
    l["dir_sub001"] = "deep/er";
    l["dir_sub002"] = "beyond_the_count";
    l["dir_sub0001"] = "not_three_digits";
    EXPECT_TRUE(check(l));
    // "false" says that nothing was downloaded. A list with nothing to fetch still reports its
    // end, or the connect layer would be left waiting.
    EXPECT_EQ(layer->events, Events({"finished false"}));
    EXPECT_TRUE(urls.empty());
    EXPECT_EQ(listTree(root()), std::vector<std::string>({"_localizing_eng/", "_localizing_eng/deep/",
                                                          "_localizing_eng/deep/er/", "_localizing_eng/image/",
                                                          "sound_en/"}));
}

// Climbing, absolute and backslash names are skipped one by one: the check still succeeds, and
// "fine", listed after the bad names, is made. The listing starts at outer() so that an escaped
// folder would show up.
TEST_F(UpdateManager, FolderNamesThatLeaveTheStorageRootAreNotCreated) {
    Json::Value l = list("../outside", {});
    l["dir_sound"] = "/tmp/zunk_abs_folder";
    EXPECT_TRUE(check(l));
    l = list("ok", {});
    l["dir_subcnt"] = 3;
    l["dir_sub000"] = "../../escaped";
    l["dir_sub001"] = "a\\b";
    l["dir_sub002"] = "fine";
    EXPECT_TRUE(check(l));
    EXPECT_EQ(listTree(outer()), std::vector<std::string>({"root/", "root/ok/", "root/ok/fine/"}));
    EXPECT_FALSE(std::filesystem::exists("/tmp/zunk_abs_folder"));
}

// Index 1999999999 is below the count and so valid, and its key simply has more than three digits.
// Counting up to dir_subcnt would mean two billion look-ups, so the work has to follow the keys
// that are present.
TEST_F(UpdateManager, AHugeSubFolderCountCostsOnlyTheListedKeys) {
    Json::Value l = list("r", {});
    l["dir_subcnt"] = 2000000000;
    l["dir_sub1999999999"] = "last";
    l["dir_sub007"] = "seven";
    EXPECT_TRUE(check(l));
    EXPECT_TRUE(exists("r/last"));
    EXPECT_TRUE(exists("r/seven"));
}

// r/a.txt is missing and would be fetched with the switch on; here it causes no request, while the
// folder is made all the same.
TEST_F(UpdateManager, WithPatchesSwitchedOffOnlyTheFoldersAreMade) {
    g_Setting.SetPatchSwitch(cSetting::kPatchOff);
    EXPECT_TRUE(check(list("r", {entry("r/a.txt", md5("a"))})));
    EXPECT_EQ(layer->events, Events({"finished false"}));
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(exists("r"));
}

// A file is queued unless the stored one has exactly the listed digest. Two cases are easy to
// miss: an empty stored file is fetched again although its digest matches, and a digest in
// capitals does not match the same one in small letters.
TEST_F(UpdateManager, WhatIsFetchedAndInWhichOrder) {
    put("r/same.txt", "same");
    put("r/changed.txt", "old");
    put("r/empty.txt", "");
    put("r/upper.txt", "upper");
    std::vector<ZipMember> members = {{"z/one.txt", "1"}, {"two.txt", "2"}};
    // A member's path is taken from the folder the archive is in: "z/one.txt" of r/pack.zip is
    // r/z/one.txt.
    put("r/z/one.txt", "1");
    put("r/two.txt", "2");
    // The archive's digest is of other bytes, but both members match the stored files, and that
    // alone decides that it is not fetched.
    Json::Value zipSkipped = zipEntry("r/pack.zip", "the zip's own bytes changed", members);
    Json::Value zipNoHash = zipEntry("r/nohash.zip", "zz", {{"two.txt", "2"}});
    // A member without a digest cannot be compared, so the whole archive is fetched although
    // two.txt is already right.
    zipNoHash["sub"][0].removeMember("hash");
    std::string upper = md5("upper");
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    EXPECT_TRUE(check(list("r", {entry("r/same.txt", md5("same")), entry("r/changed.txt", md5("new"), 3),
                                 entry("r/empty.txt", md5("")), entry("r/missing.txt", md5("m")),
                                 entry("r/upper.txt", upper), zipSkipped, zipNoHash})));
    std::vector<std::string> queued;
    for (const auto& d : manager()->getQueue()) queued.push_back(d.file);
    EXPECT_EQ(queued, std::vector<std::string>({"r/changed.txt", "r/empty.txt", "r/missing.txt", "r/upper.txt",
                                                "r/nohash.zip"}));
    EXPECT_EQ(manager()->getTotal(), 5);
    // Downloads go one at a time: five files are queued, but only the first is requested until it
    // is answered.
    EXPECT_EQ(urls, std::vector<std::string>({std::string(kDownloadBase) + "r/changed.txt"}));
    EXPECT_EQ(layer->events, Events({"start 1/5 (3)"}));
}

// The connect scene has a list's check worked out ahead, on the network thread: the plan must be
// what a check of the text finds (the same reports, requests, log lines and queue), and working it
// out must touch nothing (no folder made, nothing logged).
TEST_F(UpdateManager, AListCheckedAheadGivesWhatACheckOfItsTextGives) {
    put("r/same.txt", "same");
    put("r/changed.txt", "old");
    put("r/empty.txt", "");
    std::vector<ZipMember> members = {{"z/one.txt", "1"}, {"two.txt", "2"}};
    put("r/z/one.txt", "1");
    put("r/two.txt", "2");
    // Mixes files that match, files to fetch, a climbing name, one of the app's own files and an
    // entry that is not an object, so that the comparison covers each way an entry can go.
    Json::Value mixed = list("r", {entry("r/same.txt", md5("same")), entry("r/changed.txt", md5("new"), 3),
                                   entry("r/empty.txt", md5("")), entry("r/missing.txt", md5("m")),
                                   zipEntry("r/pack.zip", "bytes", members), entry("../out.txt", md5("x")),
                                   entry("setting.json", md5("s")), Json::Value(7)});
    mixed["dir_subcnt"] = 2;
    mixed["dir_sub000"] = "deep";
    mixed["dir_sub001"] = "../../escaped";
    Json::Value allSame = list("r", {entry("r/same.txt", md5("same")), zipEntry("r/pack.zip", "bytes", members)});
    const struct {
        const char* name;
        std::string text;
        bool patchOff;
    } cases[] = {{"mixed", text(mixed), false},
                 {"nothing to fetch", text(allSame), false},
                 {"patches off", text(mixed), true},
                 {"not json", "{\"file\": [", false},
                 {"not an object", "[1]", false}};
    struct Outcome {
        bool ok;
        Events events;
        std::vector<std::string> urls, logs, queue;
    };
    // Runs one check on a new manager and gathers everything that can be seen of it. The purge
    // comes first so that no queue is carried from one run to the next.
    const auto run = [this](const std::string& t, const cUpdateManager::sCheckPlan* ahead) {
        cUpdateManager::purgeSharedUpdateManager();
        layer->events.clear();
        urls.clear();
        eng::ScopedLogCapture log;
        Outcome o;
        g_Config.getDownloadUrl();   // logged once, at its first use
        log.clear();
        o.ok = manager()->checkUpdate(t.data(), t.size(), layer, ahead);
        o.events = layer->events;
        o.urls = urls;
        o.logs = log.lines();
        for (const auto& d : manager()->getQueue()) o.queue.push_back(d.file + " " + std::to_string(d.refusedCode));
        return o;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_Setting.SetPatchSwitch(c.patchOff ? cSetting::kPatchOff : 0);
        // Taken before planning, so that a folder made while working out the plan would show as a
        // difference.
        const std::vector<std::string> before = listTree(root());
        cUpdateManager::sCheckPlan plan;
        {
            eng::ScopedLogCapture quiet;
            plan = cUpdateManager::planCheck(c.text.data(), c.text.size(), c.patchOff, root());
            EXPECT_TRUE(quiet.lines().empty());
        }
        EXPECT_EQ(listTree(root()), before) << "working the plan out makes no folder";
        // The run with the plan comes first and may make the folders; no request is answered in
        // either run, so the second one compares the same stored files.
        const Outcome ahead = run(c.text, &plan);
        const Outcome now = run(c.text, nullptr);
        EXPECT_EQ(ahead.ok, now.ok);
        EXPECT_EQ(ahead.events, now.events);
        EXPECT_EQ(ahead.urls, now.urls);
        EXPECT_EQ(ahead.logs, now.logs);
        EXPECT_EQ(ahead.queue, now.queue);
    }
    // The mixed list's check itself, once: what is fetched and what is refused.
    g_Setting.SetPatchSwitch(0);
    const std::string t = text(mixed);
    cUpdateManager::sCheckPlan plan = cUpdateManager::planCheck(t.data(), t.size(), false, root());
    const Outcome o = run(t, &plan);
    EXPECT_EQ(o.queue, std::vector<std::string>({"r/changed.txt 0", "r/empty.txt 0", "r/missing.txt 0", "../out.txt 2"}));
    EXPECT_TRUE(exists("r/deep"));
    EXPECT_FALSE(std::filesystem::exists(outer() + "/escaped"));
}

// A plan holds only over the storage root and the patch switch it was worked out under; another
// is checked again from the text.
TEST_F(UpdateManager, APlanWorkedOutUnderAnotherRootOrSwitchIsCheckedAgain) {
    put("r/a.txt", "old");
    // Under elsewhere/ the file already has the listed digest, so a plan made for that root finds
    // nothing to fetch, while under the real root the file is old.
    put("elsewhere/r/a.txt", "new");
    const std::string t = text(list("r", {entry("r/a.txt", md5("new"))}));
    const cUpdateManager::sCheckPlan elsewhere = cUpdateManager::planCheck(t.data(), t.size(), false, root() + "elsewhere/");
    const cUpdateManager::sCheckPlan off = cUpdateManager::planCheck(t.data(), t.size(), true, root());
    // Both plans are empty, so using either one as it stands would report "finished false" instead
    // of a start.
    ASSERT_TRUE(elsewhere.queue.empty());
    ASSERT_TRUE(off.queue.empty());
    for (const cUpdateManager::sCheckPlan* plan : {&elsewhere, &off}) {
        cUpdateManager::purgeSharedUpdateManager();
        layer->events.clear();
        EXPECT_TRUE(manager()->checkUpdate(t.data(), t.size(), layer, plan));
        EXPECT_EQ(layer->events, Events({"start 1/1 (0)"}));
    }
}

TEST_F(UpdateManager, ThreeChangedFilesAreReportedInOrderAndStored) {
    std::vector<ZipMember> members = {{"pack/a.txt", "alpha"}, {"pack/deep/b.txt", "beta"}};
    std::string zip = makeZip(members);
    EXPECT_TRUE(check(list("r", {entry("r/one.txt", md5("first"), 5), entry("r/two.txt", md5("second"), 6),
                                 zipEntry("r/pack.zip", zip, members)})));
    // The answers follow the queue's order: each one is for the newest request, and the next
    // request goes out only after the file before it is stored.
    reply(true, "first");
    reply(true, "second");
    reply(true, zip);
    // The number in brackets is the listed size of the file being started, and "finished" comes
    // once, after the last file.
    EXPECT_EQ(layer->events, Events({"start 1/3 (5)", "start 2/3 (6)",
                                     "start 3/3 (" + std::to_string(zip.size()) + ")", "finished true"}));
    EXPECT_EQ(readText(local("r/one.txt")), "first");
    EXPECT_EQ(readText(local("r/two.txt")), "second");
    EXPECT_EQ(readText(local("r/pack/a.txt")), "alpha");
    EXPECT_EQ(readText(local("r/pack/deep/b.txt")), "beta");
    EXPECT_FALSE(exists("r/pack.zip")) << "a zip is unpacked, not stored";
    for (const std::string& f : listTree(root())) EXPECT_EQ(f.find(".part"), std::string::npos) << f;

    // Everything matches now: the next check fetches nothing.
    layer->events.clear();
    // The sizes are left out this time and nothing is fetched, so the digests decide and not the
    // size. pack.zip is not on disk; its unpacked members answer for it.
    EXPECT_TRUE(check(list("r", {entry("r/one.txt", md5("first")), entry("r/two.txt", md5("second")),
                                 zipEntry("r/pack.zip", zip, members)})));
    EXPECT_EQ(layer->events, Events({"finished false"}));
}

// The reply frame only hands the file to the worker: nothing is reported and nothing else is
// fetched until a frame ends after the file is stored; then the order is as before. A new
// check while a file is being stored drops that file's report, and a purge waits for it.
TEST_F(UpdateManager, AReceivedFileIsStoredOffTheFrameAndReportedAtAFrameEnd) {
    EXPECT_TRUE(check(list("r", {entry("r/one.txt", md5("first")), entry("r/two.txt", md5("second"))})));
    // Like reply, but without completeStore, so the test can look at the time between the arrival
    // of a file and its report.
    auto deliver = [this](const std::string& body) {
        auto* response = new eng::HttpResponse(requests.back());
        response->setSucceed(true);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        manager()->onDownloadCompleted(nullptr, response);
        response->release();
    };
    deliver("first");
    EXPECT_TRUE(manager()->isStoring());
    EXPECT_EQ(layer->events, Events({"start 1/2 (0)"})) << "reported before it was stored";
    EXPECT_EQ(requests.size(), 1u);
    // The worker has written the file, but its result is still waiting for a frame to end.
    ASSERT_TRUE(eng::waitForBackgroundWork(5000));
    EXPECT_EQ(readText(local("r/one.txt")), "first");
    eng::test::stepFrames(1);
    EXPECT_FALSE(manager()->isStoring());
    // The frame took up the result: the second file is reported and requested only now.
    EXPECT_EQ(layer->events, Events({"start 1/2 (0)", "start 2/2 (0)"}));
    ASSERT_EQ(requests.size(), 2u);

    deliver("second");
    // The new check replaces the queue while "second" is still being stored. That file may finish,
    // but its result must not move the new queue on, and the last report stays "start 1/1".
    EXPECT_TRUE(check(list("r", {entry("r/three.txt", md5("third"))})));
    ASSERT_TRUE(eng::waitForBackgroundWork(5000));
    eng::test::stepFrames(1);
    EXPECT_EQ(layer->events.back(), "start 1/1 (0)") << "the older queue's file was reported";
    deliver("third");
    // The file is checked right after the purge, without another wait, which holds only if the
    // purge itself waits for the worker.
    cUpdateManager::purgeSharedUpdateManager();   // waits for the store, reports nothing
    EXPECT_EQ(readText(local("r/three.txt")), "third");
    eng::test::stepFrames(1);
    EXPECT_EQ(layer->events.back(), "start 1/1 (0)");
}

// In the last part a space becomes %20, "+" %2B, "(" %28 and ")" %29, while "~", "." and the
// slashes before it stay. The escaped form is for the request only; the file is stored under its
// listed name.
TEST_F(UpdateManager, OnlyTheFileNameOfTheUrlIsEscaped) {
    Json::Value l = list("r", {entry("r/sub_dir/event banner+(1)~.png", md5("x"))});
    l["dir_subcnt"] = 1;
    l["dir_sub000"] = "sub_dir";
    EXPECT_TRUE(check(l));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string(kDownloadBase) + "r/sub_dir/event%20banner%2B%281%29~.png");
    reply(true, "x");
    EXPECT_EQ(readText(local("r/sub_dir/event banner+(1)~.png")), "x");
}

// The body does have the listed digest apart from the capital letters, so it is the exact
// comparison that refuses it with code 5.
TEST_F(UpdateManager, ADigestMismatchWritesNothingAndKeepsTheOldFile) {
    put("r/a.txt", "old");
    std::string upper = md5("new");
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(check(list("r", {entry("r/a.txt", upper)})));
    eng::ScopedLogCapture log;
    reply(true, "new");
    EXPECT_EQ(layer->events.back(), "failed 5 r/a.txt");
    EXPECT_TRUE(log.contains("onDownloadCompleted hash error : r/a.txt"));
    EXPECT_EQ(readText(local("r/a.txt")), "old");
    // No temporary file is left beside the old one.
    EXPECT_EQ(listTree(local("r")), std::vector<std::string>({"a.txt"}));
}

// The line that says an archive is left out, and why.
std::string leftOut(int code, const std::string& file) {
    // Code 5 and code 3 have their own texts; any other code, 6 in these tests, is an archive that
    // cannot be unpacked.
    const char* why = code == 5 ? "its digest is not the listed one"
                      : code == 3 ? "it has no folder to unpack into"
                                  : "it does not unpack safely";
    return std::string("archive left out (") + why + ", code " + std::to_string(code) + "): " + file +
           "; its files stay as they were";
}

// Each failure of one download ends in its code. A plain file's stops the step at the connect
// layer's box; an archive's is the client refusing it, which leaves it out, says why and goes on.
TEST_F(UpdateManager, ResultCodesOfOneDownload) {
    // The path decides whether the file counts as an archive, and code is the result expected for
    // it, either in the layer's report or in the log.
    struct Case {
        const char* what;
        std::string file;
        std::string body;
        int code;
    };
    std::string broken = makeZip({{"x.txt", "some text to deflate"}});
    // The half cut off includes the central directory, which stands at the end of a zip.
    broken.resize(broken.size() / 2);
    // The first member is harmless and would unpack well, so this also shows that one bad member
    // keeps the good ones out.
    std::string climbing = makeZip({{"fine.txt", "ok"}, {"../../escape.txt", "out"}});
    std::string absolute = makeZip({{"/tmp/zunk_abs_member.txt", "out"}});
    std::string backslash = makeZip({{"..\\win.txt", "out"}});
    const Case cases[] = {
        {"no such folder", "r/missing_dir/a.txt", "a", 2},
        {"a target that is a folder", "r/is_a_dir", "a", 2},
        {"a broken zip", "r/broken.zip", broken, 6},
        {"a zip with a climbing member", "r/climb.zip", climbing, 6},
        {"a zip with an absolute member", "r/abs.zip", absolute, 6},
        {"a zip with a backslash member", "r/back.zip", backslash, 6},
        {"not a zip at all", "r/text.zip", "plain text", 6},
        {"a zip that is not the listed one", "r/other.zip", makeZip({{"x.txt", "x"}}), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(local("r"));
        // Each case starts from the same tree, and is_a_dir is the target that cannot be replaced
        // by a file.
        std::filesystem::create_directories(local("r/is_a_dir"));
        layer->events.clear();
        // Only the code 5 case lists a foreign digest. In the others the digest matches, so the
        // body passes that check and fails in a later step.
        EXPECT_TRUE(check(list("r", {entry(c.file, c.code == 5 ? md5("another archive") : md5(c.body))})));
        eng::ScopedLogCapture log;
        reply(true, c.body);
        ASSERT_FALSE(layer->events.empty());
        if (cUpdateManager::isZipFile(c.file)) {
            EXPECT_EQ(layer->events.back(), "finished true");
            EXPECT_TRUE(log.contains(leftOut(c.code, c.file)));
        } else {
            EXPECT_EQ(layer->events.back(), "failed " + std::to_string(c.code) + " " + c.file);
        }
        // The same listing for each case: no missing folder was made, no member was written and no
        // temporary file was left.
        EXPECT_EQ(listTree(outer()), std::vector<std::string>({"root/", "root/r/", "root/r/is_a_dir/"}));
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/zunk_abs_member.txt"));
}

// The nth local or central header of a zip image (signature "PK\3\4" or "PK\1\2").
size_t header(const std::string& zip, const char* signature, int nth) {
    // nth counts from 0. Each further search starts four bytes after the last match, past its
    // signature, and npos comes back when there are fewer headers.
    size_t at = 0;
    for (int i = 0; i <= nth; ++i) {
        at = zip.find(std::string(signature, 4), i == 0 ? 0 : at + 4);
        if (at == std::string::npos) return at;
    }
    return at;
}

// Overwrites four bytes in place, lowest byte first, as zip headers store numbers: 0x12345678
// becomes 78 56 34 12. The image keeps its length, so the other offsets stay valid.
void put32(std::string& zip, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST_F(UpdateManager, APatchArchiveWithABadMemberInTheMiddleLeavesTheStorageAsItWas) {
    // The archive brings a new version of this file as its first, undamaged member; it must still
    // read "old a" at the end.
    put("r/pack/a.txt", "old a");
    put("r/keep.txt", "kept");
    std::vector<ZipMember> members = {{"pack/a.txt", "new a"}, {"pack/b.txt", "bad b"}, {"pack/c/d.txt", "new d"}};
    std::string zip = makeZip(members);
    // The middle member's checksum is wrong in both of its headers: it reads to the end and fails there.
    size_t localAt = header(zip, "PK\3\4", 1), centralAt = header(zip, "PK\1\2", 1);
    ASSERT_NE(localAt, std::string::npos);
    ASSERT_NE(centralAt, std::string::npos);
    // A zip header keeps the checksum at byte 14 in the local form and at byte 16 in the central
    // one.
    put32(zip, localAt + 14, 0x12345678u);
    put32(zip, centralAt + 16, 0x12345678u);
    std::vector<std::string> before = listTree(outer());

    // The list is made after the damage, so the archive's digest matches and the failure can only
    // come from unpacking.
    EXPECT_TRUE(check(list("r", {zipEntry("r/pack.zip", zip, members)})));
    reply(true, zip);
    // "finished true" although the archive was left out: an archive that fails does not stop the
    // step, and the next entries would still be fetched.
    EXPECT_EQ(layer->events.back(), "finished true");
    EXPECT_EQ(listTree(outer()), before) << "no member, no staging folder, no temporary file stays";
    EXPECT_EQ(readText(local("r/pack/a.txt")), "old a");
}

TEST_F(UpdateManager, AnArchivePastALimitIsRefusedWithNothingWritten) {
    std::vector<ZipMember> many;
    // The loop includes the cap itself and so makes one member too many.
    for (uint64_t i = 0; i <= eng::FileUtils::kMaxUnzipMembers; ++i) many.push_back({"m/" + std::to_string(i), "x"});
    // A declared size the member's packed bytes cannot hold in any honest deflate stream.
    std::string bomb = makeZip({{"fine.txt", "fine"}, {"zeros.bin", std::string(4u << 20, '\0')}});
    // A declared total past the cap, though each member's ratio is plausible: random bytes.
    std::string noise(2u << 20, '\0');
    // A fixed seed gives the same bytes in every run. They hardly compress, so the packed size is
    // close to the real 2 MiB and the ratio raises no objection.
    uint32_t seed = 12345;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    std::string huge = makeZip({{"noise.bin", noise}});
    // One byte over the cap. It is written into both headers below, where the unpacked size stands
    // at byte 22 of the local form and byte 24 of the central one.
    const uint32_t lie = static_cast<uint32_t>(eng::FileUtils::kMaxUnzipTotal + 1);
    put32(huge, header(huge, "PK\3\4", 0) + 22, lie);
    put32(huge, header(huge, "PK\1\2", 0) + 24, lie);
    struct Case {
        const char* what;
        std::string zip;
    } cases[] = {{"more members than the cap", makeZip(many)}, {"a member past the ratio", bomb},
                 {"more unpacked bytes than the cap", huge}};
    // Each digest is that of the altered image, so the refusal comes from the limits and ends in
    // code 6 with an empty r/ folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(local("r"));
        std::filesystem::create_directories(local("r"));
        layer->events.clear();
        EXPECT_TRUE(check(list("r", {entry("r/big.zip", md5(c.zip))})));
        ASSERT_FALSE(requests.empty());
        // The request carries a limit of its own for the size of the answer, apart from the limits
        // on unpacking.
        EXPECT_EQ(requests.back()->getMaxResponseSize(), transferlimits::kMaxPatchFile);
        eng::ScopedLogCapture log;
        reply(true, c.zip);
        EXPECT_EQ(layer->events.back(), "finished true");
        EXPECT_TRUE(log.contains(leftOut(6, "r/big.zip")));
        EXPECT_EQ(listTree(outer()), std::vector<std::string>({"root/", "root/r/"}));
    }
}

TEST_F(UpdateManager, AZipTargetWithoutAnyFolderSeparatorGivesCode3) {
    // Only reachable with an empty storage root: the listed name alone is the target.
    cFileUtil::SetStorePath("");
    std::string zip = makeZip({{"a.txt", "a"}});
    // With both the root and dir_root empty, the target is just "top.zip", with no slash to cut a
    // folder from.
    EXPECT_TRUE(check(list("", {entry("top.zip", md5(zip))})));
    eng::ScopedLogCapture log;
    reply(true, zip);
    EXPECT_EQ(layer->events.back(), "finished true");
    EXPECT_TRUE(log.contains(leftOut(3, "top.zip")));
    // A relative path: an archive unpacked without a folder would end up in the working directory.
    EXPECT_FALSE(std::filesystem::exists("a.txt"));
}

// ".zip" anywhere in the path makes a file an archive, not only at its end. r/old.zip.bak is
// therefore unpacked into r/ and not stored under its own name.
TEST_F(UpdateManager, APathHoldingZipBeforeAnotherEndingIsUnpacked) {
    std::string zip = makeZip({{"inner.txt", "in"}});
    EXPECT_TRUE(check(list("r", {entry("r/old.zip.bak", md5(zip))})));
    reply(true, zip);
    EXPECT_EQ(layer->events.back(), "finished true");
    EXPECT_EQ(readText(local("r/inner.txt")), "in");
    EXPECT_FALSE(exists("r/old.zip.bak"));
}

// These names are refused before any download, so urls stays empty. The code still depends on the
// kind of file: 2 for a plain file, 6 for an archive.
TEST_F(UpdateManager, ListedNamesThatLeaveTheStorageRootFailWithoutARequest) {
    struct Case {
        std::string file;
        int code;
    };
    // The explicit length of 9 keeps the zero byte and what follows it in the name; as a plain
    // literal it would end at "r/a".
    const Case cases[] = {
        {"../escape.txt", 2},      {"r/../../escape.txt", 2}, {"/tmp/zunk_abs.txt", 2},
        {"r\\win.txt", 2},          {"C:/win.txt", 2},          {std::string("r/a\0b.txt", 9), 2},
        {"", 2},                    {"../climb.zip", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        layer->events.clear();
        urls.clear();
        eng::ScopedLogCapture log;
        EXPECT_TRUE(check(list("r", {entry(c.file, md5("x"))})));
        EXPECT_TRUE(urls.empty());
        // An archive is left out; a plain file stops the step.
        if (cUpdateManager::isZipFile(c.file)) {
            // "true" although nothing was downloaded: the list had an entry in its queue, unlike a
            // list with nothing to fetch, which reports "false".
            EXPECT_EQ(layer->events, Events({"finished true"}));
            EXPECT_TRUE(log.contains(leftOut(c.code, c.file)));
        } else {
            EXPECT_EQ(layer->events, Events({"failed " + std::to_string(c.code) + " " + c.file}));
        }
    }
    // A zip whose listed members leave its folder is refused the same way, and the files listed
    // after it are fetched.
    Json::Value zip = zipEntry("r/pack.zip", "z", {{"../../escape.txt", "x"}});
    layer->events.clear();
    EXPECT_TRUE(check(list("r", {zip, entry("r/after.txt", md5("after"))})));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string(kDownloadBase) + "r/after.txt");
    reply(true, "after");
    // The refused archive keeps its place in the total but gets no start report, so the first
    // report is already 2/2.
    EXPECT_EQ(layer->events, Events({"start 2/2 (0)", "finished true"})) << "the second file of the list";
    EXPECT_EQ(readText(local("r/after.txt")), "after");
    // Removed so that the listing below shows only what the refused entries left behind, which
    // must be nothing.
    std::filesystem::remove(local("r/after.txt"));
    EXPECT_EQ(listTree(outer()), std::vector<std::string>({"root/", "root/r/"}));
    EXPECT_FALSE(std::filesystem::exists("/tmp/zunk_abs.txt"));
}

// The first part of the path decides, after dropping "./" and doubled slashes and without regard
// to case. So "pictures" covers all below it, and a temporary "setting.json.tmp123_4" counts too,
// while the same names inside another folder, or longer ones such as "setting.jsonx", are ordinary
// files.
TEST(PatchOwnFiles, TheAppsOwnFilesAndFoldersOfTheStorageRootAreKnownInEverySpelling) {
    struct Case {
        const char* name;
        bool own;
    };
    const Case cases[] = {
        {"setting.json", true},           {"shop_pending.json", true},      {".nomedia", true},
        {"./setting.json", true},         {".//shop_pending.json", true},   {"SETTING.JSON", true},
        {"Shop_Pending.Json", true},      {"setting.json.tmp123_4", true},  {"shop_pending.json/x", true},
        {"pictures/u-local.png", true},   {"Pictures/x.png", true},         {"./pictures/", true},
        {"pictures", true},
        {"_localizing_eng/setting.json", false}, {"patch/shop_pending.json", false}, {"settings.json", false},
        {"setting.jsonx", false},         {"picturesque/a.png", false},     {"_localizing_eng/pictures/a.png", false},
        {"string_en/string.csv", false},  {"lb_ccb/main.ccbi", false},      {"", false},
        {"./", false},
    };
    for (const Case& c : cases) EXPECT_EQ(cUpdateManager::isOwnFile(c.name), c.own) << c.name;
}

TEST_F(UpdateManager, APatchNamingTheAppsOwnFilesLeavesThemAloneAndStoresTheRest) {
    put("setting.json", "the player's settings");
    put("shop_pending.json", "a paid purchase waiting");
    put("pictures/u-local.png", "the friend's picture");
    // One ordinary member among four that name the app's own files: the archive must still be
    // unpacked, leaving out just those four.
    const std::vector<ZipMember> members = {{"owninside.txt", "in"}, {"setting.json", "{}"},
                                            {"./shop_pending.json", "[]"}, {"pictures/u-local.png", "x"},
                                            {"Pictures/u-other.png", "y"}};
    const std::string zip = makeZip(members);
    // Five entries, of which three are own files and never enter the queue; that is why the start
    // report says 1/2.
    Json::Value l = list("r", {entry("setting.json", md5("{}")), entry("./shop_pending.json", md5("[]")),
                               entry("pictures/u-local.png", md5("x")), zipEntry("own.zip", zip, members),
                               entry("r/after.txt", md5("after"))});
    // A folder name is checked as well: making this one would put a folder where a file of the app
    // belongs.
    l["dir_sound"] = "shop_pending.json";
    l["dir_subcnt"] = 1;
    l["dir_sub000"] = "fine";
    eng::ScopedLogCapture log;
    EXPECT_TRUE(check(l));
    // Neither requested nor queued: the zip comes first, then the ordinary file.
    EXPECT_EQ(urls, std::vector<std::string>({std::string(kDownloadBase) + "own.zip"}));
    EXPECT_EQ(layer->events, Events({"start 1/2 (" + std::to_string(zip.size()) + ")"}));
    reply(true, zip);
    reply(true, "after");
    EXPECT_EQ(layer->events.back(), "finished true");
    EXPECT_EQ(readText(local("setting.json")), "the player's settings");
    EXPECT_EQ(readText(local("shop_pending.json")), "a paid purchase waiting");
    EXPECT_EQ(readText(local("owninside.txt")), "in");
    EXPECT_EQ(readText(local("r/after.txt")), "after");
    EXPECT_EQ(listTree(root()), std::vector<std::string>({"owninside.txt", "pictures/", "pictures/u-local.png", "r/",
                                                          "r/after.txt", "r/fine/", "setting.json",
                                                          "shop_pending.json"}));
    EXPECT_EQ(readText(local("pictures/u-local.png")), "the friend's picture");
    // Refusals happen at two stages, the check for listed names and the unpacking for members, and
    // each is logged with the name as it was spelled.
    for (const char* refused :
         {"checkUpdate : refused app file : setting.json", "checkUpdate : refused app file : ./shop_pending.json",
          "checkUpdate : refused app file : pictures/u-local.png", "checkUpdate : refused folder name : shop_pending.json",
          "onDownloadCompleted : refused app file : setting.json",
          "onDownloadCompleted : refused app file : Pictures/u-other.png"})
        EXPECT_TRUE(log.contains(refused)) << refused;

    // The zip's own members are never compared, so the next check fetches nothing again.
    layer->events.clear();
    urls.clear();
    EXPECT_TRUE(check(l));
    EXPECT_TRUE(urls.empty());
    EXPECT_EQ(layer->events, Events({"finished false"}));
}

// Wrong types never refuse the list as a whole. The number 42 is dropped, so the total is 2, and a
// dir_subcnt that is text makes no sub-folders.
TEST_F(UpdateManager, EntriesOfTheWrongTypesAreReadSafely) {
    Json::Value l = list("r", {});
    l["file"].append(Json::Value(42));   // not an object: skipped
    Json::Value e(Json::objectValue);
    e["file"] = "r/typed.txt";
    e["hash"] = 12345;                  // not text: never matches
    e["size"] = "big";                  // not a number: 0
    l["file"].append(e);
    Json::Value z = entry("r/weird.zip", md5("z"));
    z["sub"] = "not a list";            // members that cannot be checked: fetched
    l["file"].append(z);
    l["dir_subcnt"] = "three";
    EXPECT_TRUE(check(l));
    EXPECT_EQ(layer->events, Events({"start 1/2 (0)"}));
    reply(true, "anything");
    // A digest that is not text matches no body, so the file is requested and then refused with
    // code 5.
    EXPECT_EQ(layer->events.back(), "failed 5 r/typed.txt");
}

// The count belongs to the run and not to a file: two failures on a.txt and one on b.txt use up
// the three retries, and the next failure is reported with code 1. Each retry sends its start
// report again.
TEST_F(UpdateManager, TheFourthTransferFailureOfARunIsReportedWithoutRetry) {
    EXPECT_TRUE(check(list("r", {entry("r/a.txt", md5("a")), entry("r/b.txt", md5("b"))})));
    eng::ScopedLogCapture log;
    reply(false, "");                   // retry 1
    reply(false, "");                   // retry 2
    reply(true, "a");
    reply(false, "");                   // retry 3, on another file
    EXPECT_EQ(manager()->getRetryCount(), 3);
    reply(false, "");                   // the fourth: no retry
    EXPECT_EQ(layer->events, Events({"start 1/2 (0)", "start 1/2 (0)", "start 1/2 (0)", "start 2/2 (0)",
                                     "start 2/2 (0)", "failed 1 r/b.txt"}));
    // Five requests: a.txt once and twice more, then b.txt once and once more. The fourth failure
    // sends none.
    EXPECT_EQ(urls.size(), 5u);
    size_t retries = 0;
    // The comparison adds 1 for a line that names a retry and 0 for any other.
    for (const std::string& line : log.lines()) retries += line.find("retry download") != std::string::npos;
    EXPECT_EQ(retries, 3u);

    // The count is never reset: a new check gets no automatic retry either.
    layer->events.clear();
    EXPECT_TRUE(check(list("r", {entry("r/b.txt", md5("b"))})));
    reply(false, "");
    EXPECT_EQ(layer->events, Events({"start 1/1 (0)", "failed 1 r/b.txt"}));
}

TEST_F(UpdateManager, AReplyToARequestOfAnEarlierCheckIsIgnored) {
    EXPECT_TRUE(check(list("r", {entry("r/a.txt", md5("a"))})));
    // Kept to answer later, after the second check has made it obsolete.
    eng::HttpRequest* stale = requests.back();
    EXPECT_TRUE(check(list("r", {entry("r/b.txt", md5("b"))})));
    auto* response = new eng::HttpResponse(stale);
    response->setSucceed(true);
    response->setResponseData(std::vector<char>{'a'});
    // The manager has to tell by the request that this answer is not for b.txt. Taken for the
    // current one, its body would fail the digest of b.txt and end the new run.
    manager()->onDownloadCompleted(nullptr, response);
    response->release();
    EXPECT_FALSE(exists("r/a.txt"));
    EXPECT_FALSE(exists("r/b.txt"));
    // The queue was not disturbed: the real answer still completes the run.
    reply(true, "b");
    EXPECT_EQ(layer->events.back(), "finished true");
    EXPECT_EQ(readText(local("r/b.txt")), "b");
}

TEST_F(UpdateManager, ALayerThatIsGoneGetsNoReports) {
    EXPECT_TRUE(check(list("r", {entry("r/a.txt", md5("a"))})));
    // SetUp's reference goes here and the one from create goes when the pool is cleared; then the
    // layer is destroyed.
    layer->release();
    // Keeps TearDown from releasing the layer a second time.
    layer = nullptr;
    eng::AutoreleasePool::getInstance()->clear();   // the destructor tells the manager
    EXPECT_EQ(manager()->getLayer(), nullptr);
    // The download goes on without a layer: the file is checked and stored, only the reports are
    // dropped.
    reply(true, "a");
    EXPECT_EQ(readText(local("r/a.txt")), "a");
}

TEST(PatchFileWrite, ReplacesWholeOrLeavesTheOldFileAndNoTemporary) {
    char tmpl[] = "/tmp/zunk_write_XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string target = dir + "/f.txt";
    writeText(target, "old");
    // 0 is success. Here an existing file is replaced by the new content.
    EXPECT_EQ(cUpdateManager::writePatchFile(target, "new", 3), 0);
    EXPECT_EQ(readText(target), "new");
    // A null pointer is accepted together with length 0 and leaves an empty file.
    EXPECT_EQ(cUpdateManager::writePatchFile(target, nullptr, 0), 0);
    EXPECT_EQ(readText(target), "");
    // The folder is not empty, so nothing can take its place; the write ends in code 2, the same
    // as for a missing parent folder, and the folder stays.
    std::filesystem::create_directories(dir + "/folder/inside");
    EXPECT_EQ(cUpdateManager::writePatchFile(dir + "/folder", "x", 1), 2);
    EXPECT_EQ(cUpdateManager::writePatchFile(dir + "/none/f.txt", "x", 1), 2);
    EXPECT_EQ(listTree(dir), std::vector<std::string>({"f.txt", "folder/", "folder/inside/"}));
    std::filesystem::remove_all(dir);
}

TEST(PatchFileWrite, AFullDeviceGivesCode7OrCode8AndLeavesTheOldFile) {
    char tmpl[] = "/tmp/zunk_write_XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string target = dir + "/f.txt";
    writeText(target, "old");
    // A file size limit stands in for a full device: a large write comes up short at once,
    // a small one only when the buffer is flushed.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error that writePatchFile can return as a code.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, to 4 bytes; the hard limit stays, so the old value can be
    // set again below.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string big(1 << 20, 'x');
    int shortWrite = cUpdateManager::writePatchFile(target, big.data(), big.size());
    int failedClose = cUpdateManager::writePatchFile(target, "0123456789", 10);
    // Lifted before the checks, because the limit holds for any file this process writes, and
    // before the signal's old handling returns.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(shortWrite, 7);
    EXPECT_EQ(failedClose, 8);
    // Both failed writes went to a temporary file, so the target never held part of the new
    // content, and the listing shows that the temporary is gone too.
    EXPECT_EQ(readText(target), "old");
    EXPECT_EQ(listTree(dir), std::vector<std::string>({"f.txt"}));
    std::filesystem::remove_all(dir);
}

} // namespace
