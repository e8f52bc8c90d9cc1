/*
 * Runs Qt's file dialog from a "description|pattern" filter list and writes the outcome back into
 * the same fields. NameFilters converts the list, and SuffixOfFilter takes the default extension
 * from the selected entry, once before the dialog opens and again whenever the user picks another
 * entry. After a cancel the fields keep their values.
 */
#include "platform/ui/shell/save_dialog.h"

#include <QFileDialog>

namespace kord {
namespace {

// The extension of a name filter's first pattern ("Книга (*.xlsx)" gives "xlsx"), or `fallback`
// when it has none.
QString SuffixOfFilter(const QString& filter, const QString& fallback) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) return fallback;
    // The scan starts after "*." and stops at ")", a space or "*". "(*.xls *.xlsx)" gives "xls",
    // while "(*.*)" stops at once, leaves nothing between and yields the fallback.
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end] != QLatin1Char(')') &&
           filter[end] != QLatin1Char(' ') && filter[end] != QLatin1Char('*'))
        ++end;
    return end > star + 2 ? filter.mid(star + 2, end - star - 2) : fallback;
}

}  // namespace

QStringList TSaveDialog::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, so a last description without a pattern is dropped.
    // "Excel|*.xls;*.xlsx" becomes "Excel (*.xls *.xlsx)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // "Excel (*.xls)" already names its pattern; Qt reads the patterns in the parentheses.
        filters << (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                        ? description
                        : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

bool TSaveDialog::Execute(QWidget* parent) {
    QFileDialog dialog(parent, Title, InitialDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(Filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(DefaultExt);
    // FilterIndex counts from 1; outside the list, the dialog keeps its own selection and
    // DefaultExt stays the suffix.
    if (FilterIndex >= 1 && FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[FilterIndex - 1]);
        dialog.setDefaultSuffix(SuffixOfFilter(filters[FilterIndex - 1], DefaultExt));
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(SuffixOfFilter(chosen, DefaultExt));
    });
    if (!FileName.isEmpty()) dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().constFirst();
    // indexOf gives -1 for a filter that is not in the list, so FilterIndex becomes 0, which the
    // range check above skips on the next run.
    FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

}  // namespace kord
