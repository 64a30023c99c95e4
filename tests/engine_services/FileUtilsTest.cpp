// File utilities: lookup order and its cache, whole-file reads and atomic writes, zip
// archives held in memory (members, unpacking, refused paths) and bounded inflate.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

using namespace eng;
using svc_test::TempDir;
using svc_test::ZipMember;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        files->setWritablePath(storage.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    std::string readAll(const std::string& path) {
        unsigned long size = 99;
        unsigned char* data = files->getFileData(path.c_str(), "rb", &size);
        if (!data) {
            EXPECT_EQ(size, 0u);
            return "<null>";
        }
        std::string out(reinterpret_cast<char*>(data), size);
        delete[] data;
        return out;
    }

    TempDir storage;   // the writable root, with the localized folder "loc/"
    TempDir packaged;  // the app's packaged resources, with the resource folder "htc/"
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, LookupPrefersStorageThenLocalizedThenPackagedResourceFolder) {
    storage.write("a.txt", "storage a");
    storage.write("loc/a.txt", "loc a");
    packaged.write("a.txt", "packaged a");
    storage.write("loc/b.txt", "loc b");
    packaged.write("b.txt", "packaged b");
    packaged.write("htc/c.txt", "htc c");
    packaged.write("c.txt", "packaged c");
    packaged.write("sub/d.txt", "packaged d");
    files->setSearchPaths({storage.path(), storage.path() + "loc", packaged.path()});
    files->setResourceDirectory("htc");

    EXPECT_EQ(files->getSearchPaths()[1], storage.path() + "loc/");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"a.txt", storage.path() + "a.txt"},
        {"b.txt", storage.path() + "loc/b.txt"},
        {"c.txt", packaged.path() + "htc/c.txt"},
        {"sub/d.txt", packaged.path() + "sub/d.txt"},
        {"missing.txt", ""},
        {"", ""},
        {"/abs/not/there.png", "/abs/not/there.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.path) << c.name;
    EXPECT_EQ(readAll("b.txt"), "loc b");
    EXPECT_EQ(files->getStringFromFile("c.txt"), "htc c");
    EXPECT_TRUE(files->isFileExist("sub/d.txt"));
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_FALSE(files->isFileExist("sub")); // a folder is not a file
}

TEST_F(FileUtilsTest, ResolutionIsRemembered) {
    files->setSearchPaths({storage.path(), packaged.path()});
    packaged.write("x.png", "old");
    EXPECT_EQ(files->fullPathForFilename("x.png"), packaged.path() + "x.png");
    storage.write("x.png", "patched");
    // Remembered for the run...
    EXPECT_EQ(files->fullPathForFilename("x.png"), packaged.path() + "x.png");
    files->purgeCachedEntries();
    // ...until purged.
    EXPECT_EQ(files->fullPathForFilename("x.png"), storage.path() + "x.png");

    // Changing the lookup forgets what was remembered.
    files->addSearchPath(packaged.path(), true);
    EXPECT_EQ(files->getSearchPaths().size(), 2u);
    EXPECT_EQ(files->fullPathForFilename("x.png"), packaged.path() + "x.png");
}

// A name not found is remembered as missing, so asking again looks at no folder. A write of a
// file the name can reach makes the next lookup look again for that name (a settings file written
// at every pause leaves the other misses alone); an unzip, a patch written by other code that says
// so, or a change of the lookup make it look again for every name. fullPathForFilename and
// isFileExist answer alike, and each miss is still logged.
TEST_F(FileUtilsTest, MissesAreRememberedUntilAFileTheyCouldBeChanges) {
    enum Found { kStill, kStored, kStoredInResourceFolder, kPackaged };
    struct Case {
        const char* what;
        std::function<void(FileUtils*, const std::string& name)> change;
        Found found;
    };
    const std::vector<Case> cases = {
        {"a write of the name", [](FileUtils* f, const std::string& n) { ASSERT_TRUE(f->writeFile(n, std::string("x"))); },
         kStored},
        {"a write of the name in the resource folder",
         [](FileUtils* f, const std::string& n) {
             ASSERT_TRUE(f->createDirectory("hd"));
             ASSERT_TRUE(f->writeFile("hd/" + n, std::string("x")));
         },
         kStoredInResourceFolder},
        {"a write of another file", [](FileUtils* f, const std::string&) { ASSERT_TRUE(f->writeFile("other.txt", std::string("x"))); },
         kStill},
        {"another thread's write of the name",
         [](FileUtils* f, const std::string& n) {
             std::thread([f, n] { EXPECT_TRUE(f->writeFile(n, std::string("x"))); }).join();
         },
         kStored},
        {"an unzip",
         [](FileUtils* f, const std::string&) {
             const std::vector<unsigned char> zip = svc_test::makeZip({{"z/one.txt", "1"}});
             ASSERT_TRUE(f->unzipToDirectory(zip.data(), zip.size(), "unzipped"));
         },
         kPackaged},
        {"a patch written elsewhere", [](FileUtils*, const std::string&) { FileUtils::noteFilesChanged(); }, kPackaged},
        {"a change of the lookup", [](FileUtils* f, const std::string&) { f->addSearchPath(f->getSearchPaths()[0]); }, kPackaged},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files->setSearchPaths({storage.path(), packaged.path()});
        files->setResourceDirectory("hd");
        const std::string name = "late" + std::to_string(n++) + ".png";
        ScopedLogCapture capture;
        EXPECT_EQ(files->fullPathForFilename(name), "");
        EXPECT_FALSE(files->isFileExist(name));
        packaged.write(name, "fetched");   // written behind the lookup's back
        EXPECT_EQ(files->fullPathForFilename(name), "") << "the miss is remembered";
        EXPECT_FALSE(files->isFileExist(name));
        const std::vector<std::string> lines = capture.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find("[missing] file " + name) != std::string::npos; }),
                  2) << "each miss is still logged";
        c.change(files, name);
        const std::string expected[] = {"", storage.path() + name, storage.path() + "hd/" + name,
                                        packaged.path() + name};
        EXPECT_EQ(files->isFileExist(name), c.found != kStill);
        EXPECT_EQ(files->fullPathForFilename(name), expected[c.found]);
    }
}

// A stamp is taken once a frame per file, unless files are known to have changed meanwhile.
TEST_F(FileUtilsTest, FrameStampsHoldForTheFrameUnlessFilesChange) {
    const std::string path = storage.path() + "s.ccbi";
    storage.write("s.ccbi", "one");
    FileUtils::FileStamp first, again;
    ASSERT_TRUE(files->frameStampOf(path, &first));
    storage.write("s.ccbi", "three");   // another size: another stamp on any file system
    ASSERT_TRUE(files->frameStampOf(path, &again));
    EXPECT_EQ(again, first) << "the same frame answers from its stamp";
    FileUtils::beginFrame();
    ASSERT_TRUE(files->frameStampOf(path, &again));
    EXPECT_EQ(again.size, 5);
    storage.write("s.ccbi", "seven!!");
    FileUtils::noteFilesChanged();
    ASSERT_TRUE(files->frameStampOf(path, &again));
    EXPECT_EQ(again.size, 7);
    EXPECT_FALSE(files->frameStampOf(storage.path() + "none.ccbi", &again));
    EXPECT_FALSE(files->frameStampOf("", &again));
}

// The app's packaged folders are listed once off the frame thread; from then on a lookup under
// them answers from the listing, exactly as the disk would have (the resource folder, nested
// folders, links, names the listing leaves to the disk), while the storage root is still asked.
TEST_F(FileUtilsTest, ReadOnlyFoldersAnswerLookupsFromTheirListingAsTheDiskWould) {
    packaged.write("htc/c.txt", "htc c");
    packaged.write("c.txt", "packaged c");
    packaged.write("sub/deeper/d.txt", "d");
    packaged.write("sub/e.txt", "e");
    ASSERT_EQ(::symlink((packaged.path() + "c.txt").c_str(), (packaged.path() + "link.txt").c_str()), 0);
    ASSERT_EQ(::symlink((packaged.path() + "gone.txt").c_str(), (packaged.path() + "dangling.txt").c_str()), 0);
    ASSERT_EQ(::symlink((packaged.path() + "sub").c_str(), (packaged.path() + "linked").c_str()), 0);
    storage.write("s.txt", "stored");
    const std::vector<std::string> paths = {storage.path(), packaged.path()};
    const std::vector<std::string> names = {"c.txt", "htc/c.txt", "sub/deeper/d.txt", "sub/e.txt", "sub",
                                            "link.txt", "dangling.txt", "linked/e.txt", "s.txt", "none.txt",
                                            "sub/../c.txt", "./c.txt", "sub//e.txt", "sub/deeper/", ""};
    auto lookups = [&](FileUtils* f) {
        std::vector<std::string> out;
        for (const std::string& name : names)
            out.push_back(f->fullPathForFilename(name) + (f->isFileExist(name) ? " exists" : " missing"));
        return out;
    };
    files->setPopupNotify(false);
    files->setSearchPaths(paths);
    files->setResourceDirectory("htc");
    const std::vector<std::string> fromDisk = lookups(files);

    FileUtils::destroyInstance();
    files = FileUtils::getInstance();
    files->setWritablePath(storage.path());
    files->setPopupNotify(false);
    files->setSearchPaths(paths);
    files->setResourceDirectory("htc");
    files->listReadOnlyFolders(paths);   // the storage root is never listed
    StorageWorker::reads().flush();
    EXPECT_EQ(lookups(files), fromDisk);
    EXPECT_TRUE(files->hasFolderListing(packaged.path()));
    EXPECT_FALSE(files->hasFolderListing(storage.path()));

    // Written behind the lookup's back: the listing answers for the packaged folder, the disk
    // for the storage root.
    packaged.write("late.txt", "late");
    storage.write("late2.txt", "late");
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "") << "the listing was asked, not the disk";
    EXPECT_EQ(files->fullPathForFilename("late2.txt"), storage.path() + "late2.txt");
    EXPECT_EQ(files->fullPathForFilename("sub/../late.txt"), packaged.path() + "sub/../late.txt")
        << "a name the listing cannot answer for goes to the disk";
}

// A packaged file's stamp is taken once; a stored file's once a frame, as before. A folder that
// cannot be listed (not there) is left to the disk.
TEST_F(FileUtilsTest, ReadOnlyFoldersKeepTheirStampsAndAnUnlistableFolderIsLeftToTheDisk) {
    packaged.write("p.ccbi", "one");
    storage.write("s.ccbi", "one");
    const std::string absent = packaged.path() + "not-there/";
    files->setSearchPaths({storage.path(), absent, packaged.path()});
    files->listReadOnlyFolders({absent, packaged.path()});
    StorageWorker::reads().flush();
    EXPECT_EQ(files->fullPathForFilename("p.ccbi"), packaged.path() + "p.ccbi");
    EXPECT_TRUE(files->hasFolderListing(packaged.path()));
    EXPECT_FALSE(files->hasFolderListing(absent));

    FileUtils::FileStamp packagedFirst, storedFirst, again;
    ASSERT_TRUE(files->frameStampOf(packaged.path() + "p.ccbi", &packagedFirst));
    ASSERT_TRUE(files->frameStampOf(storage.path() + "s.ccbi", &storedFirst));
    packaged.write("p.ccbi", "three");
    storage.write("s.ccbi", "three");
    FileUtils::beginFrame();
    ASSERT_TRUE(files->frameStampOf(packaged.path() + "p.ccbi", &again));
    EXPECT_EQ(again, packagedFirst);
    ASSERT_TRUE(files->frameStampOf(storage.path() + "s.ccbi", &again));
    EXPECT_EQ(again.size, 5);

    // The absent folder is asked on disk: a file that appears there is found.
    ::mkdir(absent.c_str(), 0755);
    packaged.write("not-there/n.txt", "n");
    EXPECT_EQ(files->fullPathForFilename("n.txt"), absent + "n.txt");
}

// Within a frame a name's first folder in the storage root is looked at once: the misses of a
// scene's sounds along it cost one look a frame, not one per name. A file written through this
// class is found at once; one that appears behind its back from the next frame on, and outside
// the director's frames every lookup asks the disk.
TEST_F(FileUtilsTest, TheStorageRootsFoldersAreLookedAtOnceAFrame) {
    packaged.write("sound/a.ogg", "a");
    files->setPopupNotify(false);
    files->setSearchPaths({storage.path(), packaged.path()});
    FileUtils::beginFrame();
    EXPECT_EQ(files->fullPathForFilename("sound/a.ogg"), packaged.path() + "sound/a.ogg");
    storage.write("sound/b.ogg", "stored b");   // behind the lookup's back, in the same frame
    EXPECT_EQ(files->fullPathForFilename("sound/b.ogg"), "") << "the storage root's sound/ was seen missing";
    FileUtils::beginFrame();
    storage.write("sound/c.ogg", "stored c");
    EXPECT_EQ(files->fullPathForFilename("sound/c.ogg"), storage.path() + "sound/c.ogg");
    EXPECT_FALSE(files->isFileExist("other/d.ogg"));
    ASSERT_TRUE(files->createDirectory("other"));
    ASSERT_TRUE(files->writeFile("other/d.ogg", std::string("d")));
    EXPECT_EQ(files->fullPathForFilename("other/d.ogg"), storage.path() + "other/d.ogg") << "a write is seen at once";
    EXPECT_FALSE(files->isFileExist("more/e.ogg"));
    FileUtils::endFrame();
    storage.write("more/f.ogg", "f");
    EXPECT_EQ(files->fullPathForFilename("more/f.ogg"), storage.path() + "more/f.ogg") << "between frames";
}

TEST_F(FileUtilsTest, MissingFileDiagnosticFollowsPopupNotify) {
    files->setSearchPaths({storage.path()});
    ScopedLogCapture capture;
    files->setPopupNotify(false);
    EXPECT_EQ(files->fullPathForFilename("quiet.plist"), "");
    EXPECT_FALSE(capture.contains("quiet.plist"));
    files->setPopupNotify(true);
    EXPECT_EQ(files->fullPathForFilename("loud.plist"), "");
    EXPECT_TRUE(capture.contains("loud.plist"));
    capture.clear();
    EXPECT_FALSE(files->isFileExist("loud.plist")); // a question, not a failure
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndReportsFailure) {
    storage.write("bin.dat", std::string("\0\x01\xff tail", 8));
    storage.write("empty.dat", "");
    EXPECT_EQ(readAll(storage.path() + "bin.dat"), std::string("\0\x01\xff tail", 8));
    unsigned long size = 7;
    unsigned char* data = files->getFileData((storage.path() + "empty.dat").c_str(), "rb", &size);
    ASSERT_NE(data, nullptr); // present but empty is not missing
    EXPECT_EQ(size, 0u);
    delete[] data;
    EXPECT_EQ(readAll(storage.path() + "none.dat"), "<null>");
    EXPECT_EQ(readAll(storage.path()), "<null>"); // a folder
    EXPECT_EQ(files->getFileData(nullptr, "rb", &size), nullptr);
    EXPECT_TRUE(files->getDataFromFile(storage.path() + "none.dat").empty());
}

TEST_F(FileUtilsTest, WritesAreAtomicAndRelativeToTheStorageRoot) {
    ASSERT_TRUE(files->createDirectory("pic/friends/2024"));
    EXPECT_TRUE(files->isDirectoryExist("pic/friends"));
    EXPECT_TRUE(files->createDirectory(storage.path() + "pic/friends")); // already there
    ASSERT_TRUE(files->writeFile("pic/friends/1.png", std::string("first")));
    ASSERT_TRUE(files->writeFile("pic/friends/1.png", std::string("second, longer")));
    EXPECT_EQ(svc_test::readFile(storage.path() + "pic/friends/1.png"), "second, longer");
    // No temporary file is left beside the target.
    EXPECT_EQ(storage.list(), (std::vector<std::string>{"pic", "pic/friends", "pic/friends/1.png",
                                                        "pic/friends/2024"}));
    // A missing folder fails and creates nothing.
    EXPECT_FALSE(files->writeFile("nofolder/x.bin", std::string("x")));
    EXPECT_FALSE(storage.exists("nofolder"));
    // A file in the way of a folder.
    EXPECT_FALSE(files->createDirectory("pic/friends/1.png/sub"));

    EXPECT_TRUE(files->removeFile("pic/friends/1.png"));
    EXPECT_FALSE(files->removeFile("pic/friends/1.png"));
    EXPECT_FALSE(files->removeFile("pic/friends")); // not a file
}

// --- zip in memory ---

std::string member(FileUtils* files, const std::vector<unsigned char>& zip, const std::string& name) {
    unsigned long size = 5;
    unsigned char* data = files->getFileDataFromZipMemory(zip.data(), zip.size(), name, &size);
    if (!data) {
        EXPECT_EQ(size, 0u);
        return "<null>";
    }
    std::string out(reinterpret_cast<char*>(data), size);
    delete[] data;
    return out;
}

TEST_F(FileUtilsTest, ReadsZipMembersFromMemory) {
    std::string big(100000, 'z');
    for (size_t i = 0; i < big.size(); i += 7) big[i] = char('a' + i % 26);
    std::vector<unsigned char> zip = svc_test::makeZip({{"gamedata/balance_table.json", "{\"a\":1}"},
                                                        {"stored.txt", "kept as is", false},
                                                        {"big.bin", big},
                                                        {"empty.txt", ""}});
    EXPECT_EQ(member(files, zip, "gamedata/balance_table.json"), "{\"a\":1}");
    EXPECT_EQ(member(files, zip, "stored.txt"), "kept as is");
    EXPECT_EQ(member(files, zip, "big.bin"), big);
    EXPECT_EQ(member(files, zip, "empty.txt"), "");
    EXPECT_EQ(member(files, zip, "balance_table.json"), "<null>"); // exact path only
    EXPECT_EQ(member(files, zip, "STORED.TXT"), "<null>");

    std::vector<unsigned char> notZip = {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'};
    EXPECT_EQ(member(files, notZip, "stored.txt"), "<null>");
    EXPECT_EQ(member(files, std::vector<unsigned char>(), "stored.txt"), "<null>");

    // Damaged compressed bytes: the checksum catches it.
    std::vector<unsigned char> damaged = svc_test::makeZip({{"data.txt", std::string(5000, 'q') + "end"}});
    size_t dataAt = 30 + std::strlen("data.txt");
    damaged[dataAt + 3] ^= 0x55;
    EXPECT_EQ(member(files, damaged, "data.txt"), "<null>");
}

TEST_F(FileUtilsTest, UnzipsIntoAFolderWithItsSubfolders) {
    std::vector<unsigned char> zip = svc_test::makeZip({{"ui/", ""},
                                                        {"ui/popup/ok.ccbi", "{}"},
                                                        {"sound_jp/E_CLICK.ogg", "OggS"},
                                                        {"./top.txt", "top"}});
    ASSERT_TRUE(files->unzipToDirectory(zip.data(), zip.size(), "patch/"));
    EXPECT_EQ(svc_test::readFile(storage.path() + "patch/ui/popup/ok.ccbi"), "{}");
    EXPECT_EQ(svc_test::readFile(storage.path() + "patch/sound_jp/E_CLICK.ogg"), "OggS");
    EXPECT_EQ(svc_test::readFile(storage.path() + "patch/top.txt"), "top");
    // An existing file is replaced.
    std::vector<unsigned char> again = svc_test::makeZip({{"top.txt", "new top"}});
    ASSERT_TRUE(files->unzipToDirectory(again.data(), again.size(), storage.path() + "patch"));
    EXPECT_EQ(svc_test::readFile(storage.path() + "patch/top.txt"), "new top");
}

TEST_F(FileUtilsTest, UnzipRefusesTheWholeArchiveForAnyClimbingMember) {
    const char* badNames[] = {"../evil.txt", "ok/../../evil.txt", "ok/..", "/tmp/evil.txt",
                              "ok\\..\\..\\evil.txt", "C:evil.txt", "c:/evil.txt", "nul#evil.txt"};
    for (const char* bad : badNames) {
        SCOPED_TRACE(bad);
        TempDir out;
        std::vector<unsigned char> zip =
            svc_test::makeZip({{"good.txt", "fine"}, {bad, "pwned"}, {"after.txt", "fine"}});
        if (std::strchr(bad, '#')) {
            // minizip's writer takes C strings: put the NUL into both copies of the name.
            std::string name(bad);
            for (size_t i = 0; i + name.size() <= zip.size(); ++i)
                if (std::memcmp(zip.data() + i, name.data(), name.size()) == 0) zip[i + name.find('#')] = 0;
        }
        ScopedLogCapture capture;
        EXPECT_FALSE(files->unzipToDirectory(zip.data(), zip.size(), out.path() + "inside"));
        EXPECT_TRUE(capture.contains("refused"));
        // Nothing written at all: not the good members, not the bad one anywhere.
        EXPECT_FALSE(out.exists("inside/good.txt"));
        EXPECT_FALSE(out.exists("inside/after.txt"));
        EXPECT_FALSE(out.exists("evil.txt"));
        EXPECT_FALSE(storage.exists("evil.txt"));
    }
    EXPECT_TRUE(FileUtils::isSafeZipMemberPath("a/b..c/..d"));
    EXPECT_TRUE(FileUtils::isSafeZipMemberPath("dir/"));
    EXPECT_FALSE(FileUtils::isSafeZipMemberPath(""));
}

TEST_F(FileUtilsTest, UnzipOfDamagedBytesFails) {
    std::vector<unsigned char> zip = svc_test::makeZip({{"a.txt", "aaaa"}, {"b.txt", "bbbb"}});
    std::vector<unsigned char> cut(zip.begin(), zip.begin() + zip.size() - 10);
    EXPECT_FALSE(files->unzipToDirectory(cut.data(), cut.size(), "cut"));
    std::vector<unsigned char> garbage(200, 0x42);
    EXPECT_FALSE(files->unzipToDirectory(garbage.data(), garbage.size(), "garbage"));
    EXPECT_FALSE(files->unzipToDirectory(nullptr, 0, "none"));
}

// --- inflate ---

struct Inflated {
    int rc;
    std::string data;
    bool nullOut;
};

Inflated inflate(const std::vector<unsigned char>& in, size_t hint, size_t maxOut = FileUtils::kDefaultMaxInflateSize) {
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    size_t outLen = 77;
    int rc = FileUtils::inflateMemoryWithHint(in.data(), in.size(), &out, &outLen, hint, maxOut);
    Inflated r{rc, out ? std::string(reinterpret_cast<char*>(out), outLen) : "", out == nullptr};
    if (!out) {
        EXPECT_EQ(outLen, 0u);
    }
    delete[] out;
    return r;
}

TEST(FileUtilsInflate, InflatesZlibAndGzipWithAnyHint) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
    for (bool gzip : {false, true}) {
        std::vector<unsigned char> packed = svc_test::compress(text, gzip);
        for (size_t hint : {size_t(0), size_t(1), size_t(100), text.size(), text.size() + 512, size_t(1) << 22}) {
            SCOPED_TRACE(std::to_string(gzip) + " hint " + std::to_string(hint));
            Inflated r = inflate(packed, hint);
            EXPECT_EQ(r.rc, Z_OK);
            EXPECT_EQ(r.data, text);
        }
    }
    Inflated empty = inflate(svc_test::compress(""), 16);
    EXPECT_EQ(empty.rc, Z_OK);
    EXPECT_EQ(empty.data, "");
}

TEST(FileUtilsInflate, StopsAtTheBoundAndRejectsBadInput) {
    std::string text(4096, 'k');
    std::vector<unsigned char> packed = svc_test::compress(text);
    // Exactly the bound fits; one byte less does not, and nothing is handed out.
    EXPECT_EQ(inflate(packed, 10, 4096).data, text);
    Inflated over = inflate(packed, 10, 4095);
    EXPECT_EQ(over.rc, Z_BUF_ERROR);
    EXPECT_TRUE(over.nullOut);
    // A hint above the bound is cut to it.
    EXPECT_EQ(inflate(packed, 1 << 20, 100).rc, Z_BUF_ERROR);

    std::vector<unsigned char> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    Inflated cut = inflate(truncated, 8192);
    EXPECT_EQ(cut.rc, Z_DATA_ERROR);
    EXPECT_TRUE(cut.nullOut);
    std::vector<unsigned char> noTrailer(packed.begin(), packed.end() - 2);
    EXPECT_EQ(inflate(noTrailer, 4096, 4096).rc, Z_DATA_ERROR);
    std::vector<unsigned char> garbage = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    EXPECT_EQ(inflate(garbage, 64).rc, Z_DATA_ERROR);
    EXPECT_NE(inflate(std::vector<unsigned char>(), 64).rc, Z_OK);
}

} // namespace
