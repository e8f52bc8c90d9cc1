/*
 * Holds the arithmetic between font heights and points, the recording of assigned style values,
 * and their merging into view parameters. A setter stores a value and marks it as assigned, and
 * Merge copies marked values alone.
 */
#include "platform/ui/common/styles.h"

#include <cmath>

namespace kord {

namespace {
// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    // Multiplied as doubles, so a large a * b does not overflow an int.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}
}  // namespace

int TFont::Size() const {
    return Height < 0 ? MulDiv(-Height, 72, ScreenPixelsPerInchY())
                      : MulDiv(Height, 72, ScreenPixelsPerInchY());
}

// At 96 pixels per inch 8 points are 10.67, stored as -11, which Size() reads back as 8.25,
// rounded to 8. The height is fixed at the resolution of this moment, so set the screen's
// resolution before making fonts.
void TFont::SetSize(int points) {
    Height = -MulDiv(points, ScreenPixelsPerInchY(), 72);
}

TFont MakeFont(std::string_view name, int points, TFontStyles style) {
    TFont font;
    font.Name = std::string(name);
    font.SetSize(points);
    font.Style = style;
    return font;
}

// Setting clDefault counts as assigned too, and then keeps later styles in a Merge chain from
// giving a colour.
void TcxStyle::SetColor(TColor color) {
    color_ = color;
    assigned_.Include(TcxStyleValue::svColor);
}

void TcxStyle::SetTextColor(TColor color) {
    textColor_ = color;
    assigned_.Include(TcxStyleValue::svTextColor);
}

void TcxStyle::SetFont(TFont font) {
    font_ = std::move(font);
    assigned_.Include(TcxStyleValue::svFont);
}

// The first style to assign a value wins, so call this from the strongest style to the weakest
// with the same `missing`. If the first assigns a colour and the second a colour and a font, the
// second adds just the font.
void TcxStyle::Merge(const TcxStyle* style, TcxViewParams& params, TcxStyleValues& missing) {
    if (style == nullptr) return;
    const TcxStyleValues assigned = style->assigned_;
    if (missing.Contains(TcxStyleValue::svColor) && assigned.Contains(TcxStyleValue::svColor)) {
        params.Color = style->color_;
        missing.Exclude(TcxStyleValue::svColor);
    }
    if (missing.Contains(TcxStyleValue::svTextColor) &&
        assigned.Contains(TcxStyleValue::svTextColor)) {
        params.TextColor = style->textColor_;
        missing.Exclude(TcxStyleValue::svTextColor);
    }
    if (missing.Contains(TcxStyleValue::svFont) && assigned.Contains(TcxStyleValue::svFont)) {
        params.Font = style->font_;
        missing.Exclude(TcxStyleValue::svFont);
    }
}

TcxStyle& TcxStyleRepository::CreateStyle(std::string name) {
    // Styles are held by pointer, so references handed out earlier survive the vector's growth.
    // Names are not checked for duplicates; FindStyle returns the earliest match.
    styles_.push_back(std::make_unique<TcxStyle>(std::move(name)));
    return *styles_.back();
}

TcxStyle* TcxStyleRepository::FindStyle(std::string_view name) const {
    for (const auto& style : styles_) {
        if (style->Name() == name) return style.get();
    }
    return nullptr;
}

}  // namespace kord
