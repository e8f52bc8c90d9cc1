/*
 * Converts text between code pages, UTF-16 and UTF-8, and compares and hashes code-page text
 * without regard to case. Windows-1251 runs through lookup tables that are filled from ICU on
 * first use and then only read; other code pages open an ICU converter for each conversion. UTF-8
 * reaches a code page, and the reverse, by way of UTF-16. The case functions take no code page and
 * use the 1251 tables whatever page the text came from.
 */
#include "platform/core/code_page.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// The caller owns the converter. ICU is asked to write a question mark for characters the page
// lacks, as the 1251 tables do.
ConverterPtr OpenConverter(int codePage) {
    // ICU knows the Windows code pages under these names; the first one it accepts is used.
    const std::string number = std::to_string(codePage);
    for (const std::string& name : {"windows-" + number, "cp" + number, "ibm-" + number}) {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr converter(ucnv_open(name.c_str(), &status));
        if (U_SUCCESS(status) && converter) {
            status = U_ZERO_ERROR;
            ucnv_setSubstChars(converter.get(), "?", 1, &status);
            return converter;
        }
    }
    throw EConvertError("No conversion for code page " + number);
}

// Windows-1251 is converted on every table text, so it goes through tables built once from ICU.
struct Cp1251Tables {
    std::array<char16_t, 256> toWide{};
    std::vector<int16_t> fromWide = std::vector<int16_t>(0x10000, -1);
    std::array<char, 256> upper{};

    // The loops must run in this order: fromWide is the inverse of toWide, and upper looks up
    // both.
    Cp1251Tables() {
        ConverterPtr converter = OpenConverter(1251);
        for (int byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            UChar out[4] = {};
            UErrorCode status = U_ZERO_ERROR;
            const int32_t n = ucnv_toUChars(converter.get(), out, 4, &in, 1, &status);
            toWide[byte] = (U_SUCCESS(status) && n == 1) ? out[0] : u'\uFFFD';
        }
        // Counting down lets the lowest byte win if two bytes share a character.
        for (int byte = 255; byte >= 0; --byte) {
            if (toWide[byte] != u'\uFFFD') fromWide[toWide[byte]] = static_cast<int16_t>(byte);
        }
        for (int byte = 0; byte < 256; ++byte) {
            const UChar32 up = u_toupper(toWide[byte]);
            // A byte stays itself when the page lacks its capital: 0xB5, the micro sign, has the
            // capital U+039C, which 1251 does not hold.
            const int16_t mapped = up < 0x10000 ? fromWide[static_cast<size_t>(up)] : -1;
            upper[byte] = static_cast<char>(mapped >= 0 ? mapped : byte);
        }
    }
};

// The first call builds the tables while concurrent callers wait; if building throws, the next
// call tries again.
const Cp1251Tables& Cp1251() {
    static const Cp1251Tables tables;
    return tables;
}

std::u16string GenericToWide(std::string_view text, int codePage) {
    ConverterPtr converter = OpenConverter(codePage);
    // Room for two units for each byte and a terminator. A result that still does not fit is an
    // ICU failure and throws instead of being cut.
    std::u16string result(text.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(result.data()),
                                    static_cast<int32_t>(result.size()), text.data(),
                                    static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) throw EConvertError("Text conversion failed");
    result.resize(static_cast<size_t>(n));
    return result;
}

std::string GenericToAnsi(std::u16string_view text, int codePage) {
    ConverterPtr converter = OpenConverter(codePage);
    std::string result(text.size() * 4 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(
        converter.get(), result.data(), static_cast<int32_t>(result.size()),
        reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) throw EConvertError("Text conversion failed");
    result.resize(static_cast<size_t>(n));
    return result;
}

}  // namespace

std::u16string AnsiToWide(std::string_view text, int codePage) {
    if (codePage != 1251) return GenericToWide(text, codePage);
    std::u16string result;
    AnsiToWideInto(text, result);
    return result;
}

// Reads the bytes as 1251. Each byte gives one unit, so positions in text and result match, and a
// result reused between calls can keep its storage.
void AnsiToWideInto(std::string_view text, std::u16string& result) {
    const auto& table = Cp1251().toWide;
    result.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) result[i] = table[static_cast<uint8_t>(text[i])];
}

std::string WideToAnsi(std::u16string_view text, int codePage, bool* lossless) {
    if (codePage != 1251) {
        std::string result = GenericToAnsi(text, codePage);
        // Converting back finds losses: a character replaced by a question mark no longer matches.
        // This opens a second converter, so it runs only when asked for.
        if (lossless) *lossless = GenericToWide(result, codePage) == text;
        return result;
    }
    const auto& table = Cp1251().fromWide;
    std::string result(text.size(), '\0');
    bool allMapped = true;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each half of a surrogate pair is looked up alone and has no byte, so U+1F600 becomes two
        // question marks. A real question mark maps to itself and is no loss.
        const int16_t byte = table[text[i]];
        allMapped = allMapped && byte >= 0;
        result[i] = byte >= 0 ? static_cast<char>(byte) : '?';
    }
    if (lossless) *lossless = allMapped;
    return result;
}

std::u16string Utf8ToWide(std::string_view text) {
    // UTF-16 never needs more units than UTF-8 has bytes: up to three bytes give one unit, four
    // give two. Malformed bytes become U+FFFD and do not throw.
    std::u16string result(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(result.data()),
                         static_cast<int32_t>(result.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) throw EConvertError("Invalid UTF-8 text");
    result.resize(static_cast<size_t>(length));
    return result;
}

std::string WideToUtf8(std::u16string_view text) {
    std::string result(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length,
                       reinterpret_cast<const UChar*>(text.data()),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) throw EConvertError("Invalid UTF-16 text");
    result.resize(static_cast<size_t>(length));
    return result;
}

std::string AnsiToUtf8(std::string_view text, int codePage) {
    return WideToUtf8(AnsiToWide(text, codePage));
}

// Malformed UTF-8 counts as a loss for 1251, since the U+FFFD put in its place has no byte there.
std::string Utf8ToAnsi(std::string_view text, int codePage, bool* lossless) {
    return WideToAnsi(Utf8ToWide(text), codePage, lossless);
}

// Maps Windows font charset numbers to ANSI code pages. 129 and 130 share 949; numbers without a
// case, 0 and 1 among them, get the system page.
int CodePageOfCharset(int charset) {
    switch (charset) {
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return kSystemAnsiCodePage;
    }
}

std::string AnsiUpperCase(std::string_view text) {
    const auto& upper = Cp1251().upper;
    std::string result(text);
    for (char& c : result) c = upper[static_cast<uint8_t>(c)];
    return result;
}

bool SameAnsiText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& upper = Cp1251().upper;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper[static_cast<uint8_t>(a[i])] != upper[static_cast<uint8_t>(b[i])]) return false;
    }
    return true;
}

// Folds with the same table as SameAnsiText, so texts it calls equal hash alike; the two must
// change together.
size_t HashIgnoringAnsiCase(std::string_view text) {
    const auto& upper = Cp1251().upper;
    uint64_t hash = 14695981039346656037u;  // 64-bit FNV-1a
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(upper[static_cast<uint8_t>(c)]);
        hash *= 1099511628211u;
    }
    return static_cast<size_t>(hash);
}

}  // namespace kord
