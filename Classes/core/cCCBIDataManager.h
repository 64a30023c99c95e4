#pragma once
// The single entry for building node trees from scene files. A build either goes by the file
// (one-off screens and popups; the reader keeps the parsed file while it is unchanged on disk)
// or uses the file's bytes kept in memory after the first read (elements built again and
// again: blocks, cells, effects, score pop-ups), parsed once. purge() empties both. Every build gets a
// fresh default loader library, so a loader registered for one class never leaks into the
// next build. The cache is keyed by the name exactly as the caller passes it; a file that
// cannot be read is not cached, so a file that arrives later (a patch) is read then.
#include "engine/base/Ref.h"
#include "engine/ccb/CCBReader.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {
class CCBAnimationManager;
class Node;
class NodeLoader;
} // namespace eng

// The raw bytes of one scene file, kept for repeated builds, and their parsed form once a
// build has needed it.
class cCCBIData : public eng::Ref {
public:
    // A new object holding one reference for the caller (not autoreleased).
    static cCCBIData* create(std::vector<unsigned char> bytes);
    // The same for a file read ahead, already parsed: its bytes are not kept (getBytes() empty).
    static cCCBIData* createParsed(eng::CCBReader::Document document);
    const std::vector<unsigned char>& getBytes() const { return m_bytes; }
    size_t getSize() const { return m_bytes.size(); }
    // Parsed on the first call and kept; null (logged once per call) when the bytes are not a
    // scene file.
    eng::CCBReader::Document getDocument(const std::string& name);
    // Replaces the kept document (the packaged one, when the stored file builds nothing).
    void setDocument(eng::CCBReader::Document document) { m_document = std::move(document); }

private:
    explicit cCCBIData(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}
    std::vector<unsigned char> m_bytes;
    eng::CCBReader::Document m_document;
};

// A built tree and its timeline manager. The record releases nothing: its owner releases
// the manager and removes the node.
struct sCCBINode {
    eng::Node* node = nullptr;
    // Retained on the record's behalf by the loading call that filled it.
    eng::CCBAnimationManager* animationManager = nullptr;

    // Runs the timeline (when there is a manager); with restartParticle, the node's child of
    // tag 0, when it is a particle system, starts over with the timeline.
    void SetAni(const char* timeline, bool restartParticle);
    // Shows or hides the node when there is one.
    void SetVisible(bool visible);
    // Gives back the manager the loading call retained for the record, once; the node stays.
    void ReleaseManager();
    // Reads the file through the cache for the owner, keeps the node (retained) and its manager
    // and adds the node to the parent when one is given; false, with nothing kept, when the file
    // gives no node.
    bool Load(const std::string& file, eng::Ref* owner, eng::Node* parent);
    // Takes the node off its parent and gives back what Load kept.
    void Unload();
};

class cCCBIDataManager {
public:
    cCCBIDataManager() = default;
    // Releases the cached objects in place and leaves the reader's parsed files to the process's
    // end (see the definition).
    ~cCCBIDataManager();
    cCCBIDataManager(const cCCBIDataManager&) = delete;
    cCCBIDataManager& operator=(const cCCBIDataManager&) = delete;

    // The cached bytes for the name, or nullptr.
    cCCBIData* get(const char* name) const;
    // The cached bytes; on a miss the file is read and cached. nullptr (nothing cached) when
    // it cannot be read.
    cCCBIData* cacheData(const char* name);
    // Releases every cached object and empties the map, and drops the parsed files the reader
    // keeps. Trees already built stay valid.
    void purge();
    size_t getCachedCount() const { return m_cache.size(); }

    // Builds from the cached bytes. The root is autoreleased; a manager handed back through
    // managerOut (which may be null) is retained once for the caller. nullptr when the file
    // cannot be read or is not a scene file.
    eng::Node* loadbyCache(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut);
    eng::Node* loadbyCache(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut,
                           const char* className, eng::NodeLoader* loader);
    // Builds straight from the file. *managerOut is set (and the manager retained) only when a
    // manager was produced; otherwise it is left as it was.
    eng::Node* load(const char* name, eng::Ref* owner);
    eng::Node* load(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut);
    eng::Node* load(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut,
                    const char* className, eng::NodeLoader* loader);

private:
    // Releases every cached object and empties the map.
    void releaseCache();

    std::map<std::string, cCCBIData*> m_cache;   // one reference each
};

extern cCCBIDataManager g_CCBIDataManager;

// Adds the frames of a sprite sheet to the engine's frame cache (the optional variant: a
// sheet that is missing is skipped quietly).
void addOptSpriteFramesWithFile(const char* plist);
