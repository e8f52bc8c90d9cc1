// The banded view of a subject page's grid: three bands (the row's name and type, the number of
// participants, the ten score-band percentages), sixteen columns bound to the result fields, the
// view settings and the styles. All eleven views are declared alike; the first page's grid takes
// the Office 2003 look and does not group by name, the others the ultra-flat look.
#pragma once

#include <QString>

#include "app/subject_view/grid_styles.h"
#include "data/subjects.h"
#include "platform/db/data_source.h"
#include "platform/ui/grid/view/banded_table_view.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {

// The captions of band 0: per school when a district or city is focused, per district and school
// type otherwise.
inline constexpr const char* kSchoolBandCaption = "Навчальний заклад";
inline constexpr const char* kDistrictBandCaption = "Район/Місто";

// The captions of the band of the candidates and of its one column.
inline constexpr const char* kTotalBandCaption = "Всього";
inline constexpr const char* kCandidatesCaption = "взяли участь";
// The caption of the band of the ten percentages.
inline constexpr const char* kPercentBandCaption =
    "% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів";

// The caption of score band `band` (0 … 9) as its column shows it, UTF-8: "від 100 до 123.5" …
// "200".
const char* BandCaption(int band);

// The caption of page `pageIndex` (kSubjects): "Математика".
QString PageCaption(int pageIndex);

// The settings and styles every result grid of the program shares: no group-by box, columns
// filling the width, cells and headers growing with their texts up to four lines, teal grid
// lines, the incremental search over `searched`, cell hints, and the grid styles.
void ApplySubjectGridSettings(TcxGridTableView& view, const TGridStyles& styles,
                              TcxGridColumn& searched);

// Declares the view of page `pageIndex` (kSubjects) on the single level of `grid`, named as
// the page's components are (gUKRT on level gUKRL, columns gUKRTSCName …), with no data source;
// the type column looks its names up in `dsSCType`. Returns the view, owned by `grid`.
TcxGridDBBandedTableView& CreateSubjectView(TcxGrid& grid, int pageIndex, const TGridStyles& styles,
                                            TDataSource& dsSCType);

}  // namespace kord
