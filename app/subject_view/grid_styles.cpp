#include "app/subject_view/grid_styles.h"

namespace kord {

TGridStyles CreateGridStyles(TcxStyleRepository& repository) {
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
    return {
        style("sEven", RGB(244, 248, 253), clWindowText, &tahoma),
        style("sOdd", RGB(249, 251, 251), clWindowText, &tahoma),
        style("sSelect", RGB(171, 197, 216), RGB(0, 0, 113), &tahomaBold),
        style("sIncSearch", clDefault, RGB(255, 0, 0), nullptr),
        style("sHeaderGrid", clDefault, RGB(0, 0, 204), &headerFont),
        style("sTextBold", clDefault, clWindowText, &tahomaBold),
    };
}

}  // namespace kord
