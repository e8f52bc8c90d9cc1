#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("Результати КОРД 2010"));
    window.resize(1024, 700);
    window.show();
    return application.exec();
}
