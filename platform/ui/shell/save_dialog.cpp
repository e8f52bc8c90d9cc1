#include "platform/ui/shell/save_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "platform/ui/shell/screen_cursor.h"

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

QString TSaveDialog::NameForEntry(const QString& name, const QStringList& nameFilters,
                                  const QString& chosenFilter) {
    const QString chosen = SuffixOfFilter(chosenFilter, {});
    if (chosen.isEmpty()) return name;
    for (const QString& filter : nameFilters) {
        const QString suffix = SuffixOfFilter(filter, {});
        if (suffix.isEmpty() || !name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive) ||
            name.size() == suffix.size() + 1)
            continue;
        return name.left(name.size() - suffix.size()) + chosen;
    }
    return name;
}

bool TSaveDialog::Execute(QWidget* parent) {
    QFileDialog dialog(parent, Title, InitialDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(Filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(DefaultExt);
    if (FilterIndex >= 1 && FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[FilterIndex - 1]);
        dialog.setDefaultSuffix(SuffixOfFilter(filters[FilterIndex - 1], DefaultExt));
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(SuffixOfFilter(chosen, DefaultExt));
    });
    // Qt's own dialog takes a chosen entry by putting its extension in place of whatever follows
    // the name's last dot. Its handler is taken off the entry list, and the entry is selected
    // here with the name kept as NameForEntry leaves it.
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* entryList = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (nameEdit != nullptr && entryList != nullptr &&
        QObject::disconnect(entryList, SIGNAL(activated(int)), &dialog,
                            SLOT(_q_useNameFilter(int)))) {
        QObject::connect(entryList, &QComboBox::activated, &dialog, [&](int index) {
            if (index < 0 || index >= filters.size()) return;
            const QString name = nameEdit->text();
            dialog.selectNameFilter(filters[index]);
            nameEdit->setText(NameForEntry(name, filters, filters[index]));
        });
    }
    if (!FileName.isEmpty()) dialog.selectFile(FileName);
    const NormalCursorWhileModal normalCursor;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().constFirst();
    FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

}  // namespace kord
