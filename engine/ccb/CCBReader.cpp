// Reading runs in one pass over the document's node tree, depth first: each node is created
// by its loader, given its properties, its children, and then offered to its binding target,
// so a bound node is complete when the target sees it. Timelines come after the tree (their
// tracks name nodes of the document), then the autoplay timeline is started, and last the
// "loaded" notifications go out, custom nodes in the order their subtrees finished and then
// the owner. A nested scene file ("CCBFile") is a document of its own with its own root,
// timelines and animation manager, read with the same owner.
#include "engine/ccb/CCBReader.h"

#include "engine/base/StorageWorker.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Missing.h"
#include "engine/platform/ParsedFiles.h"

#include "engine/base/Json.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace eng {

struct CCBReader::Build {
    std::string fileName;
    Ref* owner = nullptr;
    Node* root = nullptr;
    NodeLoader* rootLoader = nullptr;
    CCBAnimationManager* manager = nullptr;
    std::vector<std::pair<std::string, Node*>> named;        // first node of each name
    std::vector<std::pair<Node*, NodeLoader*>> listeners;    // nodes to tell "loaded"
};

namespace {
const std::string kEmpty;
const Json::Value kNoItems(Json::arrayValue);

std::string stringOr(const Json::Value& desc, const char* key, const std::string& fallback) {
    const Json::Value& v = jr::field(desc, key);
    return v.isString() ? jr::textOf(v) : fallback;
}
} // namespace

CCBReader::CCBReader(NodeLoaderLibrary* library, CCBMemberVariableAssigner* memberAssigner,
                     CCBSelectorResolver* selectorResolver, NodeLoaderListener* listener)
    : m_library(library), m_memberAssigner(memberAssigner), m_selectorResolver(selectorResolver),
      m_listener(listener) {
    safeRetain(m_library);
}

CCBReader::~CCBReader() { safeRelease(m_library); }

// --- reading -----------------------------------------------------------------------------

Node* CCBReader::readNodeGraphFromFile(const char* fileName) {
    return readNodeGraphFromFile(fileName, nullptr, Director::getInstance()->getWinSize(), nullptr);
}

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
    if (!path.empty()) bytes = files->getDataFromFile(path);
    if (!path.empty() && files->isInWritableRoot(path)) {
        Document stored = bytes.empty() ? nullptr : parseDocument(bytes.data(), bytes.size(), fileName);
        if (!stored || !buildsAsPackaged(*stored, fileName)) {
            const std::string packaged = files->packagedPathFor(fileName);
            if (!packaged.empty()) {
                noteFallback(fileName);
                bytes = files->getDataFromFile(packaged);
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
} // namespace

bool CCBReader::buildsAsPackaged(const Json::Value& stored, const std::string& fileName) {
    // A name the app was not packaged with is new content: nothing to stand in for.
    Document packaged = packagedQuietly(fileName);
    if (!packaged) return true;
    const std::string want = rootKindOf(*packaged), got = rootKindOf(stored);
    if (want == got) return true;
    // The code that opens this file casts the root to the packaged class: another class would
    // leave its screen empty on every launch for as long as the stored file stays.
    static std::mutex mutex;
    static auto* told = new std::set<std::string>();
    std::lock_guard<std::mutex> lock(mutex);
    if (told->insert(fileName).second)
        log("[ccb] %s: the stored file builds %s, the packaged one %s", fileName.c_str(), got.c_str(), want.c_str());
    return false;
}

namespace {
// The parse itself; false with the reason in *errors ("" for JSON that is not a scene file).
CCBReader::Document parseQuietly(const unsigned char* bytes, size_t size, std::string* errors) {
    g_parsed.fetch_add(1, std::memory_order_relaxed);
    auto doc = std::make_shared<Json::Value>();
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
    FileUtils::FileStamp stamp;
    const bool known = files->frameStampOf(path, &stamp);
    if (known) {
        if (Document kept = keptDocuments().find(path, stamp)) {
            // Read ahead keeps a stored file as it is; whether it may stand in is asked here.
            if (FileUtils::getInstance()->isInWritableRoot(path) && !buildsAsPackaged(*kept, fileName)) {
                if (Document packaged = packagedDocumentOf(fileName)) return packaged;
            }
            return kept;
        }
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
    if (kept && files->isInWritableRoot(path) && !buildsAsPackaged(*kept, fileName)) return nullptr;
    return kept;
}

size_t CCBReader::getParsedCount() { return g_parsed.load(std::memory_order_relaxed); }

size_t CCBReader::getPlannedCount() { return g_planned.load(std::memory_order_relaxed); }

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

Node* CCBReader::buildDocument(const Json::Value& doc, const std::string& fileName, Ref* owner,
                               const Size& parentSize, CCBAnimationManager** animationManager,
                               const Document* kept) {
    if (m_depth >= kMaxFileDepth) {
        log("[ccb] %s: scene files nested deeper than %d; not read", fileName.c_str(), kMaxFileDepth);
        return nullptr;
    }
    Build d;
    d.fileName = fileName;
    d.owner = owner;
    d.manager = CCBAnimationManager::create();
    d.manager->retain();   // ours until the root holds it
    Build* outer = m_doc;
    m_doc = &d;
    ++m_depth;

    Node* root = buildNode(jr::field(doc, "root"), nullptr, parentSize);
    if (root) {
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

Node* CCBReader::buildNode(const Json::Value& desc, Node* parent, const Size& parentSize) {
    if (!desc.isObject()) {
        warn("a node must be an object; skipped");
        return nullptr;
    }
    std::string type = stringOr(desc, "type", "Node");
    if (type == "CCBFile") return buildSubFile(desc, parent, parentSize);

    std::string className = stringOr(desc, "class", "");
    NodeLoader* loader = nullptr;
    if (!className.empty()) {
        loader = m_library ? m_library->getNodeLoader(className.c_str()) : nullptr;
        if (!loader) logMissing("loader", className, (m_doc ? m_doc->fileName : std::string("(no file)")) + ", built as " + type);
    }
    if (!loader && m_library) loader = m_library->getNodeLoader(type.c_str());
    if (!loader) {
        warn("unknown node type \"%s\" (%s); skipped with its children", type.c_str(), nodeLabel(desc).c_str());
        return nullptr;
    }
    Node* node = loader->createNode(parent, desc, this);
    if (!node) {
        warn("the loader made no node for %s; skipped with its children", nodeLabel(desc).c_str());
        return nullptr;
    }
    if (!m_doc->root) {
        m_doc->root = node;
        m_doc->rootLoader = loader;
        m_doc->manager->setRootNode(node);
        node->setUserObject(m_doc->manager);
    }
    std::string name = stringOr(desc, "name", "");
    if (!name.empty()) {
        node->setName(name);
        auto& named = m_doc->named;
        auto known = std::find_if(named.begin(), named.end(), [&](const auto& e) { return e.first == name; });
        if (known == named.end()) named.emplace_back(name, node);
    }
    loader->applyProperties(node, desc, parentSize, this);
    assignCustomProperties(desc, node);

    const Json::Value& children = jr::field(desc, "children");
    if (!children.isNull() && !children.isArray()) warn("\"children\" of %s must be an array", nodeLabel(desc).c_str());
    if (children.isArray()) {
        for (const Json::Value& c : children) {
            Node* child = buildNode(c, node, node->getContentSize());
            if (!child) continue;
            int z = jr::field(c, "z").isInt() ? jr::intOf(jr::field(c, "z")) : 0;
            loader->addLoadedChild(node, child, z);
        }
    }
    bindMember(desc, node);
    if (dynamic_cast<NodeLoaderListener*>(node)) m_doc->listeners.emplace_back(node, loader);
    return node;
}

Node* CCBReader::buildSubFile(const Json::Value& desc, Node* parent, const Size& parentSize) {
    (void)parent;
    std::string file = stringOr(desc, "file", "");
    if (file.empty()) {
        warn("CCBFile %s names no \"file\"; skipped", nodeLabel(desc).c_str());
        return nullptr;
    }
    Document document = documentOfFile(file);
    if (!document) return nullptr;
    Node* sub = buildDocument(*document, file, m_doc->owner, parentSize, nullptr, &document);
    if (!sub) return nullptr;
    // The including node places the nested root: its common properties win.
    if (m_library) {
        if (NodeLoader* base = m_library->getNodeLoader("Node")) base->applyProperties(sub, desc, parentSize, this);
    }
    std::string name = stringOr(desc, "name", "");
    if (!name.empty()) {
        sub->setName(name);
        auto& named = m_doc->named;
        auto known = std::find_if(named.begin(), named.end(), [&](const auto& e) { return e.first == name; });
        if (known == named.end()) named.emplace_back(name, sub);
    }
    bindMember(desc, sub);
    return sub;
}

// --- binding -----------------------------------------------------------------------------

Ref* CCBReader::targetFor(const std::string& kind) const {
    if (kind == "owner") return m_doc->owner;
    if (kind == "root") return m_doc->root;
    return nullptr;
}

void CCBReader::bindMember(const Json::Value& desc, Node* node) {
    std::string name = stringOr(desc, "name", "");
    if (name.empty()) return;
    std::string bind = stringOr(desc, "bind", "owner");
    if (bind == "none") return;
    if (bind != "owner" && bind != "root") {
        warn("%s: \"bind\" must be \"owner\", \"root\" or \"none\"", nodeLabel(desc).c_str());
        return;
    }
    Ref* target = targetFor(bind);
    if (!target) return;   // a read without an owner
    bool taken = false;
    if (auto* assigner = dynamic_cast<CCBMemberVariableAssigner*>(target))
        taken = assigner->onAssignCCBMemberVariable(target, name.c_str(), node);
    if (!taken && m_memberAssigner) m_memberAssigner->onAssignCCBMemberVariable(target, name.c_str(), node);
}

void CCBReader::assignCustomProperties(const Json::Value& desc, Node* node) {
    const Json::Value& props = jr::field(desc, "customProperties");
    if (props.isNull()) return;
    if (!props.isObject()) {
        warn("\"customProperties\" of %s must be an object", nodeLabel(desc).c_str());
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
            warn("custom property \"%s\" of %s must be a number, bool or string", key.c_str(), nodeLabel(desc).c_str());
            continue;
        }
        bool taken = assigner && assigner->onAssignCCBCustomProperty(node, key.c_str(), value);
        if (!taken && m_memberAssigner) m_memberAssigner->onAssignCCBCustomProperty(node, key.c_str(), value);
    }
}

bool CCBReader::resolveMenuItemSelector(const Json::Value& desc, Ref** target, SEL_MenuHandler* selector) {
    std::string name = stringOr(desc, "selector", "");
    if (name.empty() || !m_doc) return false;
    Ref* t = targetFor(stringOr(desc, "selectorTarget", "owner"));
    if (!t) {
        warn("menu selector \"%s\" of %s has no target", name.c_str(), nodeLabel(desc).c_str());
        return false;
    }
    SEL_MenuHandler s = nullptr;
    if (auto* resolver = dynamic_cast<CCBSelectorResolver*>(t)) s = resolver->onResolveCCBCCMenuItemSelector(t, name.c_str());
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
    std::string name = stringOr(desc, "selector", "");
    if (name.empty() || !m_doc) return false;
    Ref* t = targetFor(stringOr(desc, "selectorTarget", "owner"));
    if (!t) {
        warn("control selector \"%s\" of %s has no target", name.c_str(), nodeLabel(desc).c_str());
        return false;
    }
    SEL_CCControlHandler s = nullptr;
    if (auto* resolver = dynamic_cast<CCBSelectorResolver*>(t)) s = resolver->onResolveCCBCCControlSelector(t, name.c_str());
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
        if (kept.size() >= sweepAt) {
            for (auto it = kept.begin(); it != kept.end();)
                it = it->second.document.expired() ? kept.erase(it) : std::next(it);
            sweepAt = std::max<size_t>(64, kept.size() * 2);
        }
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
                for (const auto& e : m_doc->named)
                    if (e.first == track.nodeName) { track.node = e.second; break; }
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
                if (auto* resolver = dynamic_cast<CCBSelectorResolver*>(key.target))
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
Ref* CCBReader::getOwner() const { return m_doc ? m_doc->owner : nullptr; }
Node* CCBReader::getDocumentRoot() const { return m_doc ? m_doc->root : nullptr; }
CCBAnimationManager* CCBReader::getAnimationManager() const { return m_doc ? m_doc->manager : nullptr; }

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
