// The state section of the window as a person uses it: every state tab in sight at the default
// size, groups that stay open across language and device-type switches, and rows copied with the
// copy keys.
#include "TestWindow.h"

#include "model/DeviceProfileTable.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace
{

void chooseType(MainWindow *w, int code)
{
    auto *combo = child<QComboBox>(w, "DevtypeCombo");
    combo->setCurrentIndex(combo->findData(code));
}

// The window shown at its default size, on the state section.
void showStates(MainWindow *w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    child<QAbstractButton>(w, "SystemState")->click();
}

QTreeView *showStateTab(MainWindow *w, const char *page, const char *view)
{
    auto *tabs = child<QTabWidget>(w, "sysStateTabs");
    tabs->setCurrentWidget(child<QWidget>(w, page));
    QCoreApplication::processEvents();
    return child<QTreeView>(w, view);
}

QModelIndex rowOf(QTreeView *view, const QString &caption)
{
    return view->model()
        ->match(view->model()->index(0, 0), Qt::DisplayRole, caption, 1,
                Qt::MatchExactly | Qt::MatchRecursive)
        .value(0);
}

bool expanded(QTreeView *view, const QString &caption)
{
    const QModelIndex row = rowOf(view, caption);
    return row.isValid() && view->isExpanded(row);
}

} // namespace

class TestStateViewHabits : public QObject
{
    Q_OBJECT

private slots:
    void everyStateTabInSight_data()
    {
        QTest::addColumn<int>("language");
        QTest::addRow("ru") << 0;
        QTest::addRow("en") << 1;
    }

    // For every device type, each state tab lies whole inside the visible tab bar: none hides
    // behind scroll arrows or past the window's edge.
    void everyStateTabInSight()
    {
        QFETCH(int, language);
        TestWindow w = TestWindow::make();
        setLanguage(w.get(), language);
        showStates(w.get());
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY(screen.width() <= 800);
        auto *tabs = child<QTabWidget>(w.get(), "sysStateTabs");
        QTabBar *bar = tabs->tabBar();
        int most = 0;
        for (int i = 0; i < device_type_count; ++i) {
            const int code = device_type_list[i].code;
            chooseType(w.get(), code);
            QCoreApplication::processEvents();
            most = qMax(most, tabs->count());
            const QRect visible = bar->visibleRegion().boundingRect();
            for (int tab = 0; tab < tabs->count(); ++tab) {
                const QRect rect = bar->tabRect(tab);
                QVERIFY2(visible.contains(rect),
                         qPrintable(QStringLiteral("type %1, tab \"%2\" at %3,%4 %5x%6")
                                        .arg(code)
                                        .arg(tabs->tabText(tab))
                                        .arg(rect.x())
                                        .arg(rect.y())
                                        .arg(rect.width())
                                        .arg(rect.height())));
                // The title is not cut short.
                QVERIFY(rect.width() >= bar->fontMetrics().horizontalAdvance(tabs->tabText(tab)));
            }
            for (QToolButton *arrow : bar->findChildren<QToolButton *>())
                QVERIFY2(!arrow->isVisible(), qPrintable(QString::number(code)));
            // The bar itself is on the screen, inside the window.
            const QRect barInWindow(bar->mapTo(w.get(), QPoint(0, 0)), bar->size());
            QVERIFY(w->rect().contains(barInWindow));
            QVERIFY(screen.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
        }
        QCOMPARE(most, 10); // type 50: four fixed, four CAN, extension unit and radio tags
    }

    // The groups a user opened stay open when the pages are rebuilt for another language or
    // device type, and closed ones stay closed.
    void groupsStayAsLeftAcrossSwitches()
    {
        TestWindow w = TestWindow::make();
        chooseType(w.get(), 50);
        showStates(w.get());
        QTreeView *navigation = showStateTab(w.get(), "Navigation", "StateNavView");
        navigation->expand(rowOf(navigation, QStringLiteral("Геозоны:")));
        QTreeView *system = showStateTab(w.get(), "System", "StateSysView");
        system->expand(rowOf(system, QStringLiteral("Состояние соединений:")));
        system->expand(rowOf(system, QStringLiteral("Управление блоком:")));

        setLanguage(w.get(), 1);
        QVERIFY(expanded(system, QStringLiteral("Connections state:")));
        QVERIFY(expanded(system, QStringLiteral("Device commands:")));
        QVERIFY(!expanded(system, QStringLiteral("Camera commands:")));
        system->collapse(rowOf(system, QStringLiteral("Device commands:")));
        chooseType(w.get(), 36);
        QVERIFY(expanded(system, QStringLiteral("Connections state:")));
        QVERIFY(!expanded(system, QStringLiteral("Device commands:")));
        navigation = showStateTab(w.get(), "Navigation", "StateNavView");
        QVERIFY(expanded(navigation, QStringLiteral("Geofences:")));

        setLanguage(w.get(), 0);
        QVERIFY(expanded(navigation, QStringLiteral("Геозоны:")));
        system = showStateTab(w.get(), "System", "StateSysView");
        QVERIFY(expanded(system, QStringLiteral("Состояние соединений:")));
        QVERIFY(!expanded(system, QStringLiteral("Управление блоком:")));
    }

    // Ctrl+C on a state view of the window copies the selected rows as shown.
    void copyKeysCopySelectedRows()
    {
        QGuiApplication::clipboard()->clear();
        TestWindow w = TestWindow::make();
        showStates(w.get());
        QTreeView *navigation = showStateTab(w.get(), "Navigation", "StateNavView");
        navigation->setFocus();
        for (const char *caption : {"Долгота:", "Широта:", "Курс:"}) {
            navigation->selectionModel()->select(rowOf(navigation, QString::fromUtf8(caption)),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QTest::keySequence(navigation, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Широта:\t---\nДолгота:\t---\nКурс:\t---\tград."));
    }
};

QTEST_MAIN(TestStateViewHabits)
#include "TestStateViewHabits.moc"
