// What a person waits for in the window, with device type 50 (the most pages): a language switch and
// a device-type switch, each in the state and in the settings section, and the first show of every
// tab after an assembly. Each figure is the GUI thread's CPU time from the selector's change (or the
// tab's) until the posted events it left are delivered, averaged over the runs.
//
// A switch is timed twice: right after an assembly (only the pages on screen are filled) and after
// every tab has been shown once (the assembly to release is whole).
//
//   bench_app_window_switch [runs]      (default 20; runs offscreen when there is no display)
#include "app/MainWindow.h"
#include "bench/app/Settle.h"
#include "bench/app/ThreadClock.h"
#include "settings/TranslationSettingsWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QStandardPaths>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace
{

constexpr int kLargestType = 50;
constexpr int kOtherType = 36;

// Milliseconds of the action and of the posted events it left.
struct TTimed {
    double action = 0;
    double events = 0;
    double total() const { return action + events; }
    TTimed &operator+=(const TTimed &t)
    {
        action += t.action;
        events += t.events;
        return *this;
    }
};

TTimed timed(const std::function<void()> &action)
{
    ThreadClock clock;
    TTimed t;
    clock.start();
    action();
    t.action = double(clock.nsecsElapsed()) / 1e6;
    clock.start();
    settle();
    t.events = double(clock.nsecsElapsed()) / 1e6;
    return t;
}

QByteArray figure(const TTimed &sum, int runs)
{
    return QString::asprintf("%6.2f ms (%6.2f + %6.2f of posted events)", sum.total() / runs,
                             sum.action / runs, sum.events / runs)
        .toUtf8();
}

class Window
{
public:
    Window()
    {
        m_window.show();
        settle();
        m_language = m_window.findChild<QComboBox *>(QStringLiteral("LanguageCombo"));
        m_type = m_window.findChild<QComboBox *>(QStringLiteral("DevtypeCombo"));
        m_state = m_window.findChild<QTabWidget *>(QStringLiteral("sysStateTabs"));
        m_settings = m_window.findChild<QTabWidget *>(QStringLiteral("sysSettingsTabs"));
        selectType(kLargestType);
        settle();
    }

    void showSection(const char *button)
    {
        m_window.findChild<QAbstractButton *>(QLatin1String(button))->click();
        settle();
    }
    void selectType(int code) { m_type->setCurrentIndex(m_type->findData(code)); }
    void switchLanguage() { m_language->setCurrentIndex(1 - m_language->currentIndex()); }
    // Every tab of both sections shown once, ending where the user was.
    void visitEveryTab()
    {
        for (QTabWidget *tabs : {m_state, m_settings}) {
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setCurrentIndex(i);
            tabs->setCurrentIndex(current);
        }
        settle();
    }
    QTabWidget *tabsOf(const char *section) const
    {
        return qstrcmp(section, "state") == 0 ? m_state : m_settings;
    }

private:
    MainWindow m_window;
    QComboBox *m_language = nullptr;
    QComboBox *m_type = nullptr;
    QTabWidget *m_state = nullptr;
    QTabWidget *m_settings = nullptr;
};

void benchSwitches(Window &window, const char *section, int runs)
{
    for (const bool visited : {false, true}) {
        TTimed language;
        TTimed type;
        for (int i = 0; i < runs; ++i) {
            if (visited)
                window.visitEveryTab();
            language += timed([&] { window.switchLanguage(); });
            window.selectType(kOtherType);
            settle();
            if (visited)
                window.visitEveryTab();
            type += timed([&] { window.selectType(kLargestType); });
        }
        std::printf("%-8s section, %s\n  language switch    %s\n  switch to type %d  %s\n", section,
                    visited ? "every tab shown before:" : "right after an assembly:",
                    figure(language, runs).constData(), kLargestType, figure(type, runs).constData());
    }
}

void benchFirstShows(Window &window, const char *section, int runs)
{
    QTabWidget *tabs = window.tabsOf(section);
    const int count = tabs->count();
    QVector<TTimed> ms(count);
    for (int i = 0; i < runs; ++i) {
        for (int tab = 0; tab < count; ++tab) {
            window.switchLanguage(); // a new assembly: no tab filled but the one shown
            settle();
            tabs->setCurrentIndex(tab == 0 ? 1 : 0);
            settle();
            ms[tab] += timed([&] { tabs->setCurrentIndex(tab); });
        }
    }
    // Rows that a page builds from the event loop after its first show: the longest turn of the loop.
    double longestTurn = 0;
    double rest = 0;
    int turns = 0;
    for (TranslationSettingsWidget *page : tabs->findChildren<TranslationSettingsWidget *>()) {
        tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("tab"))));
        while (!page->rowsBuilt()) {
            const TTimed turn = timed([] {});
            longestTurn = qMax(longestTurn, turn.total());
            rest += turn.total();
            ++turns;
        }
    }
    for (int tab = 0; tab < count; ++tab) {
        const QString title =
            QLatin1Char('"') + tabs->tabText(tab).remove(QLatin1Char('&')) + QLatin1Char('"');
        std::printf("%-8s section, first show of tab %2d %s %s\n", section, tab,
                    title.leftJustified(22).toUtf8().constData(), figure(ms[tab], runs).constData());
    }
    if (turns > 0) {
        std::printf(
            "%-8s section, the transmission rows after the first show: %d turns of the event loop, %.2f ms "
            "in all, the longest %.2f ms\n",
            section, turns, rest, longestTurn);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 20;

    Window window;
    std::printf("device type %d, %d runs, GUI-thread CPU time including the posted events\n", kLargestType,
                runs);
    for (const char *section : {"state", "settings"}) {
        window.showSection(qstrcmp(section, "state") == 0 ? "SystemState" : "SystemSettings");
        benchSwitches(window, section, runs);
        benchFirstShows(window, section, qMax(1, runs / 4));
    }
    return 0;
}
