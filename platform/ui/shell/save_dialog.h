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
};

}  // namespace kord
