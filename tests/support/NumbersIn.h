#pragma once
// Test helper: numbers, dates and ranks written as one language writes them (cLocaleFormat) for
// the life of the object, the language before put back after.
#include "Classes/core/cLocaleFormat.h"

namespace eng {
namespace test {

class NumbersIn {
public:
    explicit NumbersIn(cLocaleFormat::Language language) : m_before(cLocaleFormat::language()) {
        cLocaleFormat::setLanguage(language);
    }
    ~NumbersIn() { cLocaleFormat::setLanguage(m_before); }
    NumbersIn(const NumbersIn&) = delete;
    NumbersIn& operator=(const NumbersIn&) = delete;

private:
    cLocaleFormat::Language m_before;
};

} // namespace test
} // namespace eng
