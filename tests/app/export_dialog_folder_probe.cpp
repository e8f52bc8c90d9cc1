// Prints the folder that the export command's save dialog opens in, for the program installed
// where this one lies: a test runs a copy of it as a user without privileges.
#include <QCoreApplication>
#include <iostream>

#include "app/export_command/excel_export_command.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const kord::TExportSaveDialogSetup setup =
        kord::ExcelExportDialogSetup(QString::fromUtf8("Математика"), QString::fromUtf8("УКРАЇНА"));
    std::cout << setup.InitialDir.toStdString() << '\n';
    return 0;
}
