// The track page: how often the tracker records track points, the track filters and the odometer.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"

#include <QCoreApplication>
#include <QTreeView>
#include <iterator>

namespace
{

// The tool tips of the track fields. Inertial navigation is carried in the image with no control here.
constexpr TCheckRow kTrackTips[] = {
    {"track.time_interval",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то точки трека будут\n"
                                     "записываться через заданный промежутокк времени")},
    {"track.distance_interval",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то точки трека будут\n"
                                     "записываться при прохождении заданного расстояния")},
    {"track.course_change",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то точки трека будут\n"
                                     "записываться при изменении курса на заданную величину")},
    {"track.filter_stops", QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то на остановках\n"
                                                           "выбросы трека будут игнорироваться")},
    {"track.hdop_limit", QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то при превышени HDOP\n"
                                                         "заданного значения трек записываться не будет")},
    {"track.reset_odometer_at_stops",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то при фиксации остановки\n"
                                     "встроенный одометр будет сброшен")},
    {"track.odometer_ignition_only",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то показания встроенного одометра будут "
                                     "увеличиваться только при подключенном зажигании")},
    {"track.keep_last_position",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то при невозможности решения навигационной "
                                     "задачи будет использоваться последняя валидная координата")},
};

} // namespace

// The table above supplies just a key and a tool tip for each editor; the bytes, type, range and
// caption belong to the setting field table, so a key has to be spelled as it is there. The tool
// tips are held as source text: QT_TRANSLATE_NOOP marks them for extraction and translates
// nothing, so the lookup has to use the same MainWindow context.
void build_track_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    // The row count comes from the array itself, 8 at present, so a row can be added or removed
    // without a change here. The array has static storage, and pointers into it stay valid after
    // this function returns.
    PageKit::flatPage(view, "track", kTrackTips, int(std::size(kTrackTips)), profile, context);
    // The header belongs to the view and not to its model, so it stays hidden if the model is
    // replaced.
    view->setHeaderHidden(true);
}
