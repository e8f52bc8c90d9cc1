// Bands of banded table views: captioned blocks of columns, side by side, optionally nested in a
// parent band and fixed at the view's left or right edge.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/field.h"
#include "platform/ui/common/styles.h"

namespace kord {

class TcxGridBandedTableView;

enum class TcxGridBandFixedKind : uint8_t { fkNone, fkLeft, fkRight };

struct TcxGridBandOptions {
    bool Sizing = true;  // its width may change (by the user, and by automatic width)
    // The first root band stays at the view's left, as a band fixed there, while the bands are
    // wider than the grid and scroll sideways; it scrolls with them when they fit.
    bool FixedWhenScrolling = false;
};

struct TcxGridBandStyles {
    TcxStyle* Header = nullptr;
    TcxStyle* Content = nullptr;  // the band's background under its columns
};

class TcxGridBand {
public:
    TcxGridBand(TcxGridBandedTableView& view, int index) : view_(view), index_(index) {}
    TcxGridBand(const TcxGridBand&) = delete;
    TcxGridBand& operator=(const TcxGridBand&) = delete;

    TcxGridBandedTableView& GridView() const { return view_; }
    int Index() const { return index_; }

    const std::string& Caption() const { return caption_; }  // Windows-1251
    void SetCaption(std::string caption);
    // The width of a band without visible columns; one with columns is as wide as they are.
    int Width() const { return width_; }
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TcxGridBandFixedKind FixedKind() const { return fixedKind_; }
    void SetFixedKind(TcxGridBandFixedKind kind);
    // The parent band (-1 for a root band) and the place among its siblings.
    int ParentBandIndex() const { return parentIndex_; }
    int ColIndex() const { return colIndex_; }
    void SetPosition(int parentBandIndex, int colIndex);
    TAlignment HeaderAlignmentHorz() const { return headerAlignment_; }
    void SetHeaderAlignmentHorz(TAlignment alignment);

    TcxGridBandOptions& Options() { return options_; }
    const TcxGridBandOptions& Options() const { return options_; }
    TcxGridBandStyles& Styles() { return styles_; }
    const TcxGridBandStyles& Styles() const { return styles_; }

private:
    void Changed();

    TcxGridBandedTableView& view_;
    int index_;
    std::string caption_;
    int width_ = 0;
    bool visible_ = true;
    TcxGridBandFixedKind fixedKind_ = TcxGridBandFixedKind::fkNone;
    int parentIndex_ = -1;
    int colIndex_ = -1;  // -1: after the siblings, in creation order
    TAlignment headerAlignment_ = TAlignment::taCenter;
    TcxGridBandOptions options_;
    TcxGridBandStyles styles_;
};

}  // namespace kord
