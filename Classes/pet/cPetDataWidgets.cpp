// The fillers of the widgets any screen shows a pet with, and the frame names they use.
#include "Classes/pet/cPetData.h"

#include "Classes/data/cAccount.h"
#include "Classes/pet/cPet.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

namespace {

const char* const kGradeStar[4] = {"lb_petstar01.png", "lb_petstar02.png", "lb_petstar03.png", "lb_petstar04.png"};
const char* const kGradeBg[4] = {"lb_gotcha08.png", "lb_gotcha20.png", "lb_gotcha21.png", "lb_gotcha29.png"};
const char* const kGradeBgCompose[4] = {"lb_gotcha03.png", "lb_gotcha27.png", "lb_gotcha28.png", "lb_gotcha30.png"};

// Grades start at 1 and the tables at 0. A grade outside 1 to 4 gets the picture of grade 1, so
// the result is never null. Taking the array by reference makes the compiler reject a table of
// another size.
const char* byGrade(const char* const (&table)[4], int grade) {
    return (grade >= 1 && grade <= 4) ? table[grade - 1] : table[0];
}

// A frame missing from the cache leaves the sprite as it was.
void showFrame(eng::Sprite* sprite, const char* name) {
    if (!sprite) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(name))
        sprite->setDisplayFrame(frame);
}

void setText(eng::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}

void putPet(eng::Node* node, int petIndex, bool playIdle, int animation) {
    if (!node) return;
    // The old pet goes first, so a node that is filled again holds one pet under the tag instead
    // of a growing stack.
    cPetData::removePetFromPetNode(node);
    cPet* pet = cPet::load(petIndex, playIdle);
    // A negative animation number means that the pet keeps whatever cPet::load started.
    if (animation >= 0) pet->setAni(animation);
    pet->setTag(cPetData::kPetNodeTag);
    node->addChild(pet);
}

void fillCatalogueWidgets(const cPetData::sData* d, eng::LabelTTF* name, eng::Sprite* gradeStar, eng::Sprite* gradeBg,
                          eng::LabelTTF* name2) {
    // Without a catalogue entry the labels and sprites keep what they showed before.
    if (!d) return;
    showFrame(gradeStar, cPetData::getGradeImage(d->grade));
    setText(name, d->name);
    setText(name2, d->name);
    showFrame(gradeBg, cPetData::getGradeBgImage(d->grade));
}

} // namespace

const cPetData::sData* cPetData::setUIData(uint32_t serial, eng::LabelTTF* name, eng::LabelBMFont* level,
                                           eng::Sprite* gradeStar, eng::Node* petNode, eng::LabelTTF* effect,
                                           eng::Sprite* gradeBg, bool playIdle, eng::LabelTTF* name2) {
    const cAccount::sPet* pet = g_Account.getPet(serial);
    if (!pet) return nullptr;
    const int code = pet->itemCode;
    if (level) level->setString(std::to_string(getLevel(static_cast<unsigned>(pet->exp))));
    // An owned pet may be unknown to the catalogue. The level and the pet node are then still
    // filled, the effect label is emptied, and the result is null, so null does not prove that the
    // widgets are untouched.
    const sData* d = getData(code);
    fillCatalogueWidgets(d, name, gradeStar, gradeBg, name2);
    putPet(petNode, code, playIdle, -1);
    if (effect) effect->setString(getEffectString(code, serial));
    return d;
}

const cPetData::sData* cPetData::setUIData(int petIndex, eng::LabelTTF* name, eng::Sprite* gradeStar,
                                           eng::Node* petNode, eng::LabelTTF* effect, eng::Sprite* gradeBg,
                                           bool playIdle, eng::LabelTTF* name2) {
    const sData* d = getData(petIndex);
    fillCatalogueWidgets(d, name, gradeStar, gradeBg, name2);
    putPet(petNode, petIndex, playIdle, -1);
    // Serial 0 stands for no owned pet, so the charge line is that of the maximum level.
    if (effect) effect->setString(getEffectString(petIndex, 0));
    return d;
}

void cPetData::setPetHead(int petIndex, eng::Node* node) const {
    // Unlike the catalogue form of setUIData, an unknown pet leaves the node alone, including a
    // pet placed there earlier.
    if (!getData(petIndex)) return;
    putPet(node, petIndex, false, 3);
}

// Finds the pet by its tag alone, so other children of the node stay, and none of them may use
// kPetNodeTag.
void cPetData::removePetFromPetNode(eng::Node* node) {
    if (node) node->removeChildByTag(kPetNodeTag, true);
}

void cPetData::setUIPetMinipc(int petIndex, eng::Sprite* sprite) {
    if (!sprite) return;
    if (petIndex == 0) {
        sprite->setVisible(false);
        return;
    }
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(getMiniPetImage(petIndex));
    if (frame) sprite->setDisplayFrame(frame);
    // A missing frame hides the sprite, because it could otherwise go on showing the previous pet.
    // A frame that is found makes a sprite hidden by an earlier call visible again.
    sprite->setVisible(frame != nullptr);
}

const char* cPetData::getGradeImage(int grade) { return byGrade(kGradeStar, grade); }

const char* cPetData::getGradeBgImage(int grade) { return byGrade(kGradeBg, grade); }

const char* cPetData::getGradeBgImagePetCompose(int grade) { return byGrade(kGradeBgCompose, grade); }

const char* cPetData::getMiniPetImage(int petIndex) {
    static char buffer[32];
    // Pads to three digits but does not cut longer numbers: 7 gives "mini_pet_007.png" and 1234
    // gives "mini_pet_1234.png". Even the longest int fits the buffer. A caller that needs two
    // names at once has to copy the first.
    std::snprintf(buffer, sizeof(buffer), "mini_pet_%03d.png", petIndex);
    return buffer;
}
