/*
 * Maps case by turning UTF-8 into ICU's UTF-16 string, letting ICU change it under the locale's
 * rules and turning it back. Upper, Lower and Title share these steps and differ only in the ICU
 * call.
 */
#include "Engine/Locale/TextCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Engine {

namespace {

icu::Locale LocaleOf(const std::string& code) {
    // ICU reads "ar-SA" and "ar_SA" alike; an unknown code falls back to the root rules.
    if (code.empty()) return icu::Locale::getRoot();
    // ICU functions return at once when handed a failing status, so it has to start as
    // U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale l = icu::Locale::forLanguageTag(code, status);
    return U_FAILURE(status) ? icu::Locale::getRoot() : l;
}

std::string Utf8Of(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace

std::string TextCase::Upper(std::string_view text, const std::string& localeCode) {
    icu::UnicodeString s = FromUtf8(text);
    // The length may change: "ß" becomes "SS".
    return Utf8Of(s.toUpper(LocaleOf(localeCode)));
}

std::string TextCase::Lower(std::string_view text, const std::string& localeCode) {
    icu::UnicodeString s = FromUtf8(text);
    return Utf8Of(s.toLower(LocaleOf(localeCode)));
}

std::string TextCase::Title(std::string_view text, const std::string& localeCode) {
    icu::UnicodeString s = FromUtf8(text);
    // With a null break iterator ICU opens its own for the locale to find the word starts.
    return Utf8Of(s.toTitle(nullptr, LocaleOf(localeCode)));
}

} // namespace Engine
