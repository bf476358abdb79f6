#include "link/LinkMetaTypes.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zarvo"));
    QApplication::setApplicationName(QStringLiteral("configurator"));
    registerLinkMetaTypes();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zarvo"));
    window.setCentralWidget(new QLabel(QStringLiteral("Zarvo"), &window));
    window.statusBar()->showMessage(QStringLiteral("Соединение не установлено"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
