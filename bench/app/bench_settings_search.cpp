// The search above the settings pages on the largest device type (50): the time from a keystroke
// in the search field to the repainted list of results, for queries typed one letter after
// another (wall clock and GUI-thread CPU time, median and worst), and for the first keystroke after
// the pages were assembled, which also makes the search index. The target is 50 ms.
//
//   bench_app_settings_search [rounds]     (default 20; runs offscreen when there is no display)
#include "app/MainWindow.h"
#include "app/SettingsSearchPanel.h"
#include "bench/app/Settle.h"
#include "bench/app/ThreadClock.h"
#include "model/DeviceProfileStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

struct TSample {
    double wallMs;
    double cpuMs;
    int results;
};

// One keystroke: the letter typed, the list searched, filled and painted.
TSample keystroke(QLineEdit *field, QTreeWidget *results, QChar letter)
{
    QElapsedTimer wall;
    ThreadClock cpu;
    wall.start();
    cpu.start();
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    QCoreApplication::processEvents();
    results->repaint();
    return {double(wall.nsecsElapsed()) / 1e6, double(cpu.nsecsElapsed()) / 1e6,
            results->topLevelItemCount()};
}

void report(const char *what, std::vector<TSample> samples)
{
    if (samples.empty())
        return;
    auto median = [&](double TSample::*m) {
        std::vector<double> v;
        for (const TSample &s : samples)
            v.push_back(s.*m);
        std::sort(v.begin(), v.end());
        return std::make_pair(v[v.size() / 2], v.back());
    };
    const auto wall = median(&TSample::wallMs);
    const auto cpu = median(&TSample::cpuMs);
    int most = 0;
    for (const TSample &s : samples)
        most = std::max(most, s.results);
    std::printf("%-44s wall median %7.3f ms, worst %7.3f ms; CPU median %7.3f ms, worst %7.3f ms; "
                "up to %d results (%zu keystrokes)\n",
                what, wall.first, wall.second, cpu.first, cpu.second, most, samples.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 20;

    auto window = std::make_unique<MainWindow>();
    window->resize(1024, 700);
    window->show();
    QTest::qWaitForWindowExposed(window.get());
    window->findChild<QAbstractButton *>(QStringLiteral("SystemSettings"))->click();
    auto *types = window->findChild<QComboBox *>(QStringLiteral("DevtypeCombo"));
    types->setCurrentIndex(types->findData(50));
    settle();
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("SettingsSearchField"));
    auto *results = window->findChild<QTreeWidget *>(QStringLiteral("SettingsSearchResults"));
    auto *panel = window->findChild<SettingsSearchPanel *>();
    if (!field || !results || !panel || window->deviceTypeCode() != 50) {
        std::fprintf(stderr, "no search field, or type 50 not chosen\n");
        return 1;
    }
    const TDeviceProfile profile = current_device_profile();

    // Queries as typed: each prefix is a keystroke. The first letters match most of the fields.
    const QStringList queries = {QStringLiteral("сервер"), QStringLiteral("period"),
                                 QStringLiteral("transmission.speed"), QStringLiteral("a"),
                                 QStringLiteral("датчик")};
    std::vector<TSample> first;
    std::vector<TSample> typed;
    for (int round = 0; round < rounds; ++round) {
        for (const QString &query : queries) {
            field->clear();
            settle();
            // As after an assembly: the index is made by the first keystroke.
            panel->pagesRebuilt(profile, false);
            first.push_back(keystroke(field, results, query.at(0)));
            for (int i = 1; i < query.size(); ++i)
                typed.push_back(keystroke(field, results, query.at(i)));
        }
    }
    std::printf("device type 50, %d fields to search\n", int(setting_fields(profile).size()));
    report("first keystroke after an assembly (index made):", first);
    report("further keystrokes:", typed);
    window->close();
    return 0;
}
