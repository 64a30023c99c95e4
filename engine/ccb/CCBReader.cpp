// Reading runs in one pass over the document's node tree, depth first: each node is created
// by its loader, given its properties, its children, and then offered to its binding target,
// so a bound node is complete when the target sees it. Timelines come after the tree (their
// tracks name nodes of the document), then the autoplay timeline is started, and last the
// "loaded" notifications go out, custom nodes in the order their subtrees finished and then
// the owner. A nested scene file ("CCBFile") is a document of its own with its own root,
// timelines and animation manager, read with the same owner.
#include "engine/ccb/CCBReader.h"

#include "engine/base/StorageWorker.h"
#include "engine/ccb/CCBKeyIndex.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Missing.h"
#include "engine/platform/ParsedFiles.h"
#include "engine/node/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/Control.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include "engine/base/Json.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace eng {
namespace {
const std::string kEmpty;
const Json::Value kNoItems(Json::arrayValue);

// Whether stored files may shadow packaged ones this launch, and who is told of the first time one does.
std::atomic<bool> g_storedAllowed{true};
std::atomic<bool> g_storedUseTold{false};
std::atomic<void (*)()> g_firstStoredUse{nullptr};

std::string stringOr(const Json::Value& desc, const char* key, const std::string& fallback) {
    const Json::Value& v = jr::field(desc, key);
    return v.isString() ? jr::textOf(v) : fallback;
}

// The same as a view of the document's string, which jsoncpp keeps NUL-terminated.
std::string_view viewOr(const Json::Value& desc, const char* key, std::string_view fallback) {
    const Json::Value& v = jr::field(desc, key);
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!v.isString() || !v.getString(&begin, &end) || !begin) return fallback;
    return std::string_view(begin, static_cast<size_t>(end - begin));
}
} // namespace

// One node description as every build reads it: its kind, names and binding, and the index of its
// keys for the loaders' properties. Read once per document, so a build looks nothing up by key in
// the JSON tree; what a build reports about the description is still reported by the build.
struct CCBReader::TreeNode {
    enum class Bind : unsigned char { kOwner, kRoot, kNone, kBad };
    const Json::Value* desc = nullptr;
    bool isObject = false;
    bool isSubFile = false;       // "type": "CCBFile"
    bool badChildren = false;     // "children" given but not an array
    Bind bind = Bind::kOwner;
    int z = 0;
    int nameId = -1;              // the name's index among the document's names; -1 without a name
    int firstChild = -1, nextSibling = -1;
    size_t firstKey = 0;
    std::string name;
    // Views of the document's own strings (kept with it, each ending in a NUL) or of literals.
    std::string_view type, className, file, selector, selectorTarget;
    const Json::Value* customProperties = nullptr;   // null when absent
    CCBKeyIndex keys;
};

struct CCBReader::NodeTree {
    std::vector<TreeNode> nodes;   // depth first, as built; the root first
    std::vector<CCBKeyIndex::Key> keys;
    std::unordered_map<std::string, int> nameIds;
    int idOfName(const std::string& name) const {
        auto it = nameIds.find(name);
        return it == nameIds.end() ? -1 : it->second;
    }
};

struct CCBReader::Build {
    std::string fileName;
    Ref* owner = nullptr;
    Node* root = nullptr;
    NodeLoader* rootLoader = nullptr;
    CCBAnimationManager* manager = nullptr;
    const NodeTree* tree = nullptr;
    const TreeNode* current = nullptr;                     // the node whose loader runs
    std::vector<Node*> named;                              // first node of each name, by name id
    std::vector<std::pair<Node*, NodeLoader*>> listeners;  // nodes to tell "loaded"
    std::vector<std::pair<const TreeNode*, Node*>> probed; // a probe build's nodes, as built
    // The binding targets' roles, each looked up once per build rather than once per node.
    struct Roles {
        Ref* of = nullptr;
        bool known = false;
        CCBMemberVariableAssigner* assigner = nullptr;
        CCBSelectorResolver* resolver = nullptr;
    };
    Roles ownerRoles, rootRoles;
    const Roles& rolesOf(Ref* target) {
        Roles& r = target == owner ? ownerRoles : rootRoles;
        if (!r.known || r.of != target) {
            r.of = target;
            r.known = true;
            r.assigner = dynamic_cast<CCBMemberVariableAssigner*>(target);
            r.resolver = dynamic_cast<CCBSelectorResolver*>(target);
        }
        return r;
    }
};

CCBReader::CCBReader(NodeLoaderLibrary* library, CCBMemberVariableAssigner* memberAssigner,
                     CCBSelectorResolver* selectorResolver, NodeLoaderListener* listener)
    : m_library(library), m_memberAssigner(memberAssigner), m_selectorResolver(selectorResolver),
      m_listener(listener) {
    safeRetain(m_library);
}

CCBReader::~CCBReader() { safeRelease(m_library); }

// --- reading -----------------------------------------------------------------------------

Node* CCBReader::readNodeGraphFromFile(const char* fileName, Ref* owner) {
    return readNodeGraphFromFile(fileName, owner, Director::getInstance()->getWinSize(), nullptr);
}

Node* CCBReader::readNodeGraphFromFile(const char* fileName, Ref* owner, CCBAnimationManager** animationManager) {
    return readNodeGraphFromFile(fileName, owner, Director::getInstance()->getWinSize(), animationManager);
}

Node* CCBReader::readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize) {
    return readNodeGraphFromFile(fileName, owner, parentSize, nullptr);
}

Node* CCBReader::readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize,
                                       CCBAnimationManager** animationManager) {
    if (animationManager) *animationManager = nullptr;
    const std::string name = fileName ? fileName : "";
    Document document = documentOfFile(name);
    if (!document) return nullptr;
    Node* root = buildDocument(*document, name, owner, parentSize, animationManager, &document);
    if (root || m_depth > 0) return root;
    // A stored file that parses but builds nothing: the packaged one, once more.
    FileUtils* files = FileUtils::getInstance();
    if (!files->isInWritableRoot(files->fullPathForFilename(name))) return nullptr;
    Document packaged = packagedDocumentOf(name);
    if (!packaged) return nullptr;
    return buildDocument(*packaged, name, owner, parentSize, animationManager, &packaged);
}

Node* CCBReader::readNodeGraphFromDocument(const Json::Value& document, const std::string& fileName, Ref* owner,
                                           const Size& parentSize, CCBAnimationManager** animationManager) {
    if (animationManager) *animationManager = nullptr;
    return buildDocument(document, fileName, owner, parentSize, animationManager);
}

Node* CCBReader::readNodeGraphFromDocument(const Document& document, const std::string& fileName, Ref* owner,
                                           const Size& parentSize, CCBAnimationManager** animationManager) {
    if (animationManager) *animationManager = nullptr;
    if (!document) return nullptr;
    return buildDocument(*document, fileName, owner, parentSize, animationManager, &document);
}

Node* CCBReader::readNodeGraphFromData(const unsigned char* bytes, size_t size, Ref* owner, const Size& parentSize,
                                       CCBAnimationManager** animationManager) {
    if (animationManager) *animationManager = nullptr;
    if (!bytes || size == 0) {
        log("[ccb] (data): no bytes to read");
        return nullptr;
    }
    return readDocument(bytes, size, "(data)", owner, parentSize, animationManager);
}

Node* CCBReader::readNodeGraphFromData(const std::vector<unsigned char>& bytes, Ref* owner, const Size& parentSize,
                                       CCBAnimationManager** animationManager) {
    return readNodeGraphFromData(bytes.data(), bytes.size(), owner, parentSize, animationManager);
}

std::vector<unsigned char> CCBReader::getBytesOfFile(const char* fileName) {
    if (!fileName || !*fileName) {
        log("[ccb] no scene file name given");
        return {};
    }
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fileName);
    std::vector<unsigned char> bytes;
    const bool stored = !path.empty() && files->isInWritableRoot(path);
    const std::string packaged = stored && !g_storedAllowed.load() ? files->packagedPathFor(fileName) : std::string();
    if (!packaged.empty()) {
        // Stored files are off for this launch.
        bytes = files->getDataFromFile(packaged);
    } else {
        if (!path.empty()) bytes = files->getDataFromFile(path);
        if (stored) {
            Document document = bytes.empty() ? nullptr : parseDocument(bytes.data(), bytes.size(), fileName);
            if (!buildsAsPackaged(document, fileName)) {
                const std::string fallback = files->packagedPathFor(fileName);
                if (!fallback.empty()) {
                    noteFallback(fileName);
                    bytes = files->getDataFromFile(fallback);
                }
            } else {
                noteStoredUse(fileName);
            }
        }
    }
    // A file not found was logged as missing by the look-up.
    if (bytes.empty() && !path.empty()) log("[ccb] %s: scene file empty or unreadable", fileName);
    return bytes;
}

namespace {
// Scene files parsed since launch, on any thread (what tests of reading ahead count).
std::atomic<size_t> g_parsed{0};
// Timeline plans read since launch, on any thread (the same).
std::atomic<size_t> g_planned{0};
// Node trees read since launch, on any thread (the same).
std::atomic<size_t> g_trees{0};
// Verdicts on stored files made since launch (the same).
std::atomic<size_t> g_judged{0};

// The kept parsed files by full path, under the stamp of the file each was read from. Never
// destroyed: caches emptied from other objects' destructors at exit still find it.
ParsedFiles<>& keptDocuments() {
    static auto* kept = new ParsedFiles<>();
    return *kept;
}

} // namespace

// A scene file's timelines as read from its document: everything but the nodes and callback
// targets of one build, which differ from build to build. Keys are shared with every build.
struct CCBReader::TimelinePlan {
    struct TrackPlan {
        std::string nodeName;
        ccb::TrackProperty property = ccb::TrackProperty::kOpacity;
        std::shared_ptr<const std::vector<ccb::Keyframe>> keys;
    };
    struct CallbackPlan {
        double t = 0;
        std::string selectorName;
        std::string target;
    };
    struct SequencePlan {
        std::string name;
        double duration = 0;
        int chainedId = -1;
        std::vector<TrackPlan> tracks;
        std::vector<CallbackPlan> callbacks;   // sorted by time
    };
    std::vector<SequencePlan> sequences;
    int autoplay = -1;
};

// What reading a file's timelines finds wrong: told through the reader, or only noted when there
// is none (reading ahead, which never logs: a plan with notes is left to the first build).
struct CCBReader::PlanNotes {
    CCBReader* reader = nullptr;
    bool any = false;
    void operator()(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        any = true;
        if (!reader) return;
        char text[1024];
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(text, sizeof text, fmt, args);
        va_end(args);
        reader->warn("%s", text);
    }
};

namespace {
// The plans of kept documents, by the address of their "timelines" value; the weak pointer tells
// a plan whose document is gone (and whose address may have been reused) from a live one.
struct KeptPlan {
    std::weak_ptr<const Json::Value> document;
    std::shared_ptr<const CCBReader::TimelinePlan> plan;
};
std::mutex& planMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}
std::map<const Json::Value*, KeptPlan>& keptPlans() {
    static auto* kept = new std::map<const Json::Value*, KeptPlan>();
    return *kept;
}
// The node trees of kept documents, by the document's address, kept as the plans are.
struct KeptTree {
    std::weak_ptr<const Json::Value> document;
    std::shared_ptr<const CCBReader::NodeTree> tree;
};
std::map<const Json::Value*, KeptTree>& keptTrees() {
    static auto* kept = new std::map<const Json::Value*, KeptTree>();
    return *kept;
}
size_t g_treeSweepAt = 64;   // under planMutex()
// Drops the entries whose documents are gone once the table has doubled since the last sweep.
template <class Table>
void sweepExpired(Table& table, size_t& sweepAt) {
    if (table.size() < sweepAt) return;
    for (auto it = table.begin(); it != table.end();)
        it = it->second.document.expired() ? table.erase(it) : std::next(it);
    sweepAt = std::max<size_t>(64, table.size() * 2);
}
} // namespace

void CCBReader::noteFallback(const std::string& fileName) {
    static std::mutex mutex;
    static auto* noted = new std::set<std::string>();
    std::lock_guard<std::mutex> lock(mutex);
    if (noted->insert(fileName).second)
        log("[ccb] %s: the stored file cannot be used; the packaged one is read instead", fileName.c_str());
}

CCBReader::Document CCBReader::packagedDocumentOf(const std::string& fileName) {
    Document document = packagedQuietly(fileName);
    if (document) noteFallback(fileName);
    return document;
}

CCBReader::Document CCBReader::packagedQuietly(const std::string& fileName) {
    const std::string packaged = FileUtils::getInstance()->packagedPathFor(fileName);
    if (packaged.empty()) return nullptr;
    FileUtils::FileStamp stamp;
    const bool known = FileUtils::getInstance()->frameStampOf(packaged, &stamp);
    if (known) {
        if (Document kept = keptDocuments().find(packaged, stamp)) return kept;
    }
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(packaged);
    Document document = bytes.empty() ? nullptr : parseDocument(bytes.data(), bytes.size(), fileName);
    if (document && known) keptDocuments().put(packaged, stamp, document);
    return document;
}

namespace {
// What a scene file builds at its root: its game class, or its node type when it names none.
std::string rootKindOf(const Json::Value& document) {
    const Json::Value& root = jr::field(document, "root");
    const std::string className = stringOr(root, "class", "");
    return className.empty() ? stringOr(root, "type", "Node") : className;
}

// Whether a stored document may stand in for the packaged one, by the document's address, kept as
// the plans are: the answer holds for as long as the document lives.
struct KeptVerdict {
    std::weak_ptr<const Json::Value> document;
    bool usable = false;
};
std::map<const Json::Value*, KeptVerdict>& keptVerdicts() {
    static auto* kept = new std::map<const Json::Value*, KeptVerdict>();
    return *kept;
}
size_t g_verdictSweepAt = 64;   // under planMutex()

// Names of a file whose stored version was refused, each logged once.
bool firstRefusalOf(const std::string& fileName) {
    static std::mutex mutex;
    static auto* told = new std::set<std::string>();
    std::lock_guard<std::mutex> lock(mutex);
    return told->insert(fileName).second;
}

// "a, b, c and 12 more": the first few of a list, for a log line.
std::string firstFew(const std::vector<std::string>& items) {
    constexpr size_t kShown = 4;
    std::string text;
    for (size_t i = 0; i < items.size() && i < kShown; ++i) text += (i ? ", " : "") + items[i];
    if (items.size() > kShown) text += " and " + std::to_string(items.size() - kShown) + " more";
    return text;
}
} // namespace

namespace {
// What kept documents bind, by the document's address, kept as the plans are: the packaged file a
// stored one is judged against is listed once.
struct KeptBindings {
    std::weak_ptr<const Json::Value> document;
    std::vector<std::string> bindings;
};
std::map<const Json::Value*, KeptBindings>& keptBindings() {
    static auto* kept = new std::map<const Json::Value*, KeptBindings>();
    return *kept;
}
size_t g_bindingsSweepAt = 64;   // under planMutex()
} // namespace

std::vector<std::string> CCBReader::bindingsOf(const Document& document) {
    std::vector<std::string> out;
    if (!document) return out;
    {
        std::lock_guard<std::mutex> lock(planMutex());
        auto it = keptBindings().find(document.get());
        if (it != keptBindings().end() && it->second.document.lock() == document) return it->second.bindings;
    }
    std::shared_ptr<const NodeTree> tree = treeOf(*document, &document);
    for (const TreeNode& n : tree->nodes) {
        if (!n.isObject) continue;
        const bool member = !n.name.empty() && (n.bind == TreeNode::Bind::kOwner || n.bind == TreeNode::Bind::kRoot);
        if (member || !n.selector.empty()) {
            const std::string kind = " (" + std::string(n.className.empty() ? n.type : n.className) + ")";
            if (member)
                out.push_back(std::string(n.bind == TreeNode::Bind::kOwner ? "owner" : "root") + " member " + n.name + kind);
            if (!n.selector.empty())
                out.push_back(std::string(n.selectorTarget) + " selector " + std::string(n.selector) + kind);
        }
        if (n.isSubFile && !n.file.empty()) out.push_back("file " + std::string(n.file));
    }
    const Json::Value& timelines = jr::field(*document, "timelines");
    for (const Json::Value& tl : timelines.isArray() ? timelines : kNoItems) {
        const Json::Value& callbacks = tl.isObject() ? jr::field(tl, "callbacks") : kNoItems;
        for (const Json::Value& c : callbacks.isArray() ? callbacks : kNoItems) {
            const Json::Value& selector = c.isObject() ? jr::field(c, "selector") : kNoItems;
            if (selector.isString()) out.push_back(stringOr(c, "target", "owner") + " callback " + jr::textOf(selector));
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    std::lock_guard<std::mutex> lock(planMutex());
    sweepExpired(keptBindings(), g_bindingsSweepAt);
    keptBindings()[document.get()] = KeptBindings{document, out};
    return out;
}

bool CCBReader::judgeStored(const Document& stored, const std::string& fileName) {
    // A name the app was not packaged with is new content: nothing to stand in for.
    Document packaged = packagedQuietly(fileName);
    if (!packaged || packaged == stored) return true;
    // The code that opens this file casts the root to the packaged class: another class would
    // leave its screen empty on every launch for as long as the stored file stays.
    const std::string want = rootKindOf(*packaged), got = rootKindOf(*stored);
    if (want != got) {
        if (firstRefusalOf(fileName))
            log("[ccb] %s: the stored file builds %s, the packaged one %s", fileName.c_str(), got.c_str(), want.c_str());
        return false;
    }
    // A member or button the code binds that is not there leaves the screen without it: an empty
    // menu, a box without its OK.
    const std::vector<std::string> needed = bindingsOf(packaged), given = bindingsOf(stored);
    std::vector<std::string> lacking;
    std::set_difference(needed.begin(), needed.end(), given.begin(), given.end(), std::back_inserter(lacking));
    if (!lacking.empty()) {
        if (firstRefusalOf(fileName))
            log("[ccb] %s: the stored file lacks what the packaged one binds: %s", fileName.c_str(),
                firstFew(lacking).c_str());
        return false;
    }
    // Texts gone where the packaged screen writes them leave a menu of blank labels and buttons.
    const std::vector<std::string> blank = blankCaptions(packaged, stored);
    if (!blank.empty()) {
        if (firstRefusalOf(fileName))
            log("[ccb] %s: the stored file leaves blank what the packaged one writes: %s", fileName.c_str(),
                firstFew(blank).c_str());
        return false;
    }
    // Bound but out of a finger's reach is as bad: a notice whose OK is hidden, off the window, of
    // no size, covered, switched off or under a button laid over it stays up on every launch, a
    // lobby whose panel holder is hidden has no way on.
    const ReachTable offered = reachOf(packaged, fileName);
    const std::vector<std::string> lost = lostReach(offered, reachOf(stored, fileName, &offered));
    if (lost.empty()) return true;
    if (firstRefusalOf(fileName))
        log("[ccb] %s: the stored file keeps from the player what the packaged one offers: %s", fileName.c_str(),
            firstFew(lost).c_str());
    return false;
}

namespace {
// A node's caption as its loader sets it: a label's "text", a button's normal title ("states"
// over "title"); null for any other node or none given.
const Json::Value* captionOf(const CCBReader::TreeNode& n) {
    if (!n.isObject) return nullptr;
    if (n.type == "LabelTTF" || n.type == "LabelBMFont") {
        const Json::Value& written = jr::field(*n.desc, "text");
        return written.isString() ? &written : nullptr;
    }
    if (n.type != "ControlButton") return nullptr;
    const Json::Value& states = jr::field(*n.desc, "states");
    const Json::Value& normal = states.isObject() ? jr::field(states, "normal") : kNoItems;
    const Json::Value& stateTitle = normal.isObject() ? jr::field(normal, "title") : kNoItems;
    if (stateTitle.isString()) return &stateTitle;
    const Json::Value& title = jr::field(*n.desc, "title");
    return title.isString() ? &title : nullptr;
}

// No text but blanks: spaces, tabs, line ends, no-break and ideographic spaces.
bool isBlank(const Json::Value* caption) {
    if (!caption) return true;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!caption->getString(&begin, &end) || !begin) return true;
    const std::string_view text(begin, static_cast<size_t>(end - begin));
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r') ++i;
        else if (text.compare(i, 2, "\xC2\xA0") == 0) i += 2;
        else if (text.compare(i, 3, "\xE3\x80\x80") == 0) i += 3;
        else return false;
    }
    return true;
}
} // namespace

std::vector<std::string> CCBReader::blankCaptions(const Document& packaged, const Document& stored) {
    std::vector<std::string> blank;
    if (!packaged || !stored) return blank;
    std::shared_ptr<const NodeTree> want = treeOf(*packaged, &packaged), got = treeOf(*stored, &stored);
    // The stored file's captions by name and place among the nodes of that name.
    std::map<std::pair<std::string, int>, const TreeNode*> byName;
    std::map<std::string, int> seen;
    for (const TreeNode& n : got->nodes)
        if (n.isObject && !n.name.empty()) byName.emplace(std::make_pair(n.name, seen[n.name]++), &n);
    seen.clear();
    for (const TreeNode& n : want->nodes) {
        if (!n.isObject || n.name.empty()) continue;
        const int place = seen[n.name]++;
        if (isBlank(captionOf(n))) continue;
        auto it = byName.find(std::make_pair(n.name, place));
        if (it == byName.end() || it->second->type != n.type) continue;
        if (isBlank(captionOf(*it->second))) blank.push_back(n.name + " (" + std::string(n.type) + ")");
    }
    return blank;
}

// --- what a player can reach ---------------------------------------------------------------

namespace {
// Points a box may pass the window's edge by: layouts sit on whole points, transforms round.
constexpr float kEdgeSlack = 1;

bool isLabelKind(std::string_view type) { return type == "LabelTTF" || type == "LabelBMFont"; }

// The reach of one built node (see CCBReader::Reach); sized: whether its box is a touch target
// of its own rather than a text's extent.
// What the engine draws the node with: its own opacity times that of every ancestor that
// cascades its opacity down to it.
int drawnOpacity(const Node* node) {
    int opacity = node->getOpacity();
    for (const Node* p = node->getParent(); p && p->isCascadeOpacityEnabled() && opacity > 0; p = p->getParent())
        opacity = opacity * p->getOpacity() / 255;
    return opacity;
}

unsigned reachOfNode(const Node* node, bool sized, const Size& window) {
    unsigned reach = 0;
    bool shown = true;
    for (const Node* n = node; n && shown; n = n->getParent())
        shown = n->isVisible() && n->getScaleX() != 0 && n->getScaleY() != 0 && std::isfinite(n->getScaleX()) &&
                std::isfinite(n->getScaleY());
    if (shown && drawnOpacity(node) > 0) reach |= CCBReader::kReachShown;

    const Size size = sized ? node->getContentSize() : Size();
    const Rect box = node->nodeToWorldTransform().applyRect(
        sized ? Rect(Point(), size) : Rect(node->getAnchorPointInPoints(), Size()));
    const float left = box.origin.x, bottom = box.origin.y;
    const float width = box.size.width, height = box.size.height;
    if (!std::isfinite(left) || !std::isfinite(bottom) || !std::isfinite(width) || !std::isfinite(height)) return reach;
    if (left >= -kEdgeSlack && bottom >= -kEdgeSlack && left + width <= window.width + kEdgeSlack &&
        bottom + height <= window.height + kEdgeSlack)
        reach |= CCBReader::kReachInWindow;
    if (sized && width >= CCBReader::kFingertip && height >= CCBReader::kFingertip) reach |= CCBReader::kReachFingertip;
    if (sized && width <= window.width + kEdgeSlack && height <= window.height + kEdgeSlack)
        reach |= CCBReader::kReachWindowSized;
    return reach;
}

std::string reachLostText(unsigned lost) {
    // A node not shown is neither touched nor covered: being hidden says it all.
    if (lost & CCBReader::kReachShown) lost &= ~(CCBReader::kReachTouched | CCBReader::kReachUncovered);
    std::string text;
    const std::pair<unsigned, const char*> kWords[] = {{CCBReader::kReachShown, "hidden"},
                                                      {CCBReader::kReachInWindow, "outside the window"},
                                                      {CCBReader::kReachFingertip, "too small to touch"},
                                                      {CCBReader::kReachWindowSized, "larger than the window"},
                                                      {CCBReader::kReachTouched, "not reached by a touch"},
                                                      {CCBReader::kReachUncovered, "covered"},
                                                      {CCBReader::kReachSettled, "in an entry loop too long to weigh"}};
    for (const auto& w : kWords)
        if (lost & w.first) text += (text.empty() ? "" : ", ") + std::string(w.second);
    return text;
}
} // namespace

namespace {
// A bound node of a probe build, with what it offers in every state seen so far.
struct BoundNode {
    Node* node = nullptr;
    bool sized = false;               // a touch target of its own, not a text's extent
    Control* control = nullptr;       // a button: hit through its own handler
    MenuItem* item = nullptr;         // a menu item: hit through its menu's
    int drawn = 0;                    // its place in the drawing order
    unsigned reach = ~0u;
    std::vector<std::string> texts;   // what it is bound as
};

// A node drawn in one colour or one picture that hides what lies under it: a colour layer, or a
// picture (sprite, nine-slice) shown at full opacity.
bool drawsOpaque(const Node* node) {
    if (dynamic_cast<const LayerColor*>(node)) return true;
    if (const auto* sprite = dynamic_cast<const Sprite*>(node))
        return !sprite->getTextureName().empty() && sprite->getTextureRect().size.width > 0 &&
               sprite->getTextureRect().size.height > 0;
    if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node))
        return !nine->getTextureName().empty() || !nine->getSpriteFrameName().empty();
    return false;
}

// The node's box in the window's space: its content box (a label with no text: its origin).
Rect worldBox(const Node* node) {
    return node->nodeToWorldTransform().applyRect(Rect(Point(), node->getContentSize()));
}

bool isFiniteBox(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

bool isUnder(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// Numbers the tree's nodes in the order a frame draws them (Node::visit: the children below
// zero, the node, the others), children in their z order.
void numberDrawing(const Node* node, std::unordered_map<const Node*, int>& order) {
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) numberDrawing(children[i], order);
    order.emplace(node, static_cast<int>(order.size()));
    for (; i < children.size(); ++i) numberDrawing(children[i], order);
}

// Registers the handlers of the tree's touch-enabled layers as entering the screen does: each
// layer before its children, children in their z order (Layer::onEnter, Node::onEnter).
void registerTouches(Node* node) {
    if (auto* layer = dynamic_cast<Layer*>(node); layer && layer->isTouchEnabled()) layer->registerWithTouchDispatcher();
    for (Node* child : node->getChildren()) registerTouches(child);
}

// Whether a finger put down on the node's centre gets to it: the dispatcher offers the touch to
// its handlers in their order, and the node's own (or its menu's, with it as the item hit) must
// claim it before a handler that swallows it does.
bool touchReaches(TouchDispatcher& dispatcher, const BoundNode& bound) {
    const Point at = TouchDispatcher::nodeCentreInWorld(bound.node);
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    dispatcher.touchBegan(0, at);
    bool reached = false;
    if (bound.control) {
        const TouchHandler* h = dispatcher.findHandler(bound.control);
        reached = h && !h->claimedTouches.empty();
    } else if (auto* menu = dynamic_cast<Menu*>(bound.item->getParent())) {
        const TouchHandler* h = dispatcher.findHandler(menu);
        reached = h && !h->claimedTouches.empty() && menu->getSelectedItem() == bound.item;
    }
    dispatcher.touchCancelled(0, at);
    return reached;
}

// Node pairs the cover test weighs in one state: a document past it is not a screen, and what it
// is not shown to leave uncovered it does not offer.
constexpr size_t kMaxCoverPairs = size_t(1) << 18;
} // namespace

void CCBReader::noteReach(const TimelinePlan& plan, const Size& window) {
    // The bound nodes, and every node of the file's own that could hide one of them.
    std::vector<BoundNode> bound;
    std::vector<Node*> covers;
    bool anyTouchable = false;
    for (const auto& entry : m_doc->probed) {
        const TreeNode& n = *entry.first;
        if (drawsOpaque(entry.second)) covers.push_back(entry.second);
        const bool member = !n.name.empty() && (n.bind == TreeNode::Bind::kOwner || n.bind == TreeNode::Bind::kRoot);
        if (!member && n.selector.empty()) continue;
        const std::string kind = " (" + std::string(n.className.empty() ? n.type : n.className) + ")";
        BoundNode b;
        if (member)
            b.texts.push_back(std::string(n.bind == TreeNode::Bind::kOwner ? "owner" : "root") + " member " + n.name + kind);
        if (!n.selector.empty()) b.texts.push_back(std::string(n.selectorTarget) + " selector " + std::string(n.selector) + kind);
        if (m_wanted) {
            b.texts.erase(std::remove_if(b.texts.begin(), b.texts.end(),
                                         [this](const std::string& t) { return m_wanted->count(t) == 0; }),
                          b.texts.end());
            if (b.texts.empty()) continue;
        }
        b.node = entry.second;
        b.sized = !isLabelKind(n.type);
        b.control = dynamic_cast<Control*>(entry.second);
        b.item = b.control ? nullptr : dynamic_cast<MenuItem*>(entry.second);
        anyTouchable = anyTouchable || b.control || b.item;
        bound.push_back(std::move(b));
    }
    if (bound.empty()) return;
    std::unordered_map<const Node*, int> drawing;
    numberDrawing(m_doc->root, drawing);
    // A node its parent's loader did not take is drawn nowhere.
    const auto drawnAt = [&drawing](const Node* n) {
        auto it = drawing.find(n);
        return it == drawing.end() ? -1 : it->second;
    };
    for (BoundNode& b : bound) b.drawn = drawnAt(b.node);

    // The screen's touch handlers, in a dispatcher of the probe's own.
    TouchDispatcher dispatcher;
    if (anyTouchable) {
        Director* director = Director::getInstance();
        TouchDispatcher* running = director->swapTouchDispatcher(&dispatcher);
        registerTouches(m_doc->root);
        director->swapTouchDispatcher(running);
    }

    const auto noteState = [&] {
        std::vector<std::pair<Node*, Rect>> opaque;
        for (Node* c : covers) {
            const Rect box = worldBox(c);
            if ((reachOfNode(c, true, window) & kReachShown) && drawnOpacity(c) == 255 && isFiniteBox(box))
                opaque.emplace_back(c, box);
        }
        const bool weighCovers = opaque.size() * bound.size() <= kMaxCoverPairs;
        for (BoundNode& b : bound) {
            unsigned reach = reachOfNode(b.node, b.sized, window) | kReachSettled;
            if ((b.control || b.item) && touchReaches(dispatcher, b)) reach |= kReachTouched;
            if ((reach & kReachShown) && weighCovers) {
                const Rect box = worldBox(b.node);
                bool covered = !isFiniteBox(box);
                for (size_t i = 0; i < opaque.size() && !covered; ++i) {
                    const Rect& over = opaque[i].second;
                    covered = drawnAt(opaque[i].first) > b.drawn && !isUnder(opaque[i].first, b.node) &&
                              over.getMinX() <= box.getMinX() && over.getMaxX() >= box.getMaxX() &&
                              over.getMinY() <= box.getMinY() && over.getMaxY() >= box.getMaxY();
                }
                if (!covered) reach |= kReachUncovered;
            }
            b.reach &= reach;
        }
    };
    const auto applyAt = [&](const TimelinePlan::SequencePlan& seq, double t) {
        for (const TimelinePlan::TrackPlan& tp : seq.tracks) {
            Node* node = m_doc->root;
            if (!tp.nodeName.empty()) {
                const int id = m_doc->tree->idOfName(tp.nodeName);
                node = id >= 0 ? m_doc->named[static_cast<size_t>(id)] : nullptr;
            }
            if (!node || !tp.keys || tp.keys->empty()) continue;
            ccb::Track track;
            track.node = node;
            track.property = tp.property;
            track.keys = tp.keys;
            ccb::applyTrackValue(node, tp.property, ccb::evaluateTrack(track, t));
        }
    };

    // The timelines played on entry: the autoplay one and its chain, until the chain ends or
    // comes back to a timeline it played.
    const int count = static_cast<int>(plan.sequences.size());
    std::vector<int> chain;
    std::vector<int> placeInChain(plan.sequences.size(), -1);
    int id = plan.autoplay;
    for (; id >= 0 && id < count && placeInChain[static_cast<size_t>(id)] < 0;
         id = plan.sequences[static_cast<size_t>(id)].chainedId) {
        placeInChain[static_cast<size_t>(id)] = static_cast<int>(chain.size());
        chain.push_back(id);
    }
    const int loopFrom = id >= 0 && id < count ? placeInChain[static_cast<size_t>(id)] : -1;
    if (chain.empty()) {
        noteState();
    } else if (loopFrom < 0) {
        // A chain that ends: each timeline passes, the last one's end stays.
        for (int at : chain) applyAt(plan.sequences[static_cast<size_t>(at)], plan.sequences[static_cast<size_t>(at)].duration);
        noteState();
    } else {
        // The timelines before the loop pass; the loop's states are all the player gets, seen twice
        // round, so the second round starts from what the loop itself leaves.
        for (int i = 0; i < loopFrom; ++i)
            applyAt(plan.sequences[static_cast<size_t>(chain[static_cast<size_t>(i)])],
                    plan.sequences[static_cast<size_t>(chain[static_cast<size_t>(i)])].duration);
        std::vector<std::pair<int, double>> states;   // (timeline, time)
        for (size_t i = static_cast<size_t>(loopFrom); i < chain.size(); ++i) {
            const TimelinePlan::SequencePlan& seq = plan.sequences[static_cast<size_t>(chain[i])];
            std::vector<double> times{0, seq.duration};
            for (const TimelinePlan::TrackPlan& tp : seq.tracks)
                for (const ccb::Keyframe& k : tp.keys ? *tp.keys : std::vector<ccb::Keyframe>())
                    if (k.t < seq.duration) times.push_back(k.t);
            std::sort(times.begin(), times.end());
            times.erase(std::unique(times.begin(), times.end()), times.end());
            for (double t : times) states.emplace_back(chain[i], t);
        }
        if (2 * states.size() > kMaxReachStates) {
            // More states than a check weighs: the loop's entry stands for them, and the node
            // does not count as settled.
            noteState();
            for (BoundNode& b : bound) b.reach &= ~kReachSettled;
        } else {
            for (int round = 0; round < 2; ++round) {
                for (const auto& state : states) {
                    applyAt(plan.sequences[static_cast<size_t>(state.first)], state.second);
                    noteState();
                }
            }
        }
    }

    if (anyTouchable) {
        dispatcher.removeAllDelegates();
        // What a touch started on the probe's nodes (a scroll view settling) goes with them.
        m_doc->root->cleanup();
    }
    for (const BoundNode& b : bound)
        for (const std::string& text : b.texts) (*m_probe)[text].push_back(b.reach);
}

namespace {
// The reach of kept documents' bound nodes, by the document's address, kept as the plans are, with
// the window it was found in.
struct KeptReach {
    std::weak_ptr<const Json::Value> document;
    Size window;
    CCBReader::ReachTable table;
};
std::map<const Json::Value*, KeptReach>& keptReaches() {
    static auto* kept = new std::map<const Json::Value*, KeptReach>();
    return *kept;
}
size_t g_reachSweepAt = 64;   // under planMutex()
} // namespace

CCBReader::ReachTable CCBReader::reachOf(const Document& document, const std::string& fileName,
                                         const ReachTable* wanted) {
    ReachTable table;
    if (!document) return table;
    const Size window = Director::getInstance()->getWinSize();
    if (!wanted) {
        std::lock_guard<std::mutex> lock(planMutex());
        auto it = keptReaches().find(document.get());
        if (it != keptReaches().end() && it->second.document.lock() == document &&
            it->second.window.width == window.width && it->second.window.height == window.height)
            return it->second.table;
    }
    {
        // Built quietly: what the build finds wrong is told when the screen is read for real.
        ScopedLogMute quiet;
        // The engine's own loaders, made once for every probe (main thread only, never changed).
        static NodeLoaderLibrary* const engineLoaders = [] {
            NodeLoaderLibrary* library = NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
            library->retain();
            return library;
        }();
        auto* probe = new CCBReader(engineLoaders);
        probe->m_probe = &table;
        probe->m_wanted = wanted;
        Node* root = probe->buildDocument(*document, fileName, nullptr, window, nullptr, &document);
        (void)root;   // autoreleased: nothing holds it
        probe->release();
    }
    if (wanted) return table;
    std::lock_guard<std::mutex> lock(planMutex());
    sweepExpired(keptReaches(), g_reachSweepAt);
    keptReaches()[document.get()] = KeptReach{document, window, table};
    return table;
}

std::vector<std::string> CCBReader::lostReach(const ReachTable& want, const ReachTable& got) {
    static const std::vector<unsigned> kNone;
    std::vector<std::string> lost;
    for (const auto& entry : want) {
        auto it = got.find(entry.first);
        const std::vector<unsigned>& offered = it == got.end() ? kNone : it->second;
        for (unsigned needed : entry.second) {
            // The stored node that comes closest, to say what it lacks.
            unsigned missing = needed;
            for (unsigned reach : offered) {
                const unsigned lacks = needed & ~reach;
                if (__builtin_popcount(lacks) < __builtin_popcount(missing)) missing = lacks;
            }
            if (missing) {
                lost.push_back(entry.first + ": " + reachLostText(missing));
                break;
            }
        }
    }
    return lost;
}

bool CCBReader::reachKept(const Document& document) {
    const Size window = Director::getInstance()->getWinSize();
    std::lock_guard<std::mutex> lock(planMutex());
    auto it = keptReaches().find(document.get());
    return it != keptReaches().end() && it->second.document.lock() == document &&
           it->second.window.width == window.width && it->second.window.height == window.height;
}

bool CCBReader::judgeAheadPart(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = fileName.empty() ? std::string() : files->fullPathForFilename(fileName);
    FileUtils::FileStamp stamp;
    if (path.empty() || !files->isInWritableRoot(path) || !files->frameStampOf(path, &stamp)) return false;
    const Document stored = keptDocuments().find(path, stamp);
    if (!stored) return false;
    {
        std::lock_guard<std::mutex> lock(planMutex());
        auto it = keptVerdicts().find(stored.get());
        if (it != keptVerdicts().end() && it->second.document.lock() == stored) return false;
    }
    // The two builds of a verdict are a part each: the packaged file's first, on its own.
    const Document packaged = packagedQuietly(fileName);
    if (packaged && packaged != stored && !reachKept(packaged)) {
        reachOf(packaged, fileName);
        return true;
    }
    buildsAsPackaged(stored, fileName);
    return false;
}

bool CCBReader::buildsAsPackaged(const Document& stored, const std::string& fileName) {
    if (!stored) return false;
    {
        std::lock_guard<std::mutex> lock(planMutex());
        auto it = keptVerdicts().find(stored.get());
        if (it != keptVerdicts().end() && it->second.document.lock() == stored) return it->second.usable;
    }
    g_judged.fetch_add(1, std::memory_order_relaxed);
    const bool usable = judgeStored(stored, fileName);
    std::lock_guard<std::mutex> lock(planMutex());
    sweepExpired(keptVerdicts(), g_verdictSweepAt);
    keptVerdicts()[stored.get()] = KeptVerdict{stored, usable};
    return usable;
}

namespace {
// The parse itself; false with the reason in *errors ("" for JSON that is not a scene file).
// What was kept for a document (its node tree, timelines' plan, verdict and reach) goes with it:
// the tables then hold only live documents' entries, and a run of short-lived documents (stored
// files judged and dropped) leaves nothing behind. No table holds a document itself, so none is
// ever destroyed under the lock.
template <class Table>
void eraseExpired(Table& table, const Json::Value* key) {
    auto it = table.find(key);
    if (it != table.end() && it->second.document.expired()) table.erase(it);
}

void dropDocument(const Json::Value* document) {
    {
        std::lock_guard<std::mutex> lock(planMutex());
        eraseExpired(keptTrees(), document);
        eraseExpired(keptBindings(), document);
        eraseExpired(keptVerdicts(), document);
        eraseExpired(keptReaches(), document);
        const Json::Value& timelines = jr::field(*document, "timelines");
        if (!timelines.isNull()) eraseExpired(keptPlans(), &timelines);
    }
    delete document;
}

CCBReader::Document parseQuietly(const unsigned char* bytes, size_t size, std::string* errors) {
    g_parsed.fetch_add(1, std::memory_order_relaxed);
    std::shared_ptr<Json::Value> doc(new Json::Value(), &dropDocument);
    if (!parseJson(reinterpret_cast<const char*>(bytes), size, *doc, errors)) return nullptr;
    const Json::Value& root = *doc;
    errors->clear();
    if (!root.isObject() || !jr::field(root, "root").isObject()) return nullptr;
    return doc;
}
} // namespace

CCBReader::Document CCBReader::parseDocument(const unsigned char* bytes, size_t size, const std::string& fileName) {
    std::string errors;
    Document doc = parseQuietly(bytes, size, &errors);
    if (doc) return doc;
    if (!errors.empty()) {
        std::replace(errors.begin(), errors.end(), '\n', ' ');
        log("[ccb] %s: not a scene file (bad JSON: %s)", fileName.c_str(), errors.c_str());
    } else {
        log("[ccb] %s: not a scene file (no \"root\" node object)", fileName.c_str());
    }
    return nullptr;
}

CCBReader::Document CCBReader::documentOfFile(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = fileName.empty() ? std::string() : files->fullPathForFilename(fileName);
    const bool stored = !path.empty() && files->isInWritableRoot(path);
    if (stored && !g_storedAllowed.load()) {
        if (Document packaged = packagedQuietly(fileName)) return packaged;
    }
    FileUtils::FileStamp stamp;
    const bool known = files->frameStampOf(path, &stamp);
    if (known) {
        if (Document kept = keptDocuments().find(path, stamp)) {
            // Read ahead keeps a stored file as it is; whether it may stand in is asked here.
            if (stored) {
                if (!buildsAsPackaged(kept, fileName)) {
                    if (Document packaged = packagedDocumentOf(fileName)) return packaged;
                } else {
                    noteStoredUse(fileName);
                }
            }
            return kept;
        }
    }
    if (stored) {
        // Kept as it is, like a file read ahead, with its verdict: the next read asks nothing more.
        std::vector<unsigned char> bytes = files->getDataFromFile(path);
        Document document = bytes.empty() ? nullptr : parseDocument(bytes.data(), bytes.size(), fileName);
        if (document && known) keptDocuments().put(path, stamp, document);
        else keptDocuments().erase(path);
        if (buildsAsPackaged(document, fileName)) {
            noteStoredUse(fileName);
            return document;
        }
        if (Document packaged = packagedDocumentOf(fileName)) return packaged;
        if (bytes.empty()) log("[ccb] %s: scene file empty or unreadable", fileName.c_str());
        return nullptr;
    }
    std::vector<unsigned char> bytes = getBytesOfFile(fileName.c_str());
    Document document = bytes.empty() ? nullptr : parseDocument(bytes.data(), bytes.size(), fileName);
    if (!path.empty()) {
        if (document && known) keptDocuments().put(path, stamp, document);
        else keptDocuments().erase(path);
    }
    return document;
}

bool CCBReader::keepFileAt(const std::string& fullPath) {
    FileUtils::FileStamp stamp;
    if (!FileUtils::stampOf(fullPath, &stamp)) return false;
    if (keptDocuments().adoptForReadAhead(fullPath, stamp)) return true;
    std::vector<unsigned char> bytes;
    if (!FileUtils::readFileAt(fullPath, bytes) || bytes.empty()) return false;
    std::string errors;
    Document document = parseQuietly(bytes.data(), bytes.size(), &errors);
    // Read again after the parse: a file replaced meanwhile is left to the next read by name.
    FileUtils::FileStamp after;
    if (!document || !FileUtils::stampOf(fullPath, &after) || after != stamp) return false;
    // A read by name that got there first keeps its document (the same file's).
    if (keptDocuments().putIfAbsent(fullPath, stamp, document, true) != document) return true;
    // Its node tree is read ahead too: reading it reports nothing (the builds do).
    std::shared_ptr<const NodeTree> tree = readTree(*document);
    {
        std::lock_guard<std::mutex> lock(planMutex());
        sweepExpired(keptTrees(), g_treeSweepAt);
        keptTrees()[document.get()] = KeptTree{document, std::move(tree)};
    }
    // The timelines are planned ahead too, unless reading them finds something to report.
    const Json::Value& timelines = jr::field(*document, "timelines");
    if (timelines.isNull()) return true;
    PlanNotes silent;
    std::shared_ptr<const TimelinePlan> plan = readTimelines(timelines, silent);
    if (silent.any) return true;
    std::lock_guard<std::mutex> lock(planMutex());
    keptPlans()[&timelines] = KeptPlan{document, std::move(plan)};
    return true;
}

CCBReader::Document CCBReader::keptDocumentOf(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = fileName.empty() ? std::string() : files->fullPathForFilename(fileName);
    FileUtils::FileStamp stamp;
    Document kept = files->frameStampOf(path, &stamp) ? keptDocuments().find(path, stamp) : nullptr;
    if (kept && files->isInWritableRoot(path)) {
        if (!g_storedAllowed.load() && !files->packagedPathFor(fileName).empty()) return nullptr;
        if (!buildsAsPackaged(kept, fileName)) return nullptr;
        noteStoredUse(fileName);
    }
    return kept;
}

void CCBReader::setStoredFilesAllowed(bool allowed) { g_storedAllowed.store(allowed); }

bool CCBReader::areStoredFilesAllowed() { return g_storedAllowed.load(); }

void CCBReader::setFirstStoredUseHook(void (*hook)()) {
    g_firstStoredUse.store(hook);
    g_storedUseTold.store(false);
}

void CCBReader::noteStoredUse(const std::string& fileName) {
    void (*hook)() = g_firstStoredUse.load();
    if (!hook || g_storedUseTold.load()) return;
    // New content (no packaged file of the name) stands in for nothing.
    if (FileUtils::getInstance()->packagedPathFor(fileName).empty()) return;
    if (g_storedUseTold.exchange(true)) return;
    hook();
}

size_t CCBReader::getParsedCount() { return g_parsed.load(std::memory_order_relaxed); }

size_t CCBReader::getPlannedCount() { return g_planned.load(std::memory_order_relaxed); }

size_t CCBReader::getTreeCount() { return g_trees.load(std::memory_order_relaxed); }

size_t CCBReader::getJudgedCount() { return g_judged.load(std::memory_order_relaxed); }

void CCBReader::purgeDocuments() {
    // What reading ahead parsed stays, with its timelines' plans: it is every scene file, and a
    // purge in a scene's destructor would otherwise leave every later screen to parse in its
    // frame. The rest is freed off the frame thread; the plans of what went are swept with the
    // other plans whose documents are gone (planOf).
    keptDocuments().clearAway();
}

size_t CCBReader::getReadAheadDocumentCount() { return keptDocuments().readAheadCount(); }

size_t CCBReader::getKeptDocumentCount() { return keptDocuments().size(); }

Node* CCBReader::readDocument(const unsigned char* bytes, size_t size, const std::string& fileName, Ref* owner,
                              const Size& parentSize, CCBAnimationManager** animationManager) {
    Document document = parseDocument(bytes, size, fileName);
    if (!document) return nullptr;
    return buildDocument(*document, fileName, owner, parentSize, animationManager);
}

namespace {
// Reads one description and its subtree into the tree, depth first; gives the node's index.
int readTreeNode(CCBReader::NodeTree& tree, const Json::Value& desc) {
    using TreeNode = CCBReader::TreeNode;
    const int index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    const Json::Value* children = nullptr;
    {
        TreeNode& n = tree.nodes.back();
        n.desc = &desc;
        n.isObject = desc.isObject();
        if (!n.isObject) return index;
        n.firstKey = tree.keys.size();
        n.keys = CCBKeyIndex::read(desc, tree.keys);
        n.type = viewOr(desc, "type", "Node");
        n.isSubFile = n.type == "CCBFile";
        n.className = viewOr(desc, "class", "");
        n.name = stringOr(desc, "name", "");
        n.file = viewOr(desc, "file", "");
        n.selector = viewOr(desc, "selector", "");
        n.selectorTarget = viewOr(desc, "selectorTarget", "owner");
        const std::string_view bind = viewOr(desc, "bind", "owner");
        n.bind = bind == "owner"  ? TreeNode::Bind::kOwner
                 : bind == "root" ? TreeNode::Bind::kRoot
                 : bind == "none" ? TreeNode::Bind::kNone
                                  : TreeNode::Bind::kBad;
        const Json::Value& z = jr::field(desc, "z");
        n.z = z.isInt() ? jr::intOf(z) : 0;
        const Json::Value& props = jr::field(desc, "customProperties");
        n.customProperties = props.isNull() ? nullptr : &props;
        if (!n.name.empty())
            n.nameId = tree.nameIds.emplace(n.name, static_cast<int>(tree.nameIds.size())).first->second;
        const Json::Value& list = jr::field(desc, "children");
        n.badChildren = !list.isNull() && !list.isArray();
        // A nested file's node builds the file, never children of its own.
        if (n.isSubFile || !list.isArray()) return index;
        children = &list;
    }
    int last = -1;
    for (const Json::Value& c : *children) {
        const int child = readTreeNode(tree, c);
        if (last < 0) tree.nodes[static_cast<size_t>(index)].firstChild = child;
        else tree.nodes[static_cast<size_t>(last)].nextSibling = child;
        last = child;
    }
    return index;
}
} // namespace

std::shared_ptr<const CCBReader::NodeTree> CCBReader::readTree(const Json::Value& document) {
    g_trees.fetch_add(1, std::memory_order_relaxed);
    auto tree = std::make_shared<NodeTree>();
    readTreeNode(*tree, jr::field(document, "root"));
    for (TreeNode& n : tree->nodes) n.keys.keys = tree->keys.data() + n.firstKey;
    return tree;
}

std::shared_ptr<const CCBReader::NodeTree> CCBReader::treeOf(const Json::Value& document, const Document* kept) {
    if (kept && *kept) {
        std::lock_guard<std::mutex> lock(planMutex());
        auto it = keptTrees().find(&document);
        if (it != keptTrees().end() && it->second.document.lock() == *kept) return it->second.tree;
    }
    std::shared_ptr<const NodeTree> tree = readTree(document);
    if (kept && *kept) {
        std::lock_guard<std::mutex> lock(planMutex());
        sweepExpired(keptTrees(), g_treeSweepAt);
        keptTrees()[&document] = KeptTree{*kept, tree};
    }
    return tree;
}

Node* CCBReader::buildDocument(const Json::Value& doc, const std::string& fileName, Ref* owner,
                               const Size& parentSize, CCBAnimationManager** animationManager,
                               const Document* kept) {
    if (m_depth >= kMaxFileDepth) {
        log("[ccb] %s: scene files nested deeper than %d; not read", fileName.c_str(), kMaxFileDepth);
        return nullptr;
    }
    // The tree is shared with the kept document's other builds; this build holds it to its end.
    std::shared_ptr<const NodeTree> tree = treeOf(doc, kept);
    Build d;
    d.fileName = fileName;
    d.owner = owner;
    d.tree = tree.get();
    d.named.assign(tree->nameIds.size(), nullptr);
    d.manager = CCBAnimationManager::create();
    d.manager->retain();   // ours until the root holds it
    Build* outer = m_doc;
    m_doc = &d;
    ++m_depth;

    Node* root = buildNode(tree->nodes.front(), nullptr, parentSize);
    if (root && m_probe) {
        noteReach(*planOf(jr::field(doc, "timelines"), kept), parentSize);
    } else if (root) {
        applyTimelines(*planOf(jr::field(doc, "timelines"), kept));
        int autoplay = d.manager->getAutoPlaySequenceId();
        if (autoplay >= 0) d.manager->runAnimationsForSequenceIdTweenDuration(autoplay, 0);
        for (auto& entry : d.listeners)
            if (auto* l = dynamic_cast<NodeLoaderListener*>(entry.first)) l->onNodeLoaded(entry.first, entry.second);
        if (m_depth == 1) {
            auto* ownerListener = owner ? dynamic_cast<NodeLoaderListener*>(owner) : nullptr;
            if (ownerListener && owner != root) ownerListener->onNodeLoaded(root, d.rootLoader);
            if (m_listener) m_listener->onNodeLoaded(root, d.rootLoader);
        }
        if (animationManager) *animationManager = d.manager;
    }

    --m_depth;
    m_doc = outer;
    d.manager->release();
    return root;
}

namespace {
// Whether the node's class hears "loaded": a cross-cast costs more than the rest of a small node's
// build, and a screen is built of a few classes, so the answer is kept per class (a class may have
// several type_info objects across libraries; each gives the same answer).
bool hearsLoaded(Node* node) {
    struct Known {
        const std::type_info* type;
        bool listens;
    };
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*node);
    for (const Known& k : known)
        if (k.type == type) return k.listens;
    const bool listens = dynamic_cast<NodeLoaderListener*>(node) != nullptr;
    // Classes are few; the bound only keeps a pathological run of them from growing the list.
    if (known.size() < 256) known.push_back(Known{type, listens});
    return listens;
}

// Makes a node description the one whose keys the loaders read, until the scope ends.
template <class Build, class TreeNode>
struct CurrentNode {
    Build* build;
    const TreeNode* outer;
    CurrentNode(Build* b, const TreeNode* n) : build(b), outer(b->current) { build->current = n; }
    ~CurrentNode() { build->current = outer; }
    CurrentNode(const CurrentNode&) = delete;
    CurrentNode& operator=(const CurrentNode&) = delete;
};
} // namespace

const CCBKeyIndex* CCBReader::keyIndexOf(const Json::Value& desc) const {
    return m_doc && m_doc->current && m_doc->current->desc == &desc ? &m_doc->current->keys : nullptr;
}

Node* CCBReader::buildNode(const TreeNode& desc, Node* parent, const Size& parentSize) {
    if (!desc.isObject) {
        warn("a node must be an object; skipped");
        return nullptr;
    }
    CurrentNode<Build, TreeNode> current(m_doc, &desc);
    if (desc.isSubFile) return buildSubFile(desc, parentSize);

    // Both views end in a NUL (see viewOr).
    const char* type = desc.type.data();
    NodeLoader* loader = nullptr;
    if (!desc.className.empty()) {
        loader = m_library ? m_library->getNodeLoader(desc.className.data()) : nullptr;
        if (!loader)
            logMissing("loader", std::string(desc.className),
                       (m_doc ? m_doc->fileName : std::string("(no file)")) + ", built as " + type);
    }
    if (!loader && m_library) loader = m_library->getNodeLoader(type);
    if (!loader) {
        warn("unknown node type \"%s\" (%s); skipped with its children", type, nodeLabel(*desc.desc).c_str());
        return nullptr;
    }
    Node* node = loader->createNode(parent, *desc.desc, this);
    if (!node) {
        warn("the loader made no node for %s; skipped with its children", nodeLabel(*desc.desc).c_str());
        return nullptr;
    }
    if (!m_doc->root) {
        m_doc->root = node;
        m_doc->rootLoader = loader;
        m_doc->manager->setRootNode(node);
        node->setUserObject(m_doc->manager);
    }
    nameNode(desc, node);
    loader->applyProperties(node, *desc.desc, parentSize, this);
    assignCustomProperties(desc, node);

    if (desc.badChildren) warn("\"children\" of %s must be an array", nodeLabel(*desc.desc).c_str());
    const std::vector<TreeNode>& nodes = m_doc->tree->nodes;
    for (int i = desc.firstChild; i >= 0; i = nodes[static_cast<size_t>(i)].nextSibling) {
        const TreeNode& c = nodes[static_cast<size_t>(i)];
        Node* child = buildNode(c, node, node->getContentSize());
        if (!child) continue;
        loader->addLoadedChild(node, child, c.z);
    }
    bindMember(desc, node);
    if (m_probe) m_doc->probed.emplace_back(&desc, node);
    else if (hearsLoaded(node)) m_doc->listeners.emplace_back(node, loader);
    return node;
}

Node* CCBReader::buildSubFile(const TreeNode& desc, const Size& parentSize) {
    if (desc.file.empty()) {
        warn("CCBFile %s names no \"file\"; skipped", nodeLabel(*desc.desc).c_str());
        return nullptr;
    }
    if (m_probe) {
        // What the nested file shows is judged when it is read itself; here it only takes the
        // place the including node gives it.
        NodeLoader* base = m_library ? m_library->getNodeLoader("Node") : nullptr;
        Node* stand = base ? base->createNode(nullptr, *desc.desc, this) : nullptr;
        if (!stand) return nullptr;
        if (!m_doc->root) {
            m_doc->root = stand;
            m_doc->manager->setRootNode(stand);
            stand->setUserObject(m_doc->manager);
        }
        base->applyProperties(stand, *desc.desc, parentSize, this);
        nameNode(desc, stand);
        m_doc->probed.emplace_back(&desc, stand);
        return stand;
    }
    const std::string file(desc.file);
    Document document = documentOfFile(file);
    if (!document) return nullptr;
    Node* sub = buildDocument(*document, file, m_doc->owner, parentSize, nullptr, &document);
    if (!sub) return nullptr;
    // The including node places the nested root: its common properties win.
    if (m_library) {
        if (NodeLoader* base = m_library->getNodeLoader("Node")) base->applyProperties(sub, *desc.desc, parentSize, this);
    }
    nameNode(desc, sub);
    bindMember(desc, sub);
    return sub;
}

// --- binding -----------------------------------------------------------------------------

Ref* CCBReader::targetFor(std::string_view kind) const {
    if (kind == "owner") return m_doc->owner;
    if (kind == "root") return m_doc->root;
    return nullptr;
}

void CCBReader::nameNode(const TreeNode& desc, Node* node) {
    if (desc.nameId < 0) return;
    node->setName(desc.name);
    Node*& first = m_doc->named[static_cast<size_t>(desc.nameId)];
    if (!first) first = node;
}

void CCBReader::bindMember(const TreeNode& desc, Node* node) {
    if (m_probe || desc.name.empty() || desc.bind == TreeNode::Bind::kNone) return;
    if (desc.bind == TreeNode::Bind::kBad) {
        warn("%s: \"bind\" must be \"owner\", \"root\" or \"none\"", nodeLabel(*desc.desc).c_str());
        return;
    }
    Ref* target = desc.bind == TreeNode::Bind::kOwner ? m_doc->owner : m_doc->root;
    if (!target) return;   // a read without an owner
    bool taken = false;
    if (CCBMemberVariableAssigner* assigner = m_doc->rolesOf(target).assigner)
        taken = assigner->onAssignCCBMemberVariable(target, desc.name.c_str(), node);
    if (!taken && m_memberAssigner) m_memberAssigner->onAssignCCBMemberVariable(target, desc.name.c_str(), node);
}

void CCBReader::assignCustomProperties(const TreeNode& desc, Node* node) {
    if (!desc.customProperties) return;
    const Json::Value& props = *desc.customProperties;
    if (!props.isObject()) {
        warn("\"customProperties\" of %s must be an object", nodeLabel(*desc.desc).c_str());
        return;
    }
    auto* assigner = dynamic_cast<CCBMemberVariableAssigner*>(node);
    for (const std::string& key : jr::keys(props)) {
        const Json::Value& v = jr::field(props, key);
        CCBValue value;
        if (v.isBool()) value = CCBValue::fromBool(jr::boolOf(v));
        else if (v.isInt()) value = CCBValue::fromInt(jr::intOf(v));
        else if (v.isNumeric()) value = CCBValue::fromFloat(jr::floatOf(v));
        else if (v.isString()) value = CCBValue::fromString(jr::textOf(v));
        else {
            warn("custom property \"%s\" of %s must be a number, bool or string", key.c_str(), nodeLabel(*desc.desc).c_str());
            continue;
        }
        bool taken = assigner && assigner->onAssignCCBCustomProperty(node, key.c_str(), value);
        if (!taken && m_memberAssigner) m_memberAssigner->onAssignCCBCustomProperty(node, key.c_str(), value);
    }
}

bool CCBReader::resolveMenuItemSelector(const Json::Value& desc, Ref** target, SEL_MenuHandler* selector) {
    if (!m_doc || m_probe) return false;
    const TreeNode* known = m_doc->current && m_doc->current->desc == &desc ? m_doc->current : nullptr;
    const std::string name = known ? std::string(known->selector) : stringOr(desc, "selector", "");
    if (name.empty()) return false;
    Ref* t = targetFor(known ? known->selectorTarget : stringOr(desc, "selectorTarget", "owner"));
    if (!t) {
        warn("menu selector \"%s\" of %s has no target", name.c_str(), nodeLabel(desc).c_str());
        return false;
    }
    SEL_MenuHandler s = nullptr;
    if (CCBSelectorResolver* resolver = m_doc->rolesOf(t).resolver) s = resolver->onResolveCCBCCMenuItemSelector(t, name.c_str());
    if (!s && m_selectorResolver) s = m_selectorResolver->onResolveCCBCCMenuItemSelector(t, name.c_str());
    if (!s) {
        warn("menu selector \"%s\" of %s is not resolved by its target", name.c_str(), nodeLabel(desc).c_str());
        return false;
    }
    *target = t;
    *selector = s;
    return true;
}

bool CCBReader::resolveControlSelector(const Json::Value& desc, Ref** target, SEL_CCControlHandler* selector) {
    if (!m_doc || m_probe) return false;
    const TreeNode* known = m_doc->current && m_doc->current->desc == &desc ? m_doc->current : nullptr;
    const std::string name = known ? std::string(known->selector) : stringOr(desc, "selector", "");
    if (name.empty()) return false;
    Ref* t = targetFor(known ? known->selectorTarget : stringOr(desc, "selectorTarget", "owner"));
    if (!t) {
        warn("control selector \"%s\" of %s has no target", name.c_str(), nodeLabel(desc).c_str());
        return false;
    }
    SEL_CCControlHandler s = nullptr;
    if (CCBSelectorResolver* resolver = m_doc->rolesOf(t).resolver) s = resolver->onResolveCCBCCControlSelector(t, name.c_str());
    if (!s && m_selectorResolver) s = m_selectorResolver->onResolveCCBCCControlSelector(t, name.c_str());
    if (!s) {
        warn("control selector \"%s\" of %s is not resolved by its target", name.c_str(), nodeLabel(desc).c_str());
        return false;
    }
    *target = t;
    *selector = s;
    return true;
}

// --- timelines ---------------------------------------------------------------------------

namespace {
bool parseProperty(const std::string& s, ccb::TrackProperty& out) {
    static const std::pair<const char*, ccb::TrackProperty> kNames[] = {
        {"opacity", ccb::TrackProperty::kOpacity}, {"position", ccb::TrackProperty::kPosition},
        {"scale", ccb::TrackProperty::kScale},     {"rotation", ccb::TrackProperty::kRotation},
        {"visible", ccb::TrackProperty::kVisible}, {"frame", ccb::TrackProperty::kFrame},
        {"color", ccb::TrackProperty::kColor}};
    for (const auto& n : kNames)
        if (s == n.first) { out = n.second; return true; }
    return false;
}

bool parseEasing(const Json::Value& v, ccb::Easing& out) {
    if (v.isNull()) { out = ccb::Easing::kLinear; return true; }
    if (!v.isString()) return false;
    std::string s = jr::textOf(v);
    if (s == "linear") out = ccb::Easing::kLinear;
    else if (s == "in") out = ccb::Easing::kIn;
    else if (s == "out") out = ccb::Easing::kOut;
    else if (s == "inout") out = ccb::Easing::kInOut;
    else return false;
    return true;
}

bool isNumber(const Json::Value& v) { return v.isNumeric() && !v.isBool(); }

bool parseKeyValue(ccb::TrackProperty property, const Json::Value& v, ccb::KeyValue& out) {
    switch (property) {
    case ccb::TrackProperty::kOpacity:
    case ccb::TrackProperty::kRotation:
        if (!isNumber(v)) return false;
        out.a = jr::floatOf(v);
        return true;
    case ccb::TrackProperty::kScale:
        if (isNumber(v)) { out.a = out.b = jr::floatOf(v); return true; }
        [[fallthrough]];
    case ccb::TrackProperty::kPosition:
        if (!v.isArray() || v.size() != 2 || !isNumber(jr::at(v, 0)) || !isNumber(jr::at(v, 1))) return false;
        out.a = jr::floatOf(jr::at(v, 0));
        out.b = jr::floatOf(jr::at(v, 1));
        return true;
    case ccb::TrackProperty::kVisible:
        if (!v.isBool()) return false;
        out.flag = jr::boolOf(v);
        return true;
    case ccb::TrackProperty::kFrame:
        if (!v.isString()) return false;
        out.text = jr::textOf(v);
        return true;
    case ccb::TrackProperty::kColor:
        if (!v.isArray() || v.size() != 3) return false;
        for (Json::ArrayIndex i = 0; i < 3; ++i)
            if (!jr::at(v, i).isInt() || jr::intOf(jr::at(v, i)) < 0 || jr::intOf(jr::at(v, i)) > 255) return false;
        out.color = Color3B(static_cast<unsigned char>(jr::intOf(jr::at(v, 0))), static_cast<unsigned char>(jr::intOf(jr::at(v, 1))),
                            static_cast<unsigned char>(jr::intOf(jr::at(v, 2))));
        return true;
    }
    return false;
}
} // namespace

std::shared_ptr<const CCBReader::TimelinePlan> CCBReader::planOf(const Json::Value& timelines,
                                                                  const Document* document) {
    if (document && *document) {
        std::lock_guard<std::mutex> lock(planMutex());
        auto it = keptPlans().find(&timelines);
        if (it != keptPlans().end() && it->second.document.lock() == *document) return it->second.plan;
    }
    PlanNotes notes{this};
    std::shared_ptr<const TimelinePlan> plan = readTimelines(timelines, notes);
    if (document && *document) {
        std::lock_guard<std::mutex> lock(planMutex());
        auto& kept = keptPlans();
        // Plans of documents no longer kept anywhere go when the table has doubled since the last sweep.
        static size_t sweepAt = 64;
        sweepExpired(kept, sweepAt);
        kept[&timelines] = KeptPlan{*document, plan};
    }
    return plan;
}

std::shared_ptr<const CCBReader::TimelinePlan> CCBReader::readTimelines(const Json::Value& timelines, PlanNotes& warn) {
    g_planned.fetch_add(1, std::memory_order_relaxed);
    auto plan = std::make_shared<TimelinePlan>();
    if (timelines.isNull()) return plan;
    if (!timelines.isArray()) {
        warn("\"timelines\" must be an array; no timelines read");
        return plan;
    }
    std::vector<std::string> chains;
    for (const Json::Value& tl : timelines) {
        TimelinePlan::SequencePlan seq;
        std::string chain;
        // A broken timeline still takes its place, so the ids of the others stay in file order.
        if (!tl.isObject()) {
            warn("timeline %u must be an object; left empty", static_cast<unsigned>(plan->sequences.size()));
            plan->sequences.push_back(seq);
            chains.push_back(chain);
            continue;
        }
        seq.name = stringOr(tl, "name", "");
        if (seq.name.empty()) warn("timeline %u has no name", static_cast<unsigned>(plan->sequences.size()));
        const char* label = seq.name.c_str();
        const Json::Value& duration = jr::field(tl, "duration");
        if (isNumber(duration) && jr::doubleOf(duration) >= 0) seq.duration = jr::doubleOf(duration);
        else if (!duration.isNull()) warn("timeline \"%s\": \"duration\" must be a number >= 0", label);
        const Json::Value& autoplay = jr::field(tl, "autoplay");
        if (autoplay.isBool() && jr::boolOf(autoplay)) {
            if (plan->autoplay < 0) plan->autoplay = static_cast<int>(plan->sequences.size());
            else warn("timeline \"%s\": only the first autoplay timeline plays", label);
        }
        const Json::Value& chained = jr::field(tl, "chain");
        if (chained.isString()) chain = jr::textOf(chained);
        else if (!chained.isNull()) warn("timeline \"%s\": \"chain\" must be a name or null", label);

        const Json::Value& tracks = jr::field(tl, "tracks");
        if (!tracks.isNull() && !tracks.isArray()) warn("timeline \"%s\": \"tracks\" must be an array", label);
        for (const Json::Value& t : tracks.isArray() ? tracks : kNoItems) {
            if (!t.isObject()) { warn("timeline \"%s\": a track must be an object", label); continue; }
            TimelinePlan::TrackPlan track;
            track.nodeName = stringOr(t, "node", "");
            std::string prop = stringOr(t, "property", "");
            if (!parseProperty(prop, track.property)) {
                warn("timeline \"%s\": unknown property \"%s\"; track skipped", label, prop.c_str());
                continue;
            }
            ccb::Easing easing;
            if (!parseEasing(jr::field(t, "easing"), easing)) {
                warn("timeline \"%s\": unknown easing on \"%s\"; linear used", label, track.nodeName.c_str());
                easing = ccb::Easing::kLinear;
            }
            const Json::Value& keys = jr::field(t, "keys");
            std::vector<ccb::Keyframe> frames;
            frames.reserve(keys.isArray() ? keys.size() : 0);
            for (const Json::Value& k : keys.isArray() ? keys : kNoItems) {
                ccb::Keyframe key;
                key.easing = easing;
                const Json::Value& at = k.isObject() ? jr::field(k, "t") : kNoItems;
                if (!isNumber(at) || jr::doubleOf(at) < 0 || !parseKeyValue(track.property, jr::field(k, "v"), key.value)) {
                    warn("timeline \"%s\": bad %s key on \"%s\"; skipped", label, prop.c_str(), track.nodeName.c_str());
                    continue;
                }
                key.t = jr::doubleOf(at);
                const Json::Value& keyEasing = jr::field(k, "easing");
                if (!keyEasing.isNull() && !parseEasing(keyEasing, key.easing))
                    warn("timeline \"%s\": unknown key easing on \"%s\"", label, track.nodeName.c_str());
                if (key.t > seq.duration)
                    warn("timeline \"%s\": key at %g after the end on \"%s\"", label, key.t, track.nodeName.c_str());
                frames.push_back(std::move(key));
            }
            if (frames.empty()) {
                warn("timeline \"%s\": %s track of \"%s\" has no keys; skipped", label, prop.c_str(),
                     track.nodeName.c_str());
                continue;
            }
            std::stable_sort(frames.begin(), frames.end(),
                             [](const ccb::Keyframe& a, const ccb::Keyframe& b) { return a.t < b.t; });
            track.keys = std::make_shared<const std::vector<ccb::Keyframe>>(std::move(frames));
            seq.tracks.push_back(std::move(track));
        }

        const Json::Value& callbacks = jr::field(tl, "callbacks");
        for (const Json::Value& c : callbacks.isArray() ? callbacks : kNoItems) {
            TimelinePlan::CallbackPlan key;
            const Json::Value& at = c.isObject() ? jr::field(c, "t") : kNoItems;
            const Json::Value& selector = c.isObject() ? jr::field(c, "selector") : kNoItems;
            if (!isNumber(at) || jr::doubleOf(at) < 0 || !selector.isString()) {
                warn("timeline \"%s\": bad callback key; skipped", label);
                continue;
            }
            key.t = jr::doubleOf(at);
            key.selectorName = jr::textOf(selector);
            key.target = stringOr(c, "target", "owner");
            seq.callbacks.push_back(std::move(key));
        }
        std::stable_sort(seq.callbacks.begin(), seq.callbacks.end(),
                         [](const TimelinePlan::CallbackPlan& a, const TimelinePlan::CallbackPlan& b) { return a.t < b.t; });
        plan->sequences.push_back(std::move(seq));
        chains.push_back(chain);
    }

    for (size_t i = 0; i < plan->sequences.size(); ++i) {
        if (chains[i].empty()) continue;
        for (size_t j = 0; j < plan->sequences.size(); ++j)
            if (plan->sequences[j].name == chains[i]) { plan->sequences[i].chainedId = static_cast<int>(j); break; }
        if (plan->sequences[i].chainedId < 0)
            warn("timeline \"%s\" chains to unknown \"%s\"", plan->sequences[i].name.c_str(), chains[i].c_str());
    }
    return plan;
}

// The plan on this build's nodes: tracks find their nodes by name, callbacks their targets.
void CCBReader::applyTimelines(const TimelinePlan& plan) {
    for (const TimelinePlan::SequencePlan& sp : plan.sequences) {
        ccb::Sequence seq;
        seq.name = sp.name;
        seq.duration = sp.duration;
        seq.chainedId = sp.chainedId;
        const char* label = seq.name.c_str();
        seq.tracks.reserve(sp.tracks.size());
        for (const TimelinePlan::TrackPlan& tp : sp.tracks) {
            ccb::Track track;
            track.nodeName = tp.nodeName;
            if (track.nodeName.empty()) {
                track.node = m_doc->root;
            } else {
                const int id = m_doc->tree->idOfName(track.nodeName);
                if (id >= 0) track.node = m_doc->named[static_cast<size_t>(id)];
            }
            if (!track.node) {
                warn("timeline \"%s\": no node named \"%s\"; track skipped", label, track.nodeName.c_str());
                continue;
            }
            track.property = tp.property;
            track.keys = tp.keys;
            seq.tracks.push_back(std::move(track));
        }
        for (const TimelinePlan::CallbackPlan& cp : sp.callbacks) {
            ccb::CallbackKey key;
            key.t = cp.t;
            key.selectorName = cp.selectorName;
            key.target = targetFor(cp.target);
            if (key.target) {
                if (CCBSelectorResolver* resolver = m_doc->rolesOf(key.target).resolver)
                    key.selector = resolver->onResolveCCBCCCallFuncSelector(key.target, key.selectorName.c_str());
                if (!key.selector && m_selectorResolver)
                    key.selector = m_selectorResolver->onResolveCCBCCCallFuncSelector(key.target, key.selectorName.c_str());
            }
            if (!key.selector) {
                warn("timeline \"%s\": callback \"%s\" is not resolved by its target; skipped", label,
                     key.selectorName.c_str());
                continue;
            }
            seq.callbacks.push_back(std::move(key));
        }
        m_doc->manager->addSequence(std::move(seq));
    }
    m_doc->manager->setAutoPlaySequenceId(plan.autoplay);
}

// --- helpers -----------------------------------------------------------------------------

const std::string& CCBReader::getFileName() const { return m_doc ? m_doc->fileName : kEmpty; }

std::string CCBReader::nodeLabel(const Json::Value& desc) const {
    std::string type = stringOr(desc, "type", "Node");
    std::string name = stringOr(desc, "name", "");
    return name.empty() ? type : type + " \"" + name + "\"";
}

void CCBReader::warn(const char* fmt, ...) {
    char text[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    log("[ccb] %s: %s", m_doc ? m_doc->fileName.c_str() : "(no file)", text);
}

} // namespace eng
