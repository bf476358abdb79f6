/*
 * Builds the application object first, then reads the command line, and makes a window only after
 * that. One option builds a window that is never shown and turns its texts into the exit code.
 * Without it the main window is shown and the event loop's result becomes the exit code.
 */
#include "app/Accelerators.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QCommandLinkButton>
#include <cstdio>

namespace {

// Builds the window without showing it, switches it to English and prints what an installed program
// shows then: a check that it finds its translation wherever it was installed.
int selfCheck()
{
    MainWindow window;
    auto *language = window.findChild<QComboBox *>(QStringLiteral("LanguageCombo"));
    // The entry is looked up by its item data, 1, so its position in the combo box may change.
    language->setCurrentIndex(language->findData(1));
    // No event loop runs here, so a posted language change is delivered by hand; otherwise the
    // texts read below could still be the old ones.
    QCoreApplication::sendPostedEvents(&window, QEvent::LanguageChange);
    const QString connect =
        Accelerators::plainText(window.findChild<QCommandLinkButton *>(QStringLiteral("ConnectToDevice"))->text());
    std::printf("%s\n%s\n", qPrintable(window.windowTitle()), qPrintable(connect));
    return connect == QStringLiteral("Connect") ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zarvo"));
    QApplication::setApplicationName(QStringLiteral("configurator"));
    QApplication::setApplicationVersion(QStringLiteral(ZARVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Configurator of Zarvo GPS/GLONASS vehicle trackers."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption selfCheckOption(
        QStringLiteral("self-check"),
        QStringLiteral("Build the window without showing it, switch it to English, print its title and the "
                       "text of its connect button, and exit (0 when the English texts were found)."));
    parser.addOption(selfCheckOption);
    const QCommandLineOption productionOption(
        QStringLiteral("production"),
        QStringLiteral("Show the production-label buttons on the diagnostics page (as production/labels=true "
                       "in the configuration does)."));
    parser.addOption(productionOption);
    // Help, version and unknown options end the program inside this call, before a window is
    // built.
    parser.process(app);
    if (parser.isSet(selfCheckOption))
        return selfCheck();

    MainWindow window;
    // The option can only switch the labels on; without it the window's own setting stands.
    if (parser.isSet(productionOption))
        window.setProductionLabels(true);
    window.show();
    return app.exec();
}
