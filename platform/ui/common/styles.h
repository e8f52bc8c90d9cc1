// Styles of the grid and the tree list: fonts as the program declares them, styles whose values are
// each assigned or not, the repository that owns them, and the view parameters a style resolves to
// for one cell (what is painted and what the export writes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_set.h"
#include "platform/core/font_style.h"
#include "platform/core/system_colors.h"

namespace kord {

constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t RUSSIAN_CHARSET = 204;

// A font face as declared: the face name is kept as written (the screen substitutes an installed
// face), the height is negative for a character height in pixels at the screen's resolution, and
// the size in points follows from it.
struct TFont {
    std::string Name = "Tahoma";
    int Height = -11;
    TFontStyles Style;
    uint8_t Charset = DEFAULT_CHARSET;

    int Size() const;  // points at ScreenPixelsPerInchY, rounded
    void SetSize(int points);
    friend bool operator==(const TFont&, const TFont&) = default;
};

TFont MakeFont(std::string_view name, int points, TFontStyles style = {});

// The values a style resolves to for one cell. A colour may be clDefault: no colour of its own.
struct TcxViewParams {
    TColor Color = clDefault;
    TColor TextColor = clDefault;
    TFont Font;
    friend bool operator==(const TcxViewParams&, const TcxViewParams&) = default;
};

enum class TcxStyleValue : uint8_t { svColor, svTextColor, svFont };
using TcxStyleValues = EnumSet<TcxStyleValue>;

class TcxStyle {
public:
    explicit TcxStyle(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    TcxStyleValues AssignedValues() const { return assigned_; }

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor TextColor() const { return textColor_; }
    void SetTextColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(TFont font);
    void Unassign(TcxStyleValue value) { assigned_.Exclude(value); }

    // Fills the values still missing from `params` with those this style assigns; `missing`
    // lists what is still missing and loses what was filled. A null style fills nothing.
    static void Merge(const TcxStyle* style, TcxViewParams& params, TcxStyleValues& missing);

private:
    std::string name_;
    TcxStyleValues assigned_;
    TColor color_ = clDefault;
    TColor textColor_ = clDefault;
    TFont font_;
};

// Owns the styles that grids and tree lists refer to by pointer; styles live as long as it does.
class TcxStyleRepository {
public:
    TcxStyle& CreateStyle(std::string name);
    TcxStyle* FindStyle(std::string_view name) const;
    int Count() const { return static_cast<int>(styles_.size()); }

private:
    std::vector<std::unique_ptr<TcxStyle>> styles_;
};

constexpr TcxStyleValues kAllStyleValues{TcxStyleValue::svColor, TcxStyleValue::svTextColor,
                                         TcxStyleValue::svFont};

}  // namespace kord
