// The program-wide language flag and the Russian/English text pair chosen when shown.
#pragma once

#include <QString>

namespace tc {

// false: Russian (the default), true: English.
bool IsEnglish();
void SetEnglish(bool english);

// A user-visible text in both languages. Construct from UTF-8 literals.
struct BiText {
    QString ru;
    QString en;

    BiText() = default;
    BiText(const char* ruUtf8, const char* enUtf8)
        : ru(QString::fromUtf8(ruUtf8)), en(QString::fromUtf8(enUtf8)) {}
    BiText(QString r, QString e) : ru(std::move(r)), en(std::move(e)) {}
    // One text used in both languages.
    static BiText Same(const char* utf8) { return BiText(utf8, utf8); }

    // The form for the language in force now.
    QString text() const { return IsEnglish() ? en : ru; }
    QString text(bool english) const { return english ? en : ru; }
};

// Shorthand: tr2("по-русски", "in English") -> text in the current language.
inline QString tr2(const char* ruUtf8, const char* enUtf8) {
    return BiText(ruUtf8, enUtf8).text();
}

} // namespace tc
