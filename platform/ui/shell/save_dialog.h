// The save dialog: a title, a filter list in the "description|pattern|description|pattern" form,
// a default extension added to a name typed without one, a starting folder and file name. It does
// not ask before replacing an existing file.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kord {

class TSaveDialog {
public:
    QString Title;
    QString Filter;
    QString DefaultExt;
    QString InitialDir;
    QString FileName;  // proposed before Execute, chosen after it
    // The entry of the filter list, from 1: the one selected when the dialog opens, and the one
    // the user chose after Execute. Choosing an entry makes its extension the default one.
    int FilterIndex = 1;

    // Shows the dialog modally over `parent`; true when the user chose a file (then in FileName).
    bool Execute(QWidget* parent = nullptr);

    // The filter list as Qt's file dialog takes it: one "description (pattern)" per entry.
    static QStringList NameFilters(const QString& filter);

    // The name as choosing an entry leaves it: whole, only an extension of one of the entries
    // ("report.xls") changed for the chosen entry's. Qt's own dialog would put the chosen
    // extension in place of whatever follows the last dot, and a proposed "…, м.Київ. Дарницький
    // район міста" would lose its district.
    static QString NameForEntry(const QString& name, const QStringList& nameFilters,
                                const QString& chosenFilter);
};

}  // namespace kord
