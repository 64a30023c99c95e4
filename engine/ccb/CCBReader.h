#pragma once
// The scene-file reader: builds a node tree from one of our JSON scene files (format in
// engine/ccb/README.md), binds its named nodes and selectors to the owner or the document's
// root, and sets up the document's timelines in an animation manager.
//
// A file that is missing, not JSON or not a scene document gives nullptr and a log line,
// never a crash; a bad node inside a good document is logged and skipped with its subtree.
//
// Ownership:
// - The reader retains its loader library. The resolvers given to the constructor are not
//   retained.
// - The returned root is autoreleased: add it to a parent (or retain it) before the pool
//   drains.
// - The animation manager written to *animationManager is NOT an extra reference for the
//   caller: the root keeps it alive (as its user object) for as long as the root lives. A
//   caller that keeps the manager beyond that, or wants to be safe from the root going
//   away, retains it once and releases it when done; that is what the scene-file cache and
//   the popups do ("the manager handed back is retained once for the caller"). On failure
//   *animationManager is set to nullptr.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Node;
class NodeLoader;
class NodeLoaderLibrary;
struct CCBKeyIndex;

class CCBReader : public Ref {
public:
    // The assigner, resolver and listener are tried after the target's own (fallbacks).
    explicit CCBReader(NodeLoaderLibrary* library, CCBMemberVariableAssigner* memberAssigner = nullptr,
                       CCBSelectorResolver* selectorResolver = nullptr, NodeLoaderListener* listener = nullptr);
    ~CCBReader() override;

    // --- reading ---
    // The file is found through FileUtils (search paths, resource folder). Without a size
    // the root's parent is taken to be the window (Director::getWinSize()).
    Node* readNodeGraphFromFile(const char* fileName, Ref* owner);
    Node* readNodeGraphFromFile(const char* fileName, Ref* owner, CCBAnimationManager** animationManager);
    Node* readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize);
    Node* readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize,
                                CCBAnimationManager** animationManager);
    // The same from a file's bytes already in memory (the bytes are not kept).
    Node* readNodeGraphFromData(const unsigned char* bytes, size_t size, Ref* owner, const Size& parentSize,
                                CCBAnimationManager** animationManager = nullptr);
    Node* readNodeGraphFromData(const std::vector<unsigned char>& bytes, Ref* owner, const Size& parentSize,
                                CCBAnimationManager** animationManager = nullptr);
    // The same from a file's parsed form (see parseDocument); the document is not kept.
    Node* readNodeGraphFromDocument(const Json::Value& document, const std::string& fileName, Ref* owner,
                                    const Size& parentSize, CCBAnimationManager** animationManager = nullptr);
    // The whole file as bytes, found as for readNodeGraphFromFile; empty (and logged) when
    // the file is missing. A stored file that is not a scene file gives the packaged one's bytes.
    static std::vector<unsigned char> getBytesOfFile(const char* fileName);

    // --- parsed files ---
    // A scene file's parsed form, immutable, shared by every build from it.
    using Document = std::shared_ptr<const Json::Value>;
    // Parses a scene file's bytes; null (and logged, naming fileName) when they are not JSON
    // or hold no "root" node object.
    static Document parseDocument(const unsigned char* bytes, size_t size, const std::string& fileName);
    // Files read by name (readNodeGraphFromFile and nested "CCBFile" nodes) are parsed once and
    // kept, by full path, while the file on disk stays the same (size, time and file id): a
    // popup built again reads and parses nothing, and a file a patch replaced is read afresh
    // (the file is checked once a frame, FileUtils::frameStampOf). A file that cannot be read or
    // parsed is not kept. What reads by name kept goes with the scene-file cache (purgeDocuments).
    //
    // A file in the storage root (a download or a patch) shadows the packaged file of that name;
    // when the stored one cannot be read, parsed or built, the packaged one is used instead and
    // this is logged once per name, so no patch can leave a screen empty for good. A stored file
    // that builds another class at its root than the packaged one (another screen's file under
    // this name), lacks a member, selector, callback or nested file the packaged one binds, leaves
    // blank a caption the packaged one writes, or keeps from the player a bound node the packaged
    // one offers (hidden, out of the window, shrunk, covered, or out of a touch's reach) is not
    // used either: the code opening the file, and the player, expect what the packaged file gives.
    // While stored files are switched off for the launch (setStoredFilesAllowed), every name with
    // a packaged file reads the packaged one.
    static Document documentOfFile(const std::string& fileName);
    // The packaged file's document for a name whose stored file failed; null when there is no
    // packaged file or it fails as well. Logs the fallback once per name.
    static Document packagedDocumentOf(const std::string& fileName);
    // Whether a stored file's document may shadow the packaged file of its name: its root is of
    // the packaged root's class (or node type, when it names no class) and it binds everything the
    // packaged file binds (bindingsOf), or there is no packaged file, it writes every caption the
    // packaged file writes (blankCaptions), and it leaves a player every bound node the packaged
    // file offers (reachOf, lostReach). The answer is kept for the document, so a screen opened
    // again asks nothing of either file. A refusal is logged once per name; false for a null
    // document.
    static bool buildsAsPackaged(const Document& stored, const std::string& fileName);
    // What a player gets of a bound node, built alone on the window (the root placed as a read
    // with the window as parent places it, nested files left as bare nodes, no loader but the
    // engine's own), once the timelines the screen plays as it opens have played: the autoplay
    // timeline and the ones it chains to, each to its end, and, where the chain comes round in a
    // loop, every state of the loop (at each key's time, twice round) the player then lives with;
    // a node offers what it offers in all of those. Each bit is one thing the node offers:
    enum Reach : unsigned {
        kReachShown = 1,        // visible with every ancestor, not transparent, not scaled to nothing
        kReachInWindow = 2,     // its box lies in the window (a label: its anchor point)
        kReachFingertip = 4,    // its box is at least kFingertip wide and high (not for labels)
        kReachWindowSized = 8,  // its box is no wider nor higher than the window (not for labels)
        // A button or menu item: a touch at its centre reaches it through the touch dispatcher,
        // the handlers registered as the screen's layers register them when it enters (nothing
        // before it takes the touch, and it is enabled and takes touches).
        kReachTouched = 16,
        // Shown, and no opaque node drawn after it (a colour layer, a picture at full opacity)
        // covers its whole box.
        kReachUncovered = 32,
        // The screen's entry leaves it in states a check weighs: no loop of more than
        // kMaxReachStates (the loop's entry state stands for the rest).
        kReachSettled = 64,
    };
    // The smallest side of a box a finger is sure to hit: that of the packaged screens' smallest
    // buttons (the lobby's inbox, mission and invite keys, 60 x 24).
    static constexpr float kFingertip = 24;
    // The states of an entry loop a check weighs at most (the packaged screens' loops have three).
    static constexpr size_t kMaxReachStates = 24;
    // By bindingsOf's text of each bound member and selector: the reach of every node under it.
    using ReachTable = std::map<std::string, std::vector<unsigned>>;
    // The reach of a document's bound nodes; builds the document once (quietly, on the main
    // thread: it makes nodes) and keeps the answer for the document while it lives, so the
    // packaged file a stored one is judged against is built once. With `wanted`, only the nodes
    // under its texts are weighed (what a stored file is compared on), and nothing is kept.
    static ReachTable reachOf(const Document& document, const std::string& fileName,
                              const ReachTable* wanted = nullptr);
    // The verdict of a stored file (buildsAsPackaged) worked toward ahead of the screen that opens
    // it, a part a call, each one file's build: the packaged file's reach first (kept for the
    // verdict), then the verdict. For the stored scene files reading ahead kept
    // (ReadAhead::judgeSome). False when nothing is left to do for the name (judged, or not a
    // stored file kept). Main thread.
    static bool judgeAheadPart(const std::string& fileName);
    // What `got` lacks of `want`: for every node of want, some node of got under the same text
    // must offer all it offers. One text each ("root selector onOk (ControlButton): hidden"),
    // in want's order; empty when nothing is lost.
    static std::vector<std::string> lostReach(const ReachTable& want, const ReachTable& got);
    // What the code opening a scene file gets from it, one text each, sorted: every named node
    // offered to the owner or the root, with its class (or node type); every selector a menu item
    // or control names, with its target and the node's kind; every timeline callback with its
    // target; every nested file. A packaged file lists exactly what its screen binds.
    static std::vector<std::string> bindingsOf(const Document& document);
    // The captions (a label's text, a button's normal title) that `packaged` writes and `stored`
    // leaves blank (empty or only blanks), one text each ("noticeTitle (LabelTTF)"), in the
    // packaged file's order. A node is found by its name and, among nodes of one name, by its
    // place in the tree's order: the packaged files name every node that carries a caption.
    static std::vector<std::string> blankCaptions(const Document& packaged, const Document& stored);

    // --- stored files for a launch ---
    // Whether stored files may shadow packaged scene files (on at start). A launch that finds
    // stored files kept the last one from the lobby switches them off before its first screen.
    static void setStoredFilesAllowed(bool allowed);
    static bool areStoredFilesAllowed();
    // Told once, on the main thread, just before a stored file first stands in for a packaged one
    // (the launch's record of that goes first, so a launch the stored files trap is known to the
    // next). Null: nobody is told.
    static void setFirstStoredUseHook(void (*hook)());
    // The same from a kept document: its timelines are read once and shared by every build from it.
    Node* readNodeGraphFromDocument(const Document& document, const std::string& fileName, Ref* owner,
                                    const Size& parentSize, CCBAnimationManager** animationManager = nullptr);
    // Parses the scene file at a full path and keeps it as documentOfFile would, with its
    // timelines' plan when reading them finds nothing to report, unless the same file is kept
    // already. Never logs and touches no lookup state, so it runs on any
    // thread (reading ahead, ReadAhead.h); false when the file cannot be read or is not a scene
    // file (a read by name then reports it).
    static bool keepFileAt(const std::string& fullPath);
    // The kept document of the file a name resolves to, when it is kept in the file's current
    // version; null otherwise (nothing is read).
    static Document keptDocumentOf(const std::string& fileName);
    // Scene files parsed, timeline sets planned and node trees read for building since launch, by
    // any path (for tests). A kept document's node tree is read once, ahead with the document or
    // at its first build, and shared by every build from it.
    static size_t getParsedCount();
    static size_t getPlannedCount();
    static size_t getTreeCount();
    // Stored files judged (buildsAsPackaged's verdicts made, not found kept) since launch.
    static size_t getJudgedCount();
    // Forgets the documents kept by reads by name; those reading ahead parsed (or found kept)
    // stay, checked against their files at each use as ever.
    static void purgeDocuments();
    static size_t getKeptDocumentCount();
    static size_t getReadAheadDocumentCount();

    NodeLoaderLibrary* getNodeLoaderLibrary() const { return m_library; }
    CCBMemberVariableAssigner* getMemberVariableAssigner() const { return m_memberAssigner; }
    CCBSelectorResolver* getSelectorResolver() const { return m_selectorResolver; }

    // --- during a read (for loaders) ---
    const std::string& getFileName() const;
    // "selector" / "selectorTarget" of a description resolved to a target and a method;
    // false (logged when a selector was named) when nobody resolves it.
    bool resolveMenuItemSelector(const Json::Value& desc, Ref** target, SEL_MenuHandler* selector);
    bool resolveControlSelector(const Json::Value& desc, Ref** target, SEL_CCControlHandler* selector);
    // The keys of the description of the node being built, indexed once per document; null for
    // any other value (CCBProps then reads the JSON object itself).
    const CCBKeyIndex* keyIndexOf(const Json::Value& desc) const;
    // Writes a line "[ccb] <file>: <text>".
    void warn(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Nested scene files ("CCBFile") deeper than this are refused (a file including itself).
    static constexpr int kMaxFileDepth = 8;

    struct TimelinePlan;
    struct NodeTree;
    struct TreeNode;

private:
    // Logs, once per file name, that its stored file gave way to the packaged one.
    static void noteFallback(const std::string& fileName);
    // The packaged file's document, kept like any file read by name; nothing logged but a
    // parse failure.
    static Document packagedQuietly(const std::string& fileName);
    struct Build;
    // kept: the shared document behind `document` when there is one; its timeline plan is kept.
    Node* buildDocument(const Json::Value& document, const std::string& fileName, Ref* owner, const Size& parentSize,
                        CCBAnimationManager** animationManager, const Document* kept = nullptr);
    Node* readDocument(const unsigned char* bytes, size_t size, const std::string& fileName, Ref* owner,
                       const Size& parentSize, CCBAnimationManager** animationManager);
    // The node tree of a document as builds read it, made once for a kept document.
    static std::shared_ptr<const NodeTree> treeOf(const Json::Value& document, const Document* kept);
    // Whether the stored document binds what the packaged one does (the work behind
    // buildsAsPackaged, which keeps its answer); logs a refusal once per name.
    static bool judgeStored(const Document& stored, const std::string& fileName);
    // Whether reachOf keeps the answer for the document in this window (its build is done).
    static bool reachKept(const Document& document);
    static std::shared_ptr<const NodeTree> readTree(const Json::Value& document);
    Node* buildNode(const TreeNode& desc, Node* parent, const Size& parentSize);
    Node* buildSubFile(const TreeNode& desc, const Size& parentSize);
    void nameNode(const TreeNode& desc, Node* node);
    void bindMember(const TreeNode& desc, Node* node);
    void assignCustomProperties(const TreeNode& desc, Node* node);
    // A probe build's end: the bound nodes' reach noted over the states the timelines played on
    // entry leave (see Reach).
    void noteReach(const TimelinePlan& plan, const Size& window);
    // Tells the first-use hook, once, when a stored file of this name shadows a packaged one.
    static void noteStoredUse(const std::string& fileName);
    std::shared_ptr<const TimelinePlan> planOf(const Json::Value& timelines, const Document* document);
    struct PlanNotes;
    static std::shared_ptr<const TimelinePlan> readTimelines(const Json::Value& timelines, PlanNotes& warn);
    void applyTimelines(const TimelinePlan& plan);
    Ref* targetFor(std::string_view kind) const;
    std::string nodeLabel(const Json::Value& desc) const;

    NodeLoaderLibrary* m_library;
    CCBMemberVariableAssigner* m_memberAssigner;
    CCBSelectorResolver* m_selectorResolver;
    NodeLoaderListener* m_listener;
    Build* m_doc = nullptr;
    int m_depth = 0;
    // A build for reachOf: nothing is bound, resolved or told, nested files are not read, and
    // the reach of the bound nodes lands here.
    ReachTable* m_probe = nullptr;
    // Only the nodes under these texts are weighed by a probe build (null: every bound node).
    const ReachTable* m_wanted = nullptr;
};

} // namespace eng
