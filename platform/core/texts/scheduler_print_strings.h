// Built-in texts of the scheduler's dialogs and views and of the print dialog. This program never
// shows them, but its text table replaces them at start, so each has its key with its built-in
// English text, leading and trailing blanks included.
#pragma once

#include "platform/core/resource_strings.h"

namespace kord {

// --- the scheduler's recurrence dialog ------------------------------------------------------
inline constexpr TcxResourceString scxRecurrenceCaption{"Event recurrence"};
// The blank at each end is part of the text and must survive any trimming. The same holds for the
// pattern and range headings below and for " Printer ", " Copies " and " Page range " of the print
// dialog.
inline constexpr TcxResourceString scxRecurrenceEventTime{" Event time "};
inline constexpr TcxResourceString scxRecurrenceStart{"&Start:"};
inline constexpr TcxResourceString scxRecurrenceEnd{"&End:"};
inline constexpr TcxResourceString scxRecurrencePattern{" Recurrence pattern "};
inline constexpr TcxResourceString scxRecurrenceDaily{"&Daily"};
inline constexpr TcxResourceString scxRecurrenceWeekly{"&Weekly"};
inline constexpr TcxResourceString scxRecurrenceMonthly{"&Monthly"};
inline constexpr TcxResourceString scxRecurrenceYearly{"&Yearly"};
// The access key sits inside the word because E is taken by "&End:". This dialog uses S, E, D, W,
// M, Y, V, K, U, A, H, T, N, F, B, O, C and R, each once, so a changed letter has to be checked
// against the whole group.
inline constexpr TcxResourceString scxRecurrenceEvery{"E&very"};
inline constexpr TcxResourceString scxRecurrenceEveryWeekday{"Every wee&kday"};
// Lower case, as a piece of a longer line: "Every", a number, "day". The week and month pieces
// below write their plural as "(s)"; this one has none.
inline constexpr TcxResourceString scxRecurrenceDay{"day"};
inline constexpr TcxResourceString scxRecurrenceRecurEvery{"Rec&ur every"};
// Ends the line begun by scxRecurrenceRecurEvery, as in "Recur every 2 week(s) on:", with the
// weekdays to follow the colon.
inline constexpr TcxResourceString scxRecurrenceWeeksOn{"week(s) on:"};
// A middle piece, as in "Day 15 of every 2 month(s)". Translations have to fit the order in which
// the pieces stand.
inline constexpr TcxResourceString scxRecurrenceOfEvery{"of every"};
inline constexpr TcxResourceString scxRecurrenceMonths{"month(s)"};
inline constexpr TcxResourceString scxRecurrenceDayOption{"D&ay"};
inline constexpr TcxResourceString scxRecurrenceTheOption{"T&he"};
inline constexpr TcxResourceString scxRecurrenceOf{"of"};
inline constexpr TcxResourceString scxRecurrenceRange{" Range of recurrence "};
// Has the same visible words as scxRecurrenceStart but takes T as its access key, since S is used
// there; the two cannot share one key.
inline constexpr TcxResourceString scxRecurrenceRangeStart{"S&tart:"};
inline constexpr TcxResourceString scxRecurrenceNoEndDate{"&No end date"};
inline constexpr TcxResourceString scxRecurrenceEndAfter{"End a&fter:"};
inline constexpr TcxResourceString scxRecurrenceEndBy{"End &by:"};
// Follows the number after scxRecurrenceEndAfter, as in "End after: 10 occurrences".
inline constexpr TcxResourceString scxRecurrenceOccurrences{"occurrences"};
inline constexpr TcxResourceString scxRecurrenceOk{"&OK"};
inline constexpr TcxResourceString scxRecurrenceCancel{"&Cancel"};
inline constexpr TcxResourceString scxRecurrenceRemove{"&Remove recurrence"};
inline constexpr TcxResourceString scxRecurrenceWeekday{"weekday"};
inline constexpr TcxResourceString scxRecurrenceWeekendDay{"weekend day"};
inline constexpr TcxResourceString scxRecurrenceFirst{"first"};
inline constexpr TcxResourceString scxRecurrenceSecond{"second"};
inline constexpr TcxResourceString scxRecurrenceThird{"third"};
inline constexpr TcxResourceString scxRecurrenceFourth{"fourth"};
// Not a fifth place in the count: in a month with four Mondays it means the same day as "fourth",
// in a month with five the one after it.
inline constexpr TcxResourceString scxRecurrenceLast{"last"};

// --- scheduler navigation and views ---------------------------------------------------------
inline constexpr TcxResourceString scxSchedulerChangeTimeZone{"Chan&ge Time Zone"};
// The access key is 0 because 6 belongs to "&6 Minutes". The scales use 0, 3, 1, M, 6 and 5; ten
// minutes falls back on M, as both of its digits are taken.
inline constexpr TcxResourceString scxSchedulerTimeScale60{"6&0 Minutes"};
inline constexpr TcxResourceString scxSchedulerTimeScale30{"&30 Minutes"};
inline constexpr TcxResourceString scxSchedulerTimeScale15{"&15 Minutes"};
inline constexpr TcxResourceString scxSchedulerTimeScale10{"10 &Minutes"};
inline constexpr TcxResourceString scxSchedulerTimeScale6{"&6 Minutes"};
inline constexpr TcxResourceString scxSchedulerTimeScale5{"&5 Minutes"};
inline constexpr TcxResourceString scxSchedulerToday{"T&oday"};
inline constexpr TcxResourceString scxSchedulerGoToThisDay{"Go to This &Day"};
// The menu item, with access key and dots; the window's title is scxSchedulerGoToDateCaption, with
// another capital and neither of the two.
inline constexpr TcxResourceString scxSchedulerGoToDateMenu{"Go &to Date..."};
inline constexpr TcxResourceString scxSchedulerDateLabel{"&Date:"};
inline constexpr TcxResourceString scxSchedulerShowIn{"&Show in:"};
inline constexpr TcxResourceString scxSchedulerDayCalendar{"Day Calendar"};
inline constexpr TcxResourceString scxSchedulerWeekCalendar{"Week Calendar"};
inline constexpr TcxResourceString scxSchedulerMonthCalendar{"Month Calendar"};
inline constexpr TcxResourceString scxSchedulerWorkWeekCalendar{"Work Week Calendar"};
inline constexpr TcxResourceString scxSchedulerGoToDateCaption{"Go To Date"};

// --- scheduler resources --------------------------------------------------------------------
inline constexpr TcxResourceString scxResourcesLayoutEditor{"Resources layout editor"};
inline constexpr TcxResourceString scxResourcesUp{"&Up"};
inline constexpr TcxResourceString scxResourcesDown{"&Down"};
inline constexpr TcxResourceString scxResourcesClose{"&Close"};
inline constexpr TcxResourceString scxResourcesFirst{"First Resource"};
// Moves by a page, where scxResourcesPrevious moves by one resource.
inline constexpr TcxResourceString scxResourcesPreviousPage{"Previous Page"};
inline constexpr TcxResourceString scxResourcesPrevious{"Previous Resource"};
inline constexpr TcxResourceString scxResourcesNext{"Next Resource"};
inline constexpr TcxResourceString scxResourcesNextPage{"Next Page"};
inline constexpr TcxResourceString scxResourcesLast{"Last Resource"};
inline constexpr TcxResourceString scxResourcesShowMore{"Show More Resources"};
inline constexpr TcxResourceString scxResourcesShowFewer{"Show Fewer Resources"};

// --- the print dialog -----------------------------------------------------------------------
inline constexpr TcxResourceString scxPrintCaption{"Print"};
inline constexpr TcxResourceString scxPrintPrinter{" Printer "};
inline constexpr TcxResourceString scxPrintName{"&Name:"};
inline constexpr TcxResourceString scxPrintStatus{"Status:"};
inline constexpr TcxResourceString scxPrintType{"Type:"};
inline constexpr TcxResourceString scxPrintWhere{"Where:"};
inline constexpr TcxResourceString scxPrintComment{"Comment:"};
inline constexpr TcxResourceString scxPrintToFile{"Print to &File"};
// R, because P would clash with nothing here but N, F, W, U, C, T, B, A and E are already used by
// the other labels of this dialog.
inline constexpr TcxResourceString scxPrintProperties{"P&roperties..."};
inline constexpr TcxResourceString scxPrintNetwork{"Net&work..."};
inline constexpr TcxResourceString scxPrintCopies{" Copies "};
inline constexpr TcxResourceString scxPrintNumberOfPages{"N&umber of Pages:"};
inline constexpr TcxResourceString scxPrintNumberOfCopies{"Number of &Copies:"};
inline constexpr TcxResourceString scxPrintCollateCopies{"Colla&te Copies"};
// Has dots and no access key, unlike the dialog's title scxPrintCaption, which is the bare word.
inline constexpr TcxResourceString scxPrintButton{"Print..."};
inline constexpr TcxResourceString scxPrintCancel{"Cancel"};
inline constexpr TcxResourceString scxPrintBrowse{"&Browse..."};
inline constexpr TcxResourceString scxPrintPageRange{" Page range "};
inline constexpr TcxResourceString scxPrintRangeAll{"&All"};
inline constexpr TcxResourceString scxPrintRangeCurrentPage{"Curr&ent Page"};
// The companion of "Even" and "Odd", without an access key; scxPrintRangeAll, "&All", is the
// choice of the page range.
inline constexpr TcxResourceString scxPrintPagesAll{"All"};
inline constexpr TcxResourceString scxPrintPagesEven{"Even"};
inline constexpr TcxResourceString scxPrintPagesOdd{"Odd"};

}  // namespace kord
