/*
 * Converts colours, fonts, texts and rectangles between the components' own types and Qt's. Texts
 * pass through UTF-16 in both directions, and UiText looks a key up before converting it.
 */
#include "platform/ui/common/qt_conversions.h"

#include <QRect>
#include <algorithm>
#include <cstdlib>

#include "platform/core/code_page.h"

namespace kord {

QColor ToQColor(TColor color) {
    if (color == clDefault || color == clNone) return {};
    const TColor rgb = ColorToRGB(color);
    // Red is the lowest byte: 0x0080FF becomes red 255, green 128, blue 0.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

namespace {

// MS Sans Serif exists only in fixed sizes, the smallest 8 points; a smaller request is drawn in
// that size, so the program's headers declared 8 pixels high read as 8-point text.
constexpr int kRasterFaceSmallestPixels = 11;

bool IsRasterFace(const std::string& name) {
    return SameAnsiText(name, "MS Sans Serif");
}

}  // namespace

QFont ScreenFont(const TFont& font) {
    QFont result(QString::fromLatin1(font.Name.data(), static_cast<int>(font.Name.size())));
    // The sign of the height is dropped, and zero becomes 1 because Qt accepts only positive pixel
    // sizes. For a raster face -8 then gives 11, while -13 stays 13.
    int pixels = std::max(1, std::abs(font.Height));
    if (IsRasterFace(font.Name)) pixels = std::max(pixels, kRasterFaceSmallestPixels);
    result.setPixelSize(pixels);
    result.setBold(font.Style.Contains(TFontStyle::fsBold));
    result.setItalic(font.Style.Contains(TFontStyle::fsItalic));
    result.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
    result.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
    return result;
}

QString ToQString(std::string_view ansiText) {
    const std::u16string wide = AnsiToWide(ansiText);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string ToAnsi(const QString& text) {
    // The view points into the string's own buffer, so it must not be kept beyond this call.
    return WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<size_t>(text.size())));
}

QString UiText(const TcxResourceString& key) {
    return ToQString(cxGetResourceString(key));
}

QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

TRect ToTRect(const QRect& rect) {
    // Built from the width, since QRect::right() is one less than the exclusive edge: left 0 and
    // width 10 give right() 9 but Right 10.
    return RectOfSize(rect.left(), rect.top(), rect.width(), rect.height());
}

}  // namespace kord
