/*
 * Builds a bare notice out of a label and a button, and shuts it once when OK is pressed.
 */
#include "Classes/popup/cBareNoticeLayer.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"

cBareNoticeLayer::~cBareNoticeLayer() { eng::safeRelease(m_text); }

void cBareNoticeLayer::build(const char* name, const std::string& text) {
    setName(name);
    if (addBareLabel("mText", 240, 420, m_text)) m_text->setString(text);
    addBareButton("mOk", "OK", 240, 300, cccontrol_selector(cBareNoticeLayer::onOk));
}

std::string cBareNoticeLayer::getText() const { return m_text ? m_text->getString() : std::string(); }

void cBareNoticeLayer::onOk(eng::Ref*, unsigned int) {
    if (m_closed) return;
    // Set before close, so that a further OK, even one arriving during the closing, returns at the
    // guard above.
    m_closed = true;
    g_SoundLobby.playBtn();
    retain();   // closing drops the parent's reference
    close(this);
    onClosed();
    release();
}
