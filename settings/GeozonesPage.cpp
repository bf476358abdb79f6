// The geozones page: centre and radius of each circular geozone, one table row per zone.
#include "settings/SettingsPages.h"

#include "settings/EditorHelp.h"
#include "settings/PageKit.h"
#include "settings/check_edit_widget.h"
#include "settings/line_edit_widget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>

namespace
{

// A geozone's centre (latitude, longitude in degrees) and radius in metres, one row per zone; the
// column headers are the fields' captions.
const char *const kLatitude = "geozone{n}.latitude";
const char *const kLongitude = "geozone{n}.longitude";
const char *const kRadius = "geozone{n}.radius";
constexpr int kFirstColumnWidth = 400;
// The zone's caption, latitude, longitude, radius.
constexpr int kColumns = 4;

// Degrees with up to five decimals, in ASCII digits and with "." whatever the locale: latitude
// -90..90, longitude -180..180 (the longest text is "-179.99999").
const char kLatitudePattern[] = "-?(90(\\.0{0,5})?|[0-8]?[0-9]?(\\.[0-9]{0,5})?)";
const char kLongitudePattern[] = "-?(180(\\.0{0,5})?|(1[0-7][0-9]|[0-9]{0,2})(\\.[0-9]{0,5})?)";

const char *const kNameCaption = QT_TRANSLATE_NOOP("MainWindow", "Наименование геозоны");
const char *const kZoneCaption = QT_TRANSLATE_NOOP("MainWindow", "Геозона %1:");

// The editors sit in table cells: their captions head the columns, and name the fields for
// accessibility together with the zone ("Геозона 1: Широта").
line_edit_widget *coordinate(int zone, const char *key, const char *pattern, const QString &zoneCaption,
                             const TDeviceProfile &profile, const PageContext &context)
{
    TLineEditDesc desc = PageKit::lineEdit(PageKit::field(key, profile, zone + 1));
    desc.group = EditorHelp::name({zoneCaption, desc.label});
    desc.label.clear();
    desc.validator = QLatin1String(pattern);
    return PageKit::reloading(new line_edit_widget(desc, profile, context.widgets), context);
}

check_edit_widget *radius(int zone, const QString &zoneCaption, const TDeviceProfile &profile,
                          const PageContext &context)
{
    TCheckEditDesc desc = PageKit::checkEdit(PageKit::field(kRadius, profile, zone + 1));
    desc.group = EditorHelp::name({zoneCaption, desc.label});
    desc.label.clear();
    return PageKit::reloading(new check_edit_widget(desc, profile, context.widgets), context);
}

} // namespace

void build_geozones_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    // The rows first, the model on the view next: a visible view lays out all its rows again for
    // every row appended to its model.
    auto *model = new QStandardItemModel(context.models);
    QList<QStandardItem *> captions{new QStandardItem(PageKit::text(kNameCaption))};
    for (const char *key : {kLatitude, kLongitude, kRadius}) {
        auto *item = new QStandardItem(PageKit::lineEdit(PageKit::field(key, profile, 1)).label);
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

    // Each column as wide as its editors (all of a column alike) and its caption.
    int widths[kColumns] = {};
    for (int zone = 0; zone < profile.geozones; ++zone) {
        const int row = zone + 1;
        const QString zoneName = zoneCaption.arg(zone + 1);
        QWidget *editors[kColumns] = {nullptr,
                                      coordinate(zone, kLatitude, kLatitudePattern, zoneName, profile, context),
                                      coordinate(zone, kLongitude, kLongitudePattern, zoneName, profile, context),
                                      radius(zone, zoneName, profile, context)};
        for (int column = 1; column < kColumns; ++column) {
            view->setIndexWidget(model->index(row, column), editors[column]);
            widths[column] = qMax(widths[column], editors[column]->sizeHint().width());
        }
    }
    PageKit::finishView(view, kFirstColumnWidth, false);
    for (int column = 1; column < kColumns; ++column)
        view->header()->resizeSection(column, qMax(widths[column], view->header()->sectionSizeHint(column)));
}
