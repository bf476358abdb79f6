// The track page: how often the tracker records track points, the track filters and the odometer.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"

#include <QCoreApplication>
#include <QTreeView>
#include <iterator>

namespace
{

// Setting 3101: bytes 0..1 period in seconds, 2..3 distance in metres, 4 course change in degrees
// (0: off). 3102 to 3107 are flag bytes and a HDOP limit; 3103 (inertial navigation) is carried in
// the image with no control here.
constexpr TCheckRow kTrackRows[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Записывать трек по времени, сек:"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то точки трека будут\n"
                                     "записываться через заданный промежутокк времени"),
     3101, 0, 2, true, true, 1, 65535, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Записывать трек по расстоянию, м:"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то точки трека будут\n"
                                     "записываться при прохождении заданного расстояния"),
     3101, 2, 2, true, true, 1, 65535, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Записывать трек по курсу, град:"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то точки трека будут\n"
                                     "записываться при изменении курса на заданную величину"),
     3101, 4, 1, true, true, 1, 255, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Фильтровать трек при остановках"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то на остановках\n"
                                     "выбросы трека будут игнорироваться"),
     3102, 0, 1, true, false, 0, 1, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Фильтровать трек по HDOP:"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то при превышени HDOP\n"
                                     "заданного значения трек записываться не будет"),
     3104, 0, 1, true, true, 1, 255, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Сбрасывать одометр на стоянках"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то при фиксации остановки\n"
                                     "встроенный одометр будет сброшен"),
     3105, 0, 1, true, false, 0, 1, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Считать пробег только при включенном зажигании"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то показания встроенного одометра будут "
                                     "увеличиваться только при подключенном зажигании"),
     3107, 0, 1, true, false, 0, 1, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Запоминать последние координаты"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то при невозможности решения навигационной "
                                     "задачи будет использоваться последняя валидная координата"),
     3106, 0, 1, true, false, 0, 1, nullptr},
};

} // namespace

void build_track_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    PageKit::flatPage(view, kTrackRows, int(std::size(kTrackRows)), profile, context);
    view->setHeaderHidden(true);
}
