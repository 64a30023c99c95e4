#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprites/SpriteFrameCache.h"

// Built when the library is loaded, empty.
cCCBIDataManager g_CCBIDataManager;

namespace {

// A reader on a fresh default library, with the owner class's loader when one is given.
eng::CCBReader* newReader(const char* className, eng::NodeLoader* loader) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    if (className && loader) library->registerNodeLoader(className, loader);
    return new eng::CCBReader(library);
}

} // namespace

cCCBIData* cCCBIData::create(std::vector<unsigned char> bytes) { return new cCCBIData(std::move(bytes)); }

cCCBIData* cCCBIData::createParsed(eng::CCBReader::Document document) {
    cCCBIData* data = new cCCBIData({});
    data->m_document = std::move(document);
    return data;
}

eng::CCBReader::Document cCCBIData::getDocument(const std::string& name) {
    // A file read ahead is kept parsed already, in the version on disk now (read just before the
    // first build, as these bytes were).
    if (!m_document) m_document = eng::CCBReader::keptDocumentOf(name);
    if (!m_document) m_document = eng::CCBReader::parseDocument(m_bytes.data(), m_bytes.size(), name);
    return m_document;
}

// --- the cache ---------------------------------------------------------------------------------

cCCBIData* cCCBIDataManager::get(const char* name) const {
    if (!name) return nullptr;
    auto it = m_cache.find(name);
    return it == m_cache.end() ? nullptr : it->second;
}

cCCBIData* cCCBIDataManager::cacheData(const char* name) {
    if (!name) return nullptr;
    if (cCCBIData* data = get(name)) return data;
    // A file read ahead is kept parsed in the version on disk now: its bytes are not read again.
    // The look-up is quiet here, so a missing file is logged once, by the read below.
    if (*name) {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        const bool notify = files->isPopupNotify();
        files->setPopupNotify(false);
        eng::CCBReader::Document kept = eng::CCBReader::keptDocumentOf(name);
        files->setPopupNotify(notify);
        if (kept) {
            cCCBIData* data = cCCBIData::createParsed(std::move(kept));
            m_cache.emplace(name, data);
            return data;
        }
    }
    eng::CCBReader* reader = newReader(nullptr, nullptr);
    std::vector<unsigned char> bytes = reader->getBytesOfFile(name);
    reader->release();
    if (bytes.empty()) return nullptr;
    cCCBIData* data = cCCBIData::create(std::move(bytes));
    m_cache.emplace(name, data);
    return data;
}

// The global manager goes when the library does, at the process's exit or the library's unload,
// while the library's other globals are destroyed: nothing may be handed to a worker then (the
// reader's purge frees its parsed files on the reads worker, and would start or wake it). The
// cached objects are released here, on this thread; the parsed files stay in the reader's table,
// which is never destroyed, until the process ends.
cCCBIDataManager::~cCCBIDataManager() { releaseCache(); }

void cCCBIDataManager::releaseCache() {
    std::map<std::string, cCCBIData*> old;
    old.swap(m_cache);
    for (auto& entry : old) entry.second->release();
}

void cCCBIDataManager::purge() {
    releaseCache();
    eng::CCBReader::purgeDocuments();
}

// --- builds --------------------------------------------------------------------------------------

eng::Node* cCCBIDataManager::loadbyCache(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut) {
    return loadbyCache(name, owner, managerOut, nullptr, nullptr);
}

eng::Node* cCCBIDataManager::loadbyCache(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut,
                                         const char* className, eng::NodeLoader* loader) {
    eng::CCBReader* reader = newReader(className, loader);
    eng::Node* root = nullptr;
    cCCBIData* data = cacheData(name);
    // The document is shared, so it outlives a purge during the build.
    eng::CCBReader::Document document = data ? data->getDocument(name) : nullptr;
    if (document) {
        root = reader->readNodeGraphFromDocument(document, name, owner, eng::Director::getInstance()->getWinSize(),
                                                 managerOut);
        // A stored file that parses but builds nothing gives way to the packaged one, kept from now on.
        eng::FileUtils* files = eng::FileUtils::getInstance();
        if (!root && files->isInWritableRoot(files->fullPathForFilename(name))) {
            if (eng::CCBReader::Document packaged = eng::CCBReader::packagedDocumentOf(name)) {
                data->setDocument(packaged);
                root = reader->readNodeGraphFromDocument(packaged, name, owner,
                                                         eng::Director::getInstance()->getWinSize(), managerOut);
            }
        }
    } else if (managerOut) {
        *managerOut = nullptr;
    }
    if (managerOut && *managerOut) (*managerOut)->retain();
    reader->release();
    return root;
}

eng::Node* cCCBIDataManager::load(const char* name, eng::Ref* owner) {
    return load(name, owner, nullptr, nullptr, nullptr);
}

eng::Node* cCCBIDataManager::load(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut) {
    return load(name, owner, managerOut, nullptr, nullptr);
}

eng::Node* cCCBIDataManager::load(const char* name, eng::Ref* owner, eng::CCBAnimationManager** managerOut,
                                  const char* className, eng::NodeLoader* loader) {
    eng::CCBReader* reader = newReader(className, loader);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = reader->readNodeGraphFromFile(name, owner, eng::Director::getInstance()->getWinSize(), &manager);
    if (managerOut && manager) {
        *managerOut = manager;
        manager->retain();
    }
    reader->release();
    return root;
}

// --- sCCBINode -------------------------------------------------------------------------------

void sCCBINode::SetAni(const char* timeline, bool restartParticle) {
    if (animationManager) animationManager->runAnimationsForSequenceNamed(timeline);
    if (!restartParticle || !node) return;
    auto* particle = dynamic_cast<eng::ParticleSystem*>(node->getChildByTag(0));
    if (!particle) return;
    particle->resetSystem();
    particle->unscheduleUpdate();
    particle->scheduleUpdateWithPriority(1);
}

void sCCBINode::SetVisible(bool visible) {
    if (node) node->setVisible(visible);
}

void sCCBINode::ReleaseManager() {
    if (animationManager) animationManager->release();
    animationManager = nullptr;
}

bool sCCBINode::Load(const std::string& file, eng::Ref* owner, eng::Node* parent) {
    Unload();
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* loaded = g_CCBIDataManager.loadbyCache(file.c_str(), owner, &manager);
    if (!loaded) {
        if (manager) manager->release();
        return false;
    }
    loaded->retain();
    node = loaded;
    animationManager = manager;
    if (parent) parent->addChild(loaded);
    return true;
}

void sCCBINode::Unload() {
    if (node) {
        node->removeFromParentAndCleanup(true);
        node->release();
        node = nullptr;
    }
    ReleaseManager();
}

void addOptSpriteFramesWithFile(const char* plist) {
    if (!plist) return;
    eng::SpriteFrameCache::getInstance()->addOptSpriteFramesWithFile(plist, true);
}
