/*
 * Loads a pet's layout, swaps in the part images for its index and plays one of four timelines.
 * loadccbi may be called again to change the pet: it first lets go of the old manager and node.
 * The pet is the manager's delegate only while it is in a running scene, which onEnter, onExit and
 * loadccbi maintain together.
 */
#include "Classes/pet/cPet.h"

#include "Classes/pet/cPetData.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

namespace {

const char* const kAnimations[4] = {"idle_A", "appear", "disappear", "idle_B"};

} // namespace

cPet* cPet::create() {
    cPet* pet = new cPet();
    pet->init();
    pet->autorelease();
    return pet;
}

// The pet is autoreleased, so the caller must add it to a parent or retain it. It is returned even
// if the layout fails to load, and then has no node.
cPet* cPet::load(int petIndex, bool playIdle) {
    cPet* pet = create();
    pet->loadccbi(petIndex, playIdle);
    return pet;
}

cPet::~cPet() {
    // The delegate is clear here: while set it holds a reference to this pet.
    if (m_ccbi.animationManager) m_ccbi.animationManager->release();
}

bool cPet::init() { return eng::Layer::init(); }

void cPet::loadccbi(int petIndex, bool playIdle) {
    if (m_ccbi.animationManager) {
        m_ccbi.animationManager->setDelegate(nullptr);
        m_ccbi.animationManager->release();
        m_ccbi.animationManager = nullptr;
    }
    if (m_ccbi.node) {
        removeChild(m_ccbi.node, true);
        m_ccbi.node = nullptr;
    }
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.loadbyCache(g_petdata.getPetccbi(petIndex), this, &manager);
    m_ccbi.animationManager = manager;
    if (!root) return;
    m_ccbi.node = root;
    // Needs m_ccbi.node set, since the parts are looked up beneath it.
    changeParts(petIndex);
    addChild(root);
    // A pet already on stage gets no further onEnter, so the delegate is set here; otherwise
    // onEnter does it.
    if (isRunning() && manager) manager->setDelegate(this);
    if (playIdle) setAni(0);
}

void cPet::changeParts(int petIndex) {
    char sheet[64];
    if (!m_ccbi.node || !g_petdata.getImagePlistFromChangeParts(petIndex, sheet)) return;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // The sheet must be in the cache before the frames are looked up by name. For index 7 the head
    // is "pet007_head.png"; a missing sprite or frame leaves that part as the layout drew it.
    cache->addSpriteFramesWithFile(sheet);
    static const struct {
        int tag;
        const char* format;
    } kParts[4] = {{kTagHead, "pet%03d_head.png"},
                   {kTagLeftHand, "pet%03d_lhand.png"},
                   {kTagRightHand, "pet%03d_rhand.png"},
                   {kTagBody, "pet%03d_body.png"}};
    for (const auto& part : kParts) {
        auto* sprite = dynamic_cast<eng::Sprite*>(m_ccbi.node->findDescendantByTag(part.tag));
        if (!sprite) continue;
        char name[32];
        std::snprintf(name, sizeof(name), part.format, petIndex);
        if (eng::SpriteFrame* frame = cache->spriteFrameByName(name)) sprite->setDisplayFrame(frame);
    }
}

void cPet::setAni(int number) {
    if (number < 0 || number > 3) return;
    m_ccbi.SetAni(kAnimations[number], false);
}

void cPet::onEnter() {
    eng::Layer::onEnter();
    if (m_ccbi.animationManager) m_ccbi.animationManager->setDelegate(this);
}

// Clearing the delegate drops the manager's reference to the pet; kept, the two would hold each
// other and the destructor would never run.
void cPet::onExit() {
    eng::Layer::onExit();
    if (m_ccbi.animationManager) m_ccbi.animationManager->setDelegate(nullptr);
}

void cPet::completedAnimationSequenceNamed(const char*) {}
