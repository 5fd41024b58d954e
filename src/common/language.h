// The program-wide language flag and the Russian/English text pair chosen when shown.
#pragma once

#include <QString>

namespace tc {

// false: Russian (the default), true: English.
bool IsEnglish();
void SetEnglish(bool english);

// A user-visible text in both languages, Russian first: the one pair type of every table.
struct BiText {
    const char* ru; // UTF-8
    const char* en;

    constexpr BiText() : ru(""), en("") {}
    constexpr BiText(const char* ruUtf8, const char* enUtf8) : ru(ruUtf8), en(enUtf8) {}
    // One text used in both languages.
    static constexpr BiText Same(const char* utf8) { return BiText(utf8, utf8); }

    // The form for the language in force now.
    QString text() const { return text(IsEnglish()); }
    QString text(bool english) const { return QString::fromUtf8(english ? en : ru); }
};

// Shorthand: tr2("по-русски", "in English") -> text in the current language.
inline QString tr2(const char* ruUtf8, const char* enUtf8) {
    return BiText(ruUtf8, enUtf8).text();
}

} // namespace tc
