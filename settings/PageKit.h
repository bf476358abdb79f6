#pragma once

#include "model/SettingFieldTable.h"
#include "model/TDeviceProfile.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "settings/TCheckEditDesc.h"
#include "settings/TCheckRow.h"
#include "settings/TComboDesc.h"
#include "settings/TLineEditDesc.h"
#include "settings/TSettingField.h"

#include <QObject>
#include <QSet>
#include <QString>

class QStandardItemModel;
class QTreeView;
class check_edit_widget;

// Pieces the settings page builders share.
namespace PageKit
{

// A text of the pages in the MainWindow context, in the language of the assembly.
QString text(const char *source);

// An editor of the page re-reads its field whenever the window reloads the settings.
template <typename Editor> Editor *reloading(Editor *editor, const PageContext &context)
{
    QObject::connect(context.events, &PageEvents::settingsReloaded, editor, &Editor::Get_data);
    return editor;
}

// The editor of a setting field: its caption translated in the field table's context, "%1" the
// instance number; its setting, bytes, number type and range; a check box where the field can be off.
TCheckEditDesc checkEdit(const TNamedField &field);

// The same for a line edit (text, hex bytes, a hex or decimal number, a float) and a combo box
// (the entries translated in the table's context).
TLineEditDesc lineEdit(const TNamedField &field);
TComboDesc combo(const TNamedField &field);
// The bytes of a field.
TSettingField bytes(const TNamedField &field);
// The field of a key of the table ("security.phone{n}") for the profile: instance `number` of a series.
TNamedField field(const char *key, const TDeviceProfile &profile, int number = 0);

// The check_edit_widget of a row, under `parent`, re-reading on reloads; null when the device type
// does not offer the row's field.
check_edit_widget *checkRow(const TCheckRow &row, const TDeviceProfile &profile, const PageContext &context,
                            QWidget *parent);

// The fields of the setting field table on `page` ("track"), in table order.
QList<const TSettingFieldRow *> pageFields(const char *page);

// The tool tip of `key` in `tips`; null when it has none.
const char *tip(const char *key, const TCheckRow *tips, int tipCount);

// The page frame of the flat pages: an editor for each field of the table on `page` that the
// profile offers (with its tool tip from `tips`), stacked in one container that is the index
// widget of the model's only row; the shared view settings.
QStandardItemModel *flatPage(QTreeView *view, const char *page, const TCheckRow *tips, int tipCount,
                             const TDeviceProfile &profile, const PageContext &context);

// A row of a slot of raw bytes (a 1-Wire key or sensor): its HexBytes editor of `field`, at least
// 320 pixels wide and as wide as its caption and digits need, read-only unless `editable`, and the
// button `remove` that clears it. The editor re-reads on reloads.
QWidget *slotRow(const TSettingField &field, const QString &caption, const QString &remove, bool editable,
                 const TDeviceProfile &profile, const PageContext &context);

// The settings the enumeration offers for a profile (what upload and settings files carry), as
// id << 16 | subid. An editor is made only for one of these: resolve_setting places some settings
// for every profile that only some profiles have.
QSet<quint32> offeredSettings(const TDeviceProfile &profile);
inline bool offers(const QSet<quint32> &offered, quint16 id, quint16 subid)
{
    return offered.contains(quint32(id) << 16 | subid);
}

// The view settings of a settings page: the shared fusion style, the first column's width, and the
// second column hidden.
void finishView(QTreeView *view, int firstColumnWidth, bool hideSecondColumn);

} // namespace PageKit
