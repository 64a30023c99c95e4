// Every label of every scene file draws every character of its text, and every button title and
// boxed caption fits its box, in each of the five languages: the packaged scene files (English,
// and the title layouts packaged in their own language) and each language's translated copies in
// the "scenes.zip" of its patch, as the build packed them. Each file is built by the library's
// own scene reader and measured by its own labels: a bitmap-font label with a character its font
// lacks draws blank on a device; a button title that would have to shrink below 0.6 of its size
// no longer reads; a boxed caption with more lines than its box holds runs out of it.
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kResources = std::string(ZUNK_SOURCE_DIR) + "/Resources";

// The localized folder of each translated language's patch.
const std::map<std::string, std::string> kLocalizedFolders = {
    {"_localizing_kor", "kr"}, {"_localizing_jpn", "jp"}, {"_localizing_tur", "tr"}, {"_localizing_chn", "cn"}};

std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SceneFile {
    std::string lang;   // "en" for the packaged files
    std::string path;   // under Resources/
    std::vector<unsigned char> bytes;
};

// The packaged scene files by path under Resources/.
std::vector<std::string> packagedScenes() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kResources))
        if (e.is_regular_file() && e.path().extension() == ".ccbi")
            out.push_back(fs::relative(e.path(), kResources).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// The packaged files, then every language's translated copies (a packaged path looked up in each
// language's zip; the pack puts nothing else there).
std::vector<SceneFile> allSceneFiles(size_t* zips) {
    std::vector<SceneFile> files;
    const std::vector<std::string> paths = packagedScenes();
    for (const std::string& p : paths) files.push_back({"en", p, readBytes(kResources + "/" + p)});
    *zips = 0;
    for (const auto& version : fs::directory_iterator(ZUNK_CONTENT_DIR)) {
        for (const auto& [folder, lang] : kLocalizedFolders) {
            const fs::path zipPath = version.path() / folder / "scenes.zip";
            if (!fs::is_regular_file(zipPath)) continue;
            ++*zips;
            const std::vector<unsigned char> zip = readBytes(zipPath);
            for (const std::string& p : paths) {
                unsigned long size = 0;
                unsigned char* data =
                    eng::FileUtils::getInstance()->getFileDataFromZipMemory(zip.data(), zip.size(), p, &size);
                if (!data) continue;
                files.push_back({lang, p, std::vector<unsigned char>(data, data + size)});
                delete[] data;
            }
        }
    }
    return files;
}

std::string pathOf(const eng::Node* node, const eng::Node* root) {
    std::string path;
    for (const eng::Node* n = node; n; n = n == root ? nullptr : n->getParent()) {
        const std::string name = n->getName().empty() ? std::string(n->getClassName()) : n->getName();
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

std::string lackedCharacters(const eng::LabelBMFont* label) {
    std::string out;
    const std::string& text = label->getString();
    size_t next = 0;
    for (size_t i = 0; i < text.size(); i = next) {
        const char32_t cp = eng::decodeUtf8At(text, i, &next);
        if (text[i] != '\n' && !eng::LabelBMFont::fontHasGlyph(label->getFntFile(), cp) &&
            out.find(text.substr(i, next - i)) == std::string::npos)
            out += text.substr(i, next - i);
    }
    return out;
}

// What does not draw or fit in one built tree, a line each.
void check(const SceneFile& file, const eng::Node* root, const eng::Node* node, std::vector<std::string>& problems) {
    const std::string where = file.lang + " " + file.path + " " + pathOf(node, root) + ": ";
    if (const auto* bitmap = dynamic_cast<const eng::LabelBMFont*>(node)) {
        if (!bitmap->getString().empty() && bitmap->lacksAGlyph())
            problems.push_back(where + "\"" + bitmap->getString() + "\" in " +
                               (bitmap->getFntFile().empty() ? std::string("no font") : bitmap->getFntFile()) +
                               ", which lacks \"" + lackedCharacters(bitmap) + "\"");
    }
    if (const auto* ttf = dynamic_cast<const eng::LabelTTF*>(node)) {
        const eng::Size& box = ttf->getDimensions();
        const float high = float(ttf->getLineCount()) * ttf->getFontSize() * eng::kTextLineHeightRatio;
        if (box.width > 0 && box.height > 0 && ttf->getLineBreakMode() == eng::kLineBreakModeWordWrap &&
            high > box.height + 0.5f)
            problems.push_back(where + "\"" + ttf->getString() + "\" takes " + std::to_string(ttf->getLineCount()) +
                               " lines, " + std::to_string(int(high)) + " high in a box " +
                               std::to_string(int(box.height)) + " high");
    }
    if (auto* button = const_cast<eng::ControlButton*>(dynamic_cast<const eng::ControlButton*>(node))) {
        // Each state's title as the button shows it in that state; a title once.
        std::vector<std::string> titles;
        const auto look = [&]() {
            const std::string& title = button->getCurrentTitle();
            if (button->doesTitleFit() || std::find(titles.begin(), titles.end(), title) != titles.end()) return;
            titles.push_back(title);
            char line[160];
            std::snprintf(line, sizeof line, "title \"%s\" needs less than %.1f of its size in %.0f x %.0f",
                          title.c_str(), double(eng::kMinTitleScale), double(button->getContentSize().width),
                          double(button->getContentSize().height));
            problems.push_back(where + line);
        };
        look();
        button->setHighlighted(true);
        look();
        button->setHighlighted(false);
        button->setSelected(!button->isSelected());
        look();
        button->setSelected(!button->isSelected());
        button->setEnabled(!button->isEnabled());
        look();
        button->setEnabled(!button->isEnabled());
    }
    for (const eng::Node* child : node->getChildren()) check(file, root, child, problems);
}

class SceneLabels : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::setLogToStderr(false);
        eng::FileUtils::getInstance()->setSearchPaths({kResources + "/"});
        eng::LabelBMFont::purgeCachedData();
    }
    void TearDown() override {
        eng::test::resetEngine();
        eng::setLogToStderr(true);
    }
};

} // namespace

TEST_F(SceneLabels, EveryLabelDrawsItsTextAndEveryTitleFitsInEveryLanguage) {
    size_t zips = 0;
    const std::vector<SceneFile> files = allSceneFiles(&zips);
    ASSERT_EQ(zips, kLocalizedFolders.size()) << "every translated language's scenes.zip in " << ZUNK_CONTENT_DIR;
    std::map<std::string, size_t> perLanguage;
    for (const SceneFile& f : files) ++perLanguage[f.lang];
    ASSERT_GT(perLanguage["en"], 500u) << "too few packaged scene files to be reading Resources/";
    for (const auto& [folder, lang] : kLocalizedFolders)
        EXPECT_GT(perLanguage[lang], 200u) << lang << ": too few translated scene files";

    std::vector<std::string> problems;
    eng::ScopedLogCapture quiet;   // the game classes have no loaders here: each is built as its kind
    eng::Node* owner = eng::Node::create();
    for (const SceneFile& file : files) {
        eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        eng::CCBReader* reader = new eng::CCBReader(library);
        eng::Node* root = reader->readNodeGraphFromData(file.bytes, owner, eng::Size(480, 800));
        reader->release();
        if (!root) {
            problems.push_back(file.lang + " " + file.path + ": not a scene file");
            continue;
        }
        root->retain();
        check(file, root, root, problems);
        root->release();
        quiet.clear();
    }
    std::string all;
    for (const std::string& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " label(s) that do not draw or fit:\n" << all;
}
