/*
 * Builds the stage's nodes and switches them between the dog's turn and the cat's. create only
 * inits the layer, so Create must run before the methods that use its children. Whether the left
 * button is enabled is the one record of whose turn it is: TurnShift flips it, ShowBeat reads it
 * to choose the row and the actor, and onButtonPressed reads it to ignore presses in the dog's
 * turn.
 */
#include "Classes/games/rhythm/PTRNote.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/games/rhythm/PTRActor.h"
#include "Classes/games/rhythm/PTRBeat.h"
#include "Classes/games/rhythm/PTRButton.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
float rowY() { return win().height * 279 / 800; }

// A sprite of the frame, or a bare one standing in for missing art.
eng::Sprite* sprite(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    return s ? s : eng::Sprite::create();
}

// MoveBy is relative, so the two branches of TurnShift must use opposite offsets, or the actors
// would drift a little further with each turn.
void moveAndScale(eng::Node* node, float scale, const eng::Point& by) {
    node->runAction(eng::Spawn::create(eng::ScaleTo::create(0.2f, scale), eng::MoveBy::create(0.2f, by), nullptr));
}

} // namespace

PTRNote* PTRNote::create() {
    auto* note = new PTRNote();
    if (!note->init()) {
        delete note;
        return nullptr;
    }
    note->autorelease();
    return note;
}

bool PTRNote::Create() {
    CreateActor();
    eng::Sprite* bar = sprite("rhythm_bar.png");
    bar->setPosition(eng::Point(win().width / 2, rowY()));
    addChild(bar, 0);
    m_feverSprite = sprite("rhythm_fever.png");
    m_feverSprite->setPosition(eng::Point(win().width / 2, rowY()));
    m_feverSprite->setVisible(false);
    addChild(m_feverSprite, 0);
    for (int i = 0; i < kPlaces; ++i) {
        m_feet[i] = sprite("small_foot.png");
        m_feet[i]->setVisible(false);
        addChild(m_feet[i], 0);
        for (PTRBeat** place : {&m_dogBeats[i], &m_catBeats[i]}) {
            *place = PTRBeat::create();
            (*place)->setVisible(false);
            addChild(*place, 1);
        }
    }
    // The places' bubble scenes (five a place, eighty in all) were most of the entry frame, and
    // none shows before the first demonstration: they are built a place at a time behind the
    // ready screen, and a place shown before that builds its own.
    cPoolFill::start(this, [this, next = 0]() mutable {
        // Even steps build the dog's place and odd ones the cat's: 0 and 1 are the pair of place
        // 0, and 15 is the cat's place 7. After step 15 the result is false, as no place is left.
        PTRBeat* place = next % 2 == 0 ? m_dogBeats[next / 2] : m_catBeats[next / 2];
        place->Create();
        return ++next < 2 * kPlaces;
    });
    return true;
}

void PTRNote::CreateActor() {
    const eng::Size w = win();
    m_leftButton = PTRButton::create();
    m_leftButton->CreateButton(static_cast<int>(w.width / 2 - 100), static_cast<int>(w.height / 10), 0);
    addChild(m_leftButton);
    m_leftButton->SetEnabled(false);
    m_rightButton = PTRButton::create();
    m_rightButton->CreateButton(static_cast<int>(w.width / 2 + 100), static_cast<int>(w.height / 10), 1);
    addChild(m_rightButton);
    m_rightButton->SetEnabled(false);

    m_dog = new PTRActor();
    m_dog->autorelease();
    addChild(m_dog, 1);
    m_dog->Create(PTRActor::kDog);
    m_dog->setPosition(eng::Point(w.width * 189 / 480, w.height * 350 / 800));
    m_dog->setAnchorPoint(eng::Point(0.5f, 0));

    m_cat = new PTRActor();
    m_cat->autorelease();
    addChild(m_cat, 1);
    m_cat->Create(1);
    m_cat->setPosition(eng::Point(w.width * 358 / 480, w.height * 324 / 800));
    m_cat->setAnchorPoint(eng::Point(0.5f, 0));
    m_cat->setScale(0.5f);
}

// Before Create there is no button, which counts as not the cat's turn.
bool PTRNote::IsMyTurn() const { return m_leftButton && m_leftButton->IsEnabled(); }

// A toggle: the state of the left button decides the direction, so each call must stand for one
// change of turn, and a second call undoes the first.
void PTRNote::TurnShift() {
    if (!IsMyTurn()) {
        // The dog shrinks and moves by (-33, -10) while the cat grows to full size; the other
        // branch moves it by (33, 10) and restores both.
        moveAndScale(m_dog, 0.5f, eng::Point(-33, -10));
        moveAndScale(m_cat, 1.0f, eng::Point(-46, 0));
        m_dog->SetAnimation("rhythm_default");
        m_leftButton->SetEnabled(true);
        m_rightButton->SetEnabled(true);
    } else {
        moveAndScale(m_cat, 0.5f, eng::Point(46, 0));
        moveAndScale(m_dog, 1.0f, eng::Point(33, 10));
        m_leftButton->SetEnabled(false);
        m_rightButton->SetEnabled(false);
    }
}

int PTRNote::firstX(int count) {
    // Centres the row: five beats span 4 * 54 = 216, so in a window 480 wide the first is at 240 -
    // 108 = 132, and a single beat sits in the middle.
    return static_cast<int>(win().width / 2 - ((count - 1) * kSpacing) / 2);
}

void PTRNote::SetupDogBeats(int count) {
    int x = firstX(count);
    const int y = static_cast<int>(rowY());
    for (int i = 0; i < kPlaces; ++i) {
        if (i < count) {
            m_feet[i]->setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
            m_feet[i]->setVisible(true);
            m_dogBeats[i]->setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
            m_dogBeats[i]->Show(-1);
            x += kSpacing;
        } else {
            // Kind -1 stands for no beat. Places past count are reset too, since the row before
            // may have been longer.
            m_dogBeats[i]->Show(-1);
            m_feet[i]->setVisible(false);
        }
    }
}

void PTRNote::SetupCatBeats(int count) {
    int x = firstX(count);
    const int y = static_cast<int>(rowY());
    for (int i = 0; i < kPlaces; ++i) {
        if (i < count) {
            // Only the dog's bubbles within the row are ended here; the foot marks are left as
            // SetupDogBeats placed them.
            m_dogBeats[i]->DestroyBubble();
            m_catBeats[i]->setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
            m_catBeats[i]->Show(-1);
            x += kSpacing;
        } else {
            m_catBeats[i]->Show(-1);
        }
    }
}

void PTRNote::ShowBeat(int index, int kind) {
    if (index < 0 || index >= kPlaces) return;
    // The turn picks both the row and the actor, so TurnShift has to come before the first answer
    // is shown.
    const bool cat = IsMyTurn();
    (cat ? m_catBeats : m_dogBeats)[index]->Show(kind);
    (cat ? m_cat : m_dog)->SetAnimation(kind != 0 ? "rhythm_right" : "rhythm_left");
}

void PTRNote::ShowHint(int index, int kind) {
    if (index >= 0 && index < kPlaces) m_catBeats[index]->Hint(kind);
}

eng::Point PTRNote::GetBeatPosition(int index) const {
    return index >= 0 && index < kPlaces ? m_catBeats[index]->getPosition() : eng::Point();
}

void PTRNote::ResetBeats() {
    for (int i = 0; i < kPlaces; ++i) {
        m_dogBeats[i]->Show(-1);
        m_catBeats[i]->Show(-1);
        m_feet[i]->setVisible(false);
    }
}

void PTRNote::ReleaseBubbles() {
    for (PTRBeat* b : m_catBeats) b->ReleaseBubble();
}

void PTRNote::DestroyBubbles() {
    for (PTRBeat* b : m_catBeats) b->DestroyBubble();
}

void PTRNote::ShowFever(bool show) { m_feverSprite->setVisible(show); }

void PTRNote::SetCatAnimation(const char* name) { m_cat->SetAnimation(name); }

void PTRNote::onButtonPressed(int kind) {
    if (!IsMyTurn()) return;
    (kind != 0 ? m_rightButton : m_leftButton)->onPressed();
}

void PTRNote::onButtonReleased() {
    // Both are released whatever the turn, so a press made just before the turn changed still
    // ends.
    m_leftButton->onReleased();
    m_rightButton->onReleased();
}
