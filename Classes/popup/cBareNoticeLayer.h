#pragma once
// The plain form of a notice popup that has no art of its own yet: a name (what scripts and
// tests find it by), one line of text and an OK button that closes it. The popups that grow
// from it keep their class and their show() and replace the body.
#include "Classes/popup/cPopupLayer.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cBareNoticeLayer : public cPopupLayer {
public:
    ~cBareNoticeLayer() override;
    std::string getText() const;
    // OK: closes the popup (once); then onClosed().
    void onOk(eng::Ref* sender, unsigned int event);
    bool isClosed() const { return m_closed; }

protected:
    // Allocates T, initialises, autoreleases and builds it; nullptr when it cannot be made.
    template <class T>
    static T* make(const char* name, const std::string& text) {
        T* popup = new T();
        if (!popup->init()) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        popup->build(name, text);
        return popup;
    }
    void build(const char* name, const std::string& text);
    // Runs after the close, with the popup still alive.
    virtual void onClosed() {}

private:
    eng::LabelTTF* m_text = nullptr;   // retained
    bool m_closed = false;
};
