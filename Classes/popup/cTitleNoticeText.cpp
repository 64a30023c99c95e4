/*
 * Shows a scrollable text notice and closes it again. show reads the layout, whose loading binds
 * the text label and the OK button, rejects an incomplete result and stores the text; attaching
 * the popup is left to the caller. On entering the scene the label becomes a mere source of text,
 * font and colour for a second label inside a scroll view, which stays hidden until the opening
 * sequence ends. OK plays the "exit" sequence, and the end of that sequence closes the popup.
 * setText has to run before the popup enters, because the scroll area is sized from the box it
 * records.
 */
#include "Classes/popup/cTitleNoticeText.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cConfig.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cTitleNoticeText";
}

// --- construction ---

cTitleNoticeText* cTitleNoticeText::create() {
    cTitleNoticeText* p = new cTitleNoticeText();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // A failed init has not reached autorelease, so the object is deleted directly.
    delete p;
    return nullptr;
}

cTitleNoticeTextLoader* cTitleNoticeTextLoader::loader() {
    auto* l = new cTitleNoticeTextLoader();
    l->autorelease();
    return l;
}

cTitleNoticeText::cTitleNoticeText() = default;

cTitleNoticeText::~cTitleNoticeText() {
    // onExit drops the manager too; this covers a popup destroyed without having left a scene.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mText);
}

bool cTitleNoticeText::init() { return cPopupLayer::init(); }

cTitleNoticeText* cTitleNoticeText::show(eng::Node* parent, const std::string& text) {
    const std::string file = g_Config.getLocalizeTitle() + "title_ccb/title_notice.ccbi";
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both when the file yields nothing and when its root is of another class,
    // so one check handles both.
    cTitleNoticeText* popup = dynamic_cast<cTitleNoticeText*>(
        readLayout(file, parent, "cTitleNoticeText", cTitleNoticeTextLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cTitleNoticeText - %s does not give the popup", file.c_str());
        return nullptr;
    }
    // m_offered tells a layout that never names mText from one whose mText could not be bound;
    // only the first is reported here. Both cases then fail the check below.
    if (!popup->m_offered) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kSourceLine);
    if (!popup->mText || !popup->m_okBound) {
        eng::log("[W] cTitleNoticeText - %s gives the popup without its %s; not shown", file.c_str(),
                 popup->mText ? "OK" : "text");
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->setText(text);
    return popup;
}

void cTitleNoticeText::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cTitleNoticeText::setText(const std::string& text) {
    if (!mText) return;
    // The size has to be read before setString, since a label's size can follow its text. For the
    // same reason a second call would record the size of the previous text rather than the
    // layout's box.
    m_boxSize = mText->getContentSize();
    mText->setString(text);
}

// --- scene ---

void cTitleNoticeText::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    if (mText) buildScrollArea();
    setTouchEnabled(true);
    // Without an opening sequence nothing would report its end and the scroll label would stay
    // hidden, so the end is reported by hand.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0)
        completedAnimationSequenceNamed("Default Timeline");
}

void cTitleNoticeText::buildScrollArea() {
    if (m_scrollView) return;   // entered again: the area stands
    m_lineCount = 0;
    m_overflowLines = 0;
    m_visibleLines = kVisibleLines;
    const std::string& text = mText->getString();
    // Line feeds are counted, not lines. With 16 feeds m_lineCount ends at 16 and the 15th and
    // 16th each add one, so m_overflowLines is 2; a text without feeds leaves both at 0.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ++m_lineCount;
        if (m_lineCount > m_visibleLines) ++m_overflowLines;
    }
    m_fontSize = static_cast<int>(mText->getFontSize());
    // With font size 20 and 2 overflow lines this is 22.9 * 2 = 45.8 points. The font size was cut
    // to a whole number first, so 20.5 counts as 20.
    m_extraHeight = (static_cast<float>(m_fontSize) + 2.9f) * static_cast<float>(m_overflowLines);
    mText->setVisible(false);

    const float height = m_boxSize.height + m_extraHeight;
    m_container = eng::Layer::create();
    m_container->setContentSize(eng::Size(m_boxSize.width, height));

    // The size (0, 0) sets no wrapping width, so the label breaks only at line feeds, which is
    // what the count above relies on.
    m_scrollLabel = eng::LabelTTF::create(text, mText->getFontName(), mText->getFontSize(), eng::Size(0, 0),
                                          eng::kTextAlignmentLeft, eng::kVerticalTextAlignmentTop);
    // Together with the anchor (0, 1) this hangs the text from the container's top left corner, so
    // extra height opens up below it.
    m_scrollLabel->setPosition(eng::Point(0, height));
    m_scrollLabel->setColor(mText->getColor());
    m_scrollLabel->setAnchorPoint(eng::Point(0, 1));
    m_scrollLabel->setVisible(false);
    m_container->addChild(m_scrollLabel);

    m_scrollView = eng::ScrollView::create(m_boxSize, m_container);
    m_scrollView->setDirection(eng::kScrollViewDirectionVertical);
    m_scrollView->setContentSize(m_container->getContentSize());
    m_scrollView->setPosition(eng::Point(36, 250));
    // Offset 0 lines up the bottoms of container and box. The minimum offset set at the end is box
    // height minus container height, -45.8 in the example above, which brings the top into view.
    m_scrollView->setContentOffset(eng::Point(0, 0), false);
    m_scrollView->setDelegate(this);
    addChild(m_scrollView, 10);
    // The top of the text shows first.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset(), false);
}

void cTitleNoticeText::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // onOk turned touch dispatch off; without this the scene behind would stay deaf after the
    // popup is gone.
    setTouchDispatch(true);
}

void cTitleNoticeText::registerWithTouchDispatcher() {
    // The last argument makes a touch claimed by ccTouchBegan stop here instead of reaching later
    // delegates.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 1, true);
}

// The whole scrollable text (above the visible box too, when it overflows) is the notice's.
bool cTitleNoticeText::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!m_scrollView || !m_container) return false;
    // Both the rectangle and the converted touch are in the popup's own coordinates. A box 300
    // high with 45.8 extra claims y from 250 to 595.8.
    const eng::Rect area(m_scrollView->getPosition(), m_container->getContentSize());
    return area.containsPoint(convertToNodeSpace(touch->getLocation()));
}

void cTitleNoticeText::ccTouchMoved(eng::Touch*, eng::Event*) {}

void cTitleNoticeText::ccTouchEnded(eng::Touch*, eng::Event*) {}

void cTitleNoticeText::scrollViewDidScroll(eng::ScrollView*) {}

void cTitleNoticeText::scrollViewDidZoom(eng::ScrollView*) {}

// --- sequences and button ---

void cTitleNoticeText::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        if (m_scrollLabel) m_scrollLabel->setVisible(true);
    } else if (std::strcmp(name, "exit") == 0) {
        close(this);
    }
}

// runSequence tells who closes the popup: if "exit" runs, its end does so through
// completedAnimationSequenceNamed, otherwise the last line does. Touch goes off so that OK cannot
// be pressed again during the exit.
void cTitleNoticeText::onOk(eng::Ref*, unsigned int) {
    const bool running = runSequence(m_animationManager, "exit");
    g_SoundLobby.playBtn();
    setTouchDispatch(false);
    if (m_scrollLabel) m_scrollLabel->setVisible(false);
    if (!running) close(this);
}

// --- binding ---

eng::SEL_MenuHandler cTitleNoticeText::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cTitleNoticeText::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                           const char* pSelectorName) {
    // The flag is set ahead of the macro because the macro returns on a match and nothing after it
    // would run.
    if (pTarget == this && pSelectorName && std::strcmp(pSelectorName, "onOk") == 0) m_okBound = true;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cTitleNoticeText::onOk);
    return nullptr;
}

bool cTitleNoticeText::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                 eng::Node* pNode) {
    if (pTarget == this && pMemberVariableName && std::strcmp(pMemberVariableName, "mText") == 0) {
        // Set before binding, so a node that fails to bind still counts as offered.
        m_offered = true;
        return bindMember(mText, pNode, kSource, __FUNCTION__, kSourceLine);
    }
    return false;
}
