#pragma once
// The text of any label kind, so code can set a label's text without knowing its class.
#include <string>

namespace eng {

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace eng
