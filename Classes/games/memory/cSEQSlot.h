#pragma once
// One box of the memory game's 4 x 4 board: it opens to show a note in the colour of the fever
// level, a dog (a fake note) or the rainbow face, shows the hint, and answers hit tests. The
// colour is read at Reset and applies from the next timeline the box runs.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <string>

class cSEQSlot : public eng::Layer {
public:
    static constexpr const char* kBoxFile = "game_ccb/memory_cat_red.ccbi";
    static constexpr const char* kDogFile = "game_ccb/memory_dog.ccbi";
    enum eAni { kIdle = 0, kAppear = 1, kDisappear = 2, kTurnClear = 3, kSuccess = 4, kClose = 5,
                kDogShow = 6, kDogFail = 7, kHint = 8 };

    static cSEQSlot* create();
    ~cSEQSlot() override;
    bool init() override;
    void onExit() override;

    void SetIndex(int i) { m_index = i; }
    int GetIndex() const { return m_index; }
    void Reset();
    void ShowNote(int order, int kind);
    void HideNote();
    void Success();
    void Fail();
    bool TurnClear();
    bool IsEqualSequence(int order) const;
    bool IsIn(const eng::Point& p) const;
    bool IsClicked() const { return m_clicked; }
    bool IsSuccess() const { return m_success; }
    bool IsRainbowBubble() const { return m_rainbow; }
    void SetRainbowBubble() { m_rainbow = true; }
    bool IsNote() const { return m_noteOrder > 0; }
    bool IsHint() const { return m_noteOrder > 0 && !m_success; }
    void SetAni(int number);

    int GetNoteOrder() const { return m_noteOrder; }
    int GetNoteKind() const { return m_noteKind; }
    const std::string& GetColour() const { return m_colour; }
    eng::Node* GetBoxNode() const { return m_box.node; }
    eng::Node* GetDogNode() const { return m_dog.node; }
    const char* getClassName() const override { return "cSEQSlot"; }

private:
    void showDog();

    int m_noteOrder = 0;
    int m_noteKind = 0;
    sCCBINode m_box;   // a child
    sCCBINode m_dog;   // a child while a dog shows
    bool m_success = false;
    bool m_clicked = false;
    int m_index = 0;
    bool m_rainbow = false;
    std::string m_colour = "red";
};
