/*
 * Defines the look of the grids' rows, headers and search match as named styles in a repository.
 * One function creates them and the other looks them up again, and both use the same name
 * constants, so a style made by the first can be found by the second.
 */
#include "app/subject_view/grid_styles.h"

namespace kord {

namespace {

// The styles' names, in the order of TGridStyles.
constexpr const char* kEven = "sEven";
constexpr const char* kOdd = "sOdd";
constexpr const char* kSelect = "sSelect";
constexpr const char* kIncSearch = "sIncSearch";
constexpr const char* kHeaderGrid = "sHeaderGrid";
constexpr const char* kTextBold = "sTextBold";

}  // namespace

TGridStyles CreateGridStyles(TcxStyleRepository& repository) {
    // clDefault and a null font mean "leave unset": sIncSearch, for instance, sets nothing but its
    // red text.
    const auto style = [&](const char* name, TColor color, TColor text, const TFont* font) {
        TcxStyle& created = repository.CreateStyle(name);
        if (color != clDefault) created.SetColor(color);
        if (text != clDefault) created.SetTextColor(text);
        if (font != nullptr) created.SetFont(*font);
        return &created;
    };
    const TFont tahoma = MakeFont("Tahoma", 8);
    const TFont tahomaBold = MakeFont("Tahoma", 8, {TFontStyle::fsBold});
    TFont headerFont;
    headerFont.Name = "MS Sans Serif";
    headerFont.Height = -8;
    // The list fills TGridStyles by position. All its members have one type, so a swapped pair
    // would still compile; keep the order here and in FindGridStyles equal to the struct's.
    return {
        style(kEven, RGB(244, 248, 253), clWindowText, &tahoma),
        style(kOdd, RGB(249, 251, 251), clWindowText, &tahoma),
        style(kSelect, RGB(171, 197, 216), RGB(0, 0, 113), &tahomaBold),
        style(kIncSearch, clDefault, RGB(255, 0, 0), nullptr),
        style(kHeaderGrid, clDefault, RGB(0, 0, 204), &headerFont),
        style(kTextBold, clDefault, clWindowText, &tahomaBold),
    };
}

TGridStyles FindGridStyles(const TcxStyleRepository& repository) {
    const auto style = [&](const char* name) { return repository.FindStyle(name); };
    return {style(kEven),      style(kOdd),        style(kSelect),
            style(kIncSearch), style(kHeaderGrid), style(kTextBold)};
}

}  // namespace kord
