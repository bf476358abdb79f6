// The inputs and sensors page: one top-level item per sensor or group of the profile, built from
// the section table (SensorSections), the editors as index widgets of the child rows.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"
#include "settings/SensorSections.h"
#include "settings/check_edit_widget.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <utility>
#include <vector>

using namespace SensorSections;

namespace
{

constexpr int kModelColumns = 2;
constexpr int kFirstColumnWidth = 800;

// The child rows of the page and the widget each shows, placed once the model is on the view.
using Placements = std::vector<std::pair<QStandardItem *, QWidget *>>;

QWidget *place(QStandardItem *parent, QWidget *widget, Placements *placements)
{
    auto *row = new QStandardItem;
    parent->appendRow(row);
    placements->emplace_back(row, widget);
    return widget;
}

// The editor of item n (from 1; 0 in a section without numbered items), or null when the profile
// does not offer its setting. The item's caption is the editor's group: sections share captions.
QWidget *editorOf(const TEditor &e, int n, const QString &group, const TDeviceProfile &profile,
                  const PageContext &context, const QSet<quint32> &offered)
{
    const TNamedField field = PageKit::field(e.key, profile, n);
    if (!PageKit::offers(offered, field.id, field.subid))
        return nullptr;
    if (e.kind == EEditor::Combo) {
        TComboDesc desc = PageKit::combo(field);
        desc.group = group;
        desc.tooltip = PageKit::text(e.tooltip);
        return PageKit::reloading(new combo_widget(desc, profile, context.widgets), context);
    }
    TCheckEditDesc desc = PageKit::checkEdit(field);
    desc.group = group;
    desc.tooltip = PageKit::text(e.tooltip);
    return PageKit::reloading(new check_edit_widget(desc, profile, context.widgets), context);
}

void addEditors(QStandardItem *item, const TSection &section, int n, const TDeviceProfile &profile,
                const PageContext &context, const QSet<quint32> &offered, Placements *placements)
{
    for (int i = 0; i < section.editorCount; ++i) {
        if (QWidget *editor = editorOf(section.editors[i], n, item->text(), profile, context, offered))
            place(item, editor, placements);
    }
}

void addTemperatureSlots(QStandardItem *item, const TDeviceProfile &profile, const PageContext &context,
                         Placements *placements)
{
    const QString remove = PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Удалить"));
    for (int n = 1; n <= profile.onewire_temp_sensors; ++n) {
        // The tracker learns the sensors; the page only shows and deletes them.
        const TLineEditDesc slot = PageKit::lineEdit(PageKit::field(temperatureKey, profile, n));
        place(item, PageKit::slotRow(slot.data, slot.label, remove, false, profile, context), placements);
    }
    auto *learn =
        new QPushButton(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Добавить датчики")), context.widgets);
    learn->setAutoFillBackground(true);
    QObject::connect(learn, &QPushButton::clicked, context.events, &PageEvents::sensorLearningRequested);
    place(item, learn, placements);
}

} // namespace

void build_sensors_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    // The rows first, the model on the view next (see the security page).
    auto *model = new QStandardItemModel(0, kModelColumns, context.models);
    Placements placements;
    const QSet<quint32> offered = PageKit::offeredSettings(profile);
    QStandardItem *last = nullptr;
    for (int s = 0; s < sectionCount; ++s) {
        const TSection &section = sections[s];
        if (!section.offered(profile))
            continue;
        const QString caption = PageKit::text(section.caption);
        const int count = section.count ? profile.*section.count : 1;
        for (int n = 0; n < count; ++n) {
            auto *item = new QStandardItem(section.count ? caption.arg(n + 1) : caption);
            if (section.kind == ESection::Nested && last)
                last->appendRow(item);
            else
                model->appendRow(item);
            if (section.kind == ESection::TemperatureSlots)
                addTemperatureSlots(item, profile, context, &placements);
            else
                addEditors(item, section, section.count ? n + 1 : 0, profile, context, offered, &placements);
            if (section.kind != ESection::Nested)
                last = item;
        }
    }
    PageContext::setViewModel(view, model);
    for (const auto &placement : placements)
        view->setIndexWidget(placement.first->index(), placement.second);
    PageKit::finishView(view, kFirstColumnWidth, true);
}
