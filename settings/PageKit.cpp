/*
 * Turns rows of the setting field table into editor descriptions and page parts. A key and a
 * profile give a TNamedField through field(); checkEdit(), lineEdit() and combo() then put its
 * caption and byte position into a description, from which an editor widget is made. flatPage()
 * does this for a whole page: pageFields() picks the rows, tip() finds each tool tip and
 * checkRow() makes the editor or declines. Editors passed through reloading() follow the
 * settingsReloaded signal of the context, so the context needs its events object before a page is
 * built.
 */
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

// The caption of a field in the language of the assembly, "%1" its instance number.
QString captionOf(const TNamedField &field)
{
    QString caption = QCoreApplication::translate(field.row->context, field.row->caption);
    return field.number > 0 ? caption.replace(QLatin1String("%1"), QString::number(field.number)) : caption;
}

} // namespace

// A null source gives a null QString, so a field without a tool tip passes from tip() through
// checkRow() without a test of its own.
QString PageKit::text(const char *source)
{
    return source ? QCoreApplication::translate("MainWindow", source) : QString();
}

TCheckEditDesc PageKit::checkEdit(const TNamedField &field)
{
    const TSettingFieldRow &row = *field.row;
    TCheckEditDesc desc;
    desc.label = captionOf(field);
    desc.data = bytes(field);
    // The number type follows the byte width: 1 gives 1, 2 gives 2 and any other width gives 3.
    desc.type = row.width == 1 ? 1 : row.width == 2 ? 2 : 3;
    const bool canBeOff = row.type == EFieldType::U8OrOff || row.type == EFieldType::U16OrOff;
    // A U8OrOff or U16OrOff field gets both check box and spin box, a Check field the check box
    // alone with range 0 to 1, and other types the spin box alone.
    desc.has_check = canBeOff || row.type == EFieldType::Check;
    desc.has_spin = row.type != EFieldType::Check;
    desc.min = row.type == EFieldType::Check ? 0 : qint32(row.min);
    // The upper bound comes from the field resolved for the profile, the lower one straight from
    // the table row.
    desc.max = row.type == EFieldType::Check ? 1 : qint32(field.max);
    return desc;
}

TLineEditDesc PageKit::lineEdit(const TNamedField &field)
{
    TLineEditDesc desc;
    desc.label = captionOf(field);
    desc.data = bytes(field);
    switch (field.row->type) {
    case EFieldType::Float:
        desc.mode = ELineEditMode::Float;
        break;
    case EFieldType::Hex:
        desc.mode = ELineEditMode::HexBytes;
        break;
    case EFieldType::Hex32:
        desc.mode = ELineEditMode::HexU32;
        break;
    case EFieldType::Decimal:
        desc.mode = ELineEditMode::Decimal;
        break;
    default:
        desc.mode = ELineEditMode::Text;
        break;
    }
    return desc;
}

TComboDesc PageKit::combo(const TNamedField &field)
{
    TComboDesc desc;
    desc.label = captionOf(field);
    desc.data = bytes(field);
    desc.type = 1;
    for (int i = 0; i < field.row->itemCount; ++i)
        desc.items.append(QCoreApplication::translate(field.row->context, field.row->items[i]));
    return desc;
}

TSettingField PageKit::bytes(const TNamedField &field)
{
    return {field.id, field.subid, field.row->byte, field.row->width};
}

TNamedField PageKit::field(const char *key, const TDeviceProfile &profile, int number)
{
    const TSettingFieldRow *row = setting_field_row(key);
    Q_ASSERT_X(row, "PageKit::field", key);
    return row ? setting_field(*row, profile, number) : TNamedField();
}

check_edit_widget *PageKit::checkRow(const TCheckRow &row, const TDeviceProfile &profile,
                                     const PageContext &context, QWidget *parent)
{
    const TSettingFieldRow *field = setting_field_row(row.key);
    Q_ASSERT_X(field, "PageKit::checkRow", row.key);
    // Assertions can be compiled out, so the null test still guards the offeredBy() call.
    if (!field || !field->offeredBy(profile))
        return nullptr;
    TCheckEditDesc desc = checkEdit(setting_field(*field, profile));
    desc.tooltip = text(row.tooltip);
    return reloading(new check_edit_widget(desc, profile, parent), context);
}

QList<const TSettingFieldRow *> PageKit::pageFields(const char *page)
{
    QList<const TSettingFieldRow *> rows;
    for (const TSettingFieldRow &row : setting_field_rows) {
        if (qstrcmp(row.page, page) == 0)
            rows.append(&row);
    }
    return rows;
}

// Keys compare by content, not by address, and the first match wins if a key occurs twice.
const char *PageKit::tip(const char *key, const TCheckRow *tips, int tipCount)
{
    for (int i = 0; i < tipCount; ++i) {
        if (qstrcmp(tips[i].key, key) == 0)
            return tips[i].tooltip;
    }
    return nullptr;
}

QStandardItemModel *PageKit::flatPage(QTreeView *view, const char *page, const TCheckRow *tips, int tipCount,
                                      const TDeviceProfile &profile, const PageContext &context)
{
    QStandardItemModel *model = context.newViewModel(view);
    auto *container = new QWidget(context.widgets);
    auto *layout = new QVBoxLayout(container);
    for (const TSettingFieldRow *field : pageFields(page)) {
        const TCheckRow row{field->key, tip(field->key, tips, tipCount)};
        // A field the profile does not offer returns null and takes no place in the column.
        if (check_edit_widget *editor = checkRow(row, profile, context, container))
            layout->addWidget(editor);
    }
    // The row must exist before setIndexWidget(), which ignores an invalid index.
    model->appendRow(new QStandardItem);
    view->setIndexWidget(model->index(0, 0), container);
    finishView(view, kFlatPageFirstColumn, true);
    return model;
}

QWidget *PageKit::slotRow(const TSettingField &field, const QString &caption, const QString &remove,
                          bool editable, const TDeviceProfile &profile, const PageContext &context)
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
    // The container is the editor's parent, so deleting the row deletes the editor and with it the
    // connection made by reloading().
    auto *editor = reloading(new line_edit_widget(desc, profile, container), context);
    editor->set_editable(editable);
    // At least the row's width of old, and wide enough for the caption and all 16 digits; the
    // editor takes the room the button leaves, so the fields of all rows end at the same place.
    editor->setMinimumWidth(qMax(kSlotEditWidth, editor->sizeHint().width()));
    auto *button = new QPushButton(remove, container);
    button->setSizePolicy(QSizePolicy::Fixed, button->sizePolicy().verticalPolicy());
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
        // End closes the enumeration early; entries of other kinds are skipped without ending it,
        // and setting_enum_limit bounds the loop should End not come.
        if (entry.kind == ESettingEnum::End)
            break;
        // The id takes the upper 16 bits and the subid the lower: id 3 with subid 2 gives 3 *
        // 65536 + 2 = 196610. offers() must build its key the same way.
        if (entry.kind == ESettingEnum::Setting)
            offered.insert(quint32(entry.id) << 16 | entry.subid);
    }
    return offered;
}

void PageKit::finishView(QTreeView *view, int firstColumnWidth, bool hideSecondColumn)
{
    view->setStyle(PageContext::fusionStyle());
    view->header()->resizeSection(0, firstColumnWidth);
    // False leaves the second column as it is; it does not show a hidden one again.
    if (hideSecondColumn)
        view->setColumnHidden(1, true);
}
