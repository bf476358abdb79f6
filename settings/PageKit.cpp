#include "settings/PageKit.h"

#include "model/SettingMap.h"
#include "settings/SettingField.h"
#include "settings/check_edit_widget.h"
#include "settings/line_edit_widget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

constexpr int kFlatPageFirstColumn = 700;
constexpr int kSlotEditWidth = 320;
constexpr int kSlotRowSpacing = 40;
constexpr int kSlotRowMargin = 1;
// 16 hex digits, shown upper-case.
const char kSlotMask[] = ">HHHHHHHHHHHHHHHH";

} // namespace

QString PageKit::text(const char *source)
{
    return source ? QCoreApplication::translate("MainWindow", source) : QString();
}

check_edit_widget *PageKit::checkRow(const TCheckRow &row, const TDeviceProfile &profile,
                                     const PageContext &context, QWidget *parent)
{
    TCheckEditDesc desc;
    desc.label = text(row.caption);
    desc.data = {row.id, 0, row.byte, quint8(SettingField::typeWidth(row.type))};
    desc.type = row.type;
    desc.min = row.min;
    desc.max = row.max;
    desc.tooltip = text(row.tooltip);
    desc.has_check = row.check;
    desc.has_spin = row.spin;
    return reloading(new check_edit_widget(desc, profile, parent), context);
}

QStandardItemModel *PageKit::flatPage(QTreeView *view, const TCheckRow *rows, int count,
                                      const TDeviceProfile &profile, const PageContext &context)
{
    QStandardItemModel *model = context.newViewModel(view);
    auto *container = new QWidget(context.widgets);
    auto *layout = new QVBoxLayout(container);
    for (int i = 0; i < count; ++i) {
        if (rows[i].offeredBy(profile))
            layout->addWidget(checkRow(rows[i], profile, context, container));
    }
    model->appendRow(new QStandardItem);
    view->setIndexWidget(model->index(0, 0), container);
    finishView(view, kFlatPageFirstColumn, true);
    return model;
}

QWidget *PageKit::slotRow(const TSettingField &field, const QString &caption, const QString &remove, bool editable,
                          const TDeviceProfile &profile, const PageContext &context)
{
    auto *container = new QWidget(context.widgets);
    auto *layout = new QHBoxLayout(container);
    layout->setSpacing(kSlotRowSpacing);
    layout->setContentsMargins(kSlotRowMargin, kSlotRowMargin, kSlotRowMargin, kSlotRowMargin);
    TLineEditDesc desc;
    desc.label = caption;
    desc.data = field;
    desc.input_mask = QLatin1String(kSlotMask);
    desc.mode = ELineEditMode::HexBytes;
    auto *editor = reloading(new line_edit_widget(desc, profile, container), context);
    editor->set_editable(editable);
    editor->setFixedWidth(kSlotEditWidth);
    auto *button = new QPushButton(remove, container);
    QObject::connect(button, &QPushButton::clicked, editor, &line_edit_widget::Clear);
    layout->addWidget(editor);
    layout->addWidget(button);
    return container;
}

QSet<quint32> PageKit::offeredSettings(const TDeviceProfile &profile)
{
    QSet<quint32> offered;
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry entry = enumerate_setting(i, profile);
        if (entry.kind == ESettingEnum::End)
            break;
        if (entry.kind == ESettingEnum::Setting)
            offered.insert(quint32(entry.id) << 16 | entry.subid);
    }
    return offered;
}

void PageKit::finishView(QTreeView *view, int firstColumnWidth, bool hideSecondColumn)
{
    view->setStyle(PageContext::fusionStyle());
    view->header()->resizeSection(0, firstColumnWidth);
    if (hideSecondColumn)
        view->setColumnHidden(1, true);
}
