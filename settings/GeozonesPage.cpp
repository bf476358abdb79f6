// The geozones page: centre and radius of each circular geozone, one table row per zone.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"
#include "settings/check_edit_widget.h"
#include "settings/line_edit_widget.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTreeView>

namespace
{

// Geozone record: setting 3301, subid = zone index, 12 bytes: latitude and longitude of the centre
// (32-bit floats, degrees), radius in metres (unsigned 32-bit).
constexpr quint16 kGeozoneSetting = 3301;
constexpr quint8 kLatitudeByte = 0;
constexpr quint8 kLongitudeByte = 4;
constexpr quint8 kRadiusByte = 8;
constexpr qint32 kRadiusMax = 65535;
constexpr int kFirstColumnWidth = 400;

// Degrees with up to five decimals, in ASCII digits and with "." whatever the locale: latitude
// -90..90, longitude -180..180 (the longest text is "-179.99999").
const char kLatitudePattern[] = "-?(90(\\.0{0,5})?|[0-8]?[0-9]?(\\.[0-9]{0,5})?)";
const char kLongitudePattern[] = "-?(180(\\.0{0,5})?|(1[0-7][0-9]|[0-9]{0,2})(\\.[0-9]{0,5})?)";

const char *const kCaptions[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Наименование геозоны"),
    QT_TRANSLATE_NOOP("MainWindow", "Широта"),
    QT_TRANSLATE_NOOP("MainWindow", "Долгота"),
    QT_TRANSLATE_NOOP("MainWindow", "Радиус, м."),
};
const char *const kZoneCaption = QT_TRANSLATE_NOOP("MainWindow", "Геозона %1:");

line_edit_widget *coordinate(quint16 zone, quint8 byte, const char *pattern, const TDeviceProfile &profile,
                             const PageContext &context)
{
    TLineEditDesc desc;
    desc.data = {kGeozoneSetting, zone, byte, 4};
    desc.validator = QLatin1String(pattern);
    desc.mode = ELineEditMode::Float;
    return PageKit::reloading(new line_edit_widget(desc, profile, context.widgets), context);
}

check_edit_widget *radius(quint16 zone, const TDeviceProfile &profile, const PageContext &context)
{
    TCheckEditDesc desc;
    desc.data = {kGeozoneSetting, zone, kRadiusByte, 4};
    desc.type = 3;
    desc.min = 0;
    desc.max = kRadiusMax;
    desc.has_spin = true;
    return PageKit::reloading(new check_edit_widget(desc, profile, context.widgets), context);
}

} // namespace

void build_geozones_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    // The rows first, the model on the view next: a visible view lays out all its rows again for
    // every row appended to its model.
    auto *model = new QStandardItemModel(context.models);
    QList<QStandardItem *> captions;
    for (const char *caption : kCaptions) {
        auto *item = new QStandardItem(PageKit::text(caption));
        if (!captions.isEmpty())
            item->setTextAlignment(Qt::AlignCenter);
        captions.append(item);
    }
    model->appendRow(captions);
    const QString zoneCaption = PageKit::text(kZoneCaption);
    for (int zone = 0; zone < profile.geozones; ++zone) {
        model->appendRow({new QStandardItem(zoneCaption.arg(zone + 1)), new QStandardItem, new QStandardItem,
                          new QStandardItem});
    }
    PageContext::setViewModel(view, model);

    for (quint16 zone = 0; zone < profile.geozones; ++zone) {
        const int row = zone + 1;
        view->setIndexWidget(model->index(row, 1),
                             coordinate(zone, kLatitudeByte, kLatitudePattern, profile, context));
        view->setIndexWidget(model->index(row, 2),
                             coordinate(zone, kLongitudeByte, kLongitudePattern, profile, context));
        view->setIndexWidget(model->index(row, 3), radius(zone, profile, context));
    }
    PageKit::finishView(view, kFirstColumnWidth, false);
}
