#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vesk"));
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
