// What a person does with the state views besides reading them: no meaningless header, coordinates
// to the sixth decimal as the tracker sent them, rows selected and copied as text (keys and menu),
// and groups that stay as the user left them when a view is filled again.
#include "StateViewFixture.h"

#include "state/StateGroupMemory.h"
#include "state/StatePages.h"
#include "state/StateValueFormat.h"
#include "state/StateViewCopy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTest>

namespace
{

using Builder = void (*)(QTreeView *, const TDeviceProfile &, const PageContext &);

// A state view as a person sees it: built, shown and focused.
struct ShownView {
    QWidget window;
    QTreeView *view = nullptr;
    QWidget *page = nullptr;

    ShownView(QTreeView *tree, QWidget *tabPage = nullptr) : view(tree), page(tabPage)
    {
        if (page)
            page->setParent(&window);
        else
            view->setParent(&window);
        window.resize(700, 500);
        window.show();
        view->setFocus();
    }
};

QString shownText(QTreeView *view, const QModelIndex &index)
{
    auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(index));
    return delegate->displayText(index.data(), view->locale());
}

// The first cell of the row captioned `caption`, at any depth.
QModelIndex rowOf(QTreeView *view, const QString &caption)
{
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, caption,
                                                       1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

void selectRows(QTreeView *view, const QStringList &captions)
{
    for (const QString &caption : captions) {
        const QModelIndex row = rowOf(view, caption);
        QVERIFY2(row.isValid(), qPrintable(caption));
        view->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QTreeView *tabView(QWidget *page)
{
    return page ? page->findChild<QTreeView *>() : nullptr;
}

} // namespace

class TestStateViewUse : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        state_buffer().forgetReceived();
        QGuiApplication::clipboard()->clear();
    }

    void coordinatesToSixDecimals_data();
    void coordinatesToSixDecimals();
    void otherFloatsKeepTheViewsRendering();
    void everyViewCopiesWithoutHeader_data();
    void everyViewCopiesWithoutHeader();
    void copiedRowsAreTheShownRowsInOrder();
    void copyFromTheContextMenu();
    void groupsKeepTheirStateAcrossBuilds();
};

void TestStateViewUse::coordinatesToSixDecimals_data()
{
    QTest::addColumn<float>("sent");
    QTest::addColumn<QString>("shown");
    QTest::addRow("six decimals") << 55.755836f << "55.755836";
    QTest::addRow("negative") << -33.868820f << "-33.86882";
    QTest::addRow("fewer decimals sent") << 55.7558f << "55.7558";
    QTest::addRow("longitude") << 137.61739f << "137.61739";
    QTest::addRow("whole degrees") << 90.0f << "90";
    QTest::addRow("small") << 0.000001f << "0.000001";
    QTest::addRow("below the sixth decimal") << 0.0000004f << "0.000000";
    QTest::addRow("zero") << 0.0f << "0";
}

// Latitude and longitude show the float the tracker sent to the sixth decimal, without the digits
// of the float's own rounding (55.7558 as a float is 55.75579833...).
void TestStateViewUse::coordinatesToSixDecimals()
{
    QFETCH(float, sent);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale::c());
    QVERIFY(storeFloat(101, sent));
    QVERIFY(storeFloat(102, sent));
    StateAssembly a;
    QTreeView view;
    build_navigation_view(&view, profileOf(36), a.context);
    const QModelIndex latitude = rowOf(&view, QStringLiteral("Широта:"));
    const QModelIndex longitude = rowOf(&view, QStringLiteral("Долгота:"));
    QCOMPARE(shownText(&view, latitude.siblingAtColumn(1)), shown);
    QCOMPARE(shownText(&view, longitude.siblingAtColumn(1)), shown);
    QCOMPARE(StateValueFormat::decimals(sent, 6), sent == 0.0f ? QStringLiteral("0") : shown);
}

// The other floats of the view are still numbers rendered by the view (speed to six digits).
void TestStateViewUse::otherFloatsKeepTheViewsRendering()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(storeFloat(103, 55.755836f));
    StateAssembly a;
    QTreeView view;
    build_navigation_view(&view, profileOf(36), a.context);
    const QModelIndex speed = rowOf(&view, QStringLiteral("Скорость:")).siblingAtColumn(1);
    QCOMPARE(speed.data().userType(), int(QMetaType::Float));
    QCOMPARE(shownText(&view, speed), QStringLiteral("55.7558"));
}

void TestStateViewUse::everyViewCopiesWithoutHeader_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("copied");
    QTest::addRow("system") << 0 << QStringList{"IMEI:", "Время с последней перезагрузки:"}
                            << "IMEI:\t860000000000017\nВремя с последней перезагрузки:\t3600\tсек.";
    QTest::addRow("navigation") << 1 << QStringList{"Курс:"} << "Курс:\t359.5\tград.";
    QTest::addRow("inputs") << 2 << QStringList{"Зажигание:"} << "Зажигание:\tвкл.";
    QTest::addRow("network") << 3 << QStringList{"Уровень сигнала:", "MCC:"}
                             << "MCC:\t250\nУровень сигнала:\t31";
    QTest::addRow("can dashboard") << 4 << QStringList{"CAN: СТОП"} << "CAN: СТОП\tДа";
    QTest::addRow("extension unit") << 5 << QStringList{"Плата расширения:"}
                                    << "Плата расширения:\tотключен(а) в настройках";
}

// Every state view, fixed or a tab of its own, shows no header row and copies its selected rows:
// the shown texts, a tab between cells, a line per row in the view's order.
void TestStateViewUse::everyViewCopiesWithoutHeader()
{
    QFETCH(int, view);
    QFETCH(QStringList, captions);
    QFETCH(QString, copied);
    QLocale::setDefault(QLocale::c());
    QVERIFY(state_buffer().storeById(5, QByteArray("860000000000017", 16)));
    QVERIFY(storeValue(9, 3600));
    QVERIFY(storeFloat(104, 359.5f));
    QVERIFY(storeValue(1241, 1));
    QVERIFY(storeValue(2001, 250));
    QVERIFY(storeValue(2005, 31));
    QVERIFY(storeValue(2151, 1));
    QVERIFY(storeValue(1260, 2));
    StateAssembly a;
    const TDeviceProfile profile = profileOf(50);
    QTreeView *tree = new QTreeView;
    QWidget *page = nullptr;
    const Builder fixed[] = {build_system_view, build_navigation_view, build_io_view, build_network_view};
    if (view < 4) {
        fixed[view](tree, profile, a.context);
    } else {
        delete tree;
        page = view == 4 ? build_can_tab(2, profile, a.context) : build_extension_tab(profile, a.context);
        tree = tabView(page);
    }
    QVERIFY(tree);
    ShownView shown(tree, page);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(tree->selectionBehavior(), QAbstractItemView::SelectRows);
    selectRows(tree, captions);
    QTest::keySequence(tree, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// A group row is copied as it is shown, its children only while it is expanded; rows keep the
// view's order whatever order they were selected in.
void TestStateViewUse::copiedRowsAreTheShownRowsInOrder()
{
    QVERIFY(storeValue(117, 1));
    QVERIFY(storeValue(118, 0));
    QVERIFY(storeValue(114, 1));
    StateAssembly a;
    ShownView shown(new QTreeView);
    build_navigation_view(shown.view, profileOf(36), a.context);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QModelIndex zones = rowOf(shown.view, QStringLiteral("Геозоны:"));
    shown.view->expand(zones);
    selectRows(shown.view, {"Геозона 2", "Геозоны:", "Геозона 1", "Датчик движения GPS:"});
    QTest::keySequence(shown.view, QKeySequence::Copy);
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("Датчик движения GPS:\tдвижение\nГеозоны:\nГеозона 1\tвнутри\nГеозона 2\tснаружи"));

    shown.view->collapse(zones);
    QTest::keySequence(shown.view, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Датчик движения GPS:\tдвижение\nГеозоны:"));

    // Nothing selected: the clipboard keeps what it has.
    shown.view->clearSelection();
    QTest::keySequence(shown.view, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Датчик движения GPS:\tдвижение\nГеозоны:"));
}

// The view's context menu offers "Копировать" with the copy keys, in the language of the build.
void TestStateViewUse::copyFromTheContextMenu()
{
    QVERIFY(storeValue(112, 7));
    StateAssembly a;
    ShownView shown(new QTreeView);
    build_navigation_view(shown.view, profileOf(36), a.context);
    QCOMPARE(shown.view->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(shown.view->actions().size(), 1);
    QAction *copy = shown.view->actions().first();
    QCOMPARE(copy->text(), QStringLiteral("Копировать"));
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    selectRows(shown.view, {"Используемых спутников:"});
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Используемых спутников:\t7\tшт."));

    {
        Language english(1);
        StateAssembly en(1);
        build_navigation_view(shown.view, profileOf(36), en.context);
        QCOMPARE(shown.view->actions().size(), 1);
        QCOMPARE(shown.view->actions().first()->text(), QStringLiteral("Copy"));
    }
}

// The groups the user opened or closed come back so when the view is filled again, in another
// language or for a device type with other counts; a group the user never touched stays closed.
void TestStateViewUse::groupsKeepTheirStateAcrossBuilds()
{
    QTreeView view;
    auto expanded = [&view](const QString &caption) {
        const QModelIndex row = rowOf(&view, caption);
        return row.isValid() && view.isExpanded(row);
    };
    {
        StateAssembly a;
        build_system_view(&view, profileOf(36), a.context);
        view.expand(rowOf(&view, QStringLiteral("Состояние соединений:")));
        view.expand(rowOf(&view, QStringLiteral("Управление блоком:")));
        view.expand(rowOf(&view, QStringLiteral("Количество записей в черных ящиках:")));
        view.collapse(rowOf(&view, QStringLiteral("Количество записей в черных ящиках:")));
    }
    {
        Language english(1);
        StateAssembly a(1);
        build_system_view(&view, profileOf(50), a.context);
        QVERIFY(expanded(QStringLiteral("Connections state:")));
        QVERIFY(expanded(QStringLiteral("Device commands:")));
        QVERIFY(!expanded(QStringLiteral("Black box records count:")));
        QVERIFY(!expanded(QStringLiteral("Camera commands:")));
        view.collapse(rowOf(&view, QStringLiteral("Device commands:")));
    }
    StateAssembly a;
    build_system_view(&view, profileOf(36), a.context);
    QVERIFY(expanded(QStringLiteral("Состояние соединений:")));
    QVERIFY(!expanded(QStringLiteral("Управление блоком:")));

    // Numbered groups are told apart by their number, not their text.
    QTreeView network;
    build_network_view(&network, profileOf(50), a.context);
    const QModelIndex second = rowOf(&network, QStringLiteral("Трафик сервер 2:"));
    QVERIFY(second.isValid());
    network.expand(second);
    StateAssembly b;
    build_network_view(&network, profileOf(50), b.context);
    QVERIFY(network.isExpanded(rowOf(&network, QStringLiteral("Трафик сервер 2:"))));
    QVERIFY(!network.isExpanded(rowOf(&network, QStringLiteral("Трафик сервер 1:"))));
}

QTEST_MAIN(TestStateViewUse)
#include "TestStateViewUse.moc"
