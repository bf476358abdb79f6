#include "app/SettingEditorLocator.h"

#include "app/Accelerators.h"
#include "app/EditMarks.h"

#include "model/DeviceProfileStore.h"
#include "pages/DeferredPage.h"
#include "scenarios/scenario_widget.h"
#include "settings/ServerSettingsWidget.h"
#include "settings/SettingField.h"
#include "settings/TranslationSettingsWidget.h"
#include "settings/check_edit_widget.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHash>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeView>

namespace
{

QWidget *boundEditor(QTabWidget *tabs, const TSettingField &bytes)
{
    for (QWidget *w : tabs->findChildren<QWidget *>()) {
        const SettingField *f = SettingEditorLocator::fieldOf(w);
        if (!f || !f->isBound())
            continue;
        const TSettingField &t = f->field();
        if (t.id == bytes.id && t.subid == bytes.subid && t.first == bytes.first && t.count == bytes.count)
            return w;
    }
    return nullptr;
}

// The index of the row whose index widget is `w`, under `parent`.
QModelIndex rowOf(const QTreeView *view, const QWidget *w, const QModelIndex &parent)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            if (view->indexWidget(index) == w)
                return index;
        }
        const QModelIndex below = rowOf(view, w, model->index(row, 0, parent));
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// The editor's own widget that takes the focus (its line edit, check box or combo box).
QWidget *focusTarget(QWidget *editor)
{
    if (editor->focusPolicy() != Qt::NoFocus)
        return editor;
    for (QWidget *w : editor->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && !w->isHidden())
            return w;
    }
    return editor;
}

} // namespace

QWidget *SettingEditorLocator::pageTab(QTabWidget *tabs, const QString &page)
{
    // The fixed tabs of the widget tree, by object name.
    static const QHash<QString, const char *> fixed = {
        {QStringLiteral("connection"), "Connection"}, {QStringLiteral("transmission"), "tab"},
        {QStringLiteral("track"), "Track"},           {QStringLiteral("power"), "PowerSaving"},
        {QStringLiteral("security"), "Security"},     {QStringLiteral("geozones"), "Geozones"},
        {QStringLiteral("sensors"), "Sensors"},       {QStringLiteral("scenarios"), "Scenaries"},
    };
    const auto it = fixed.constFind(page);
    if (it != fixed.constEnd()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->objectName() == QLatin1String(it.value()))
                return tabs->widget(i);
        }
        return nullptr;
    }
    // An added tab: the one that holds an editor of the page.
    const TDeviceProfile profile = current_device_profile();
    for (const TNamedField &f : setting_fields(profile)) {
        if (page != QLatin1String(f.row->page))
            continue;
        if (QWidget *editor = editorOf(tabs, f)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(editor))
                    return tabs->widget(i);
            }
        }
        return nullptr;
    }
    return nullptr;
}

QString SettingEditorLocator::pageTitle(QTabWidget *tabs, const QString &page)
{
    const int index = tabs->indexOf(pageTab(tabs, page));
    return index >= 0 ? Accelerators::plainText(EditMarks::unmarked(tabs->tabText(index))) : page;
}

const SettingField *SettingEditorLocator::fieldOf(QWidget *w)
{
    // The server's PIN box is a plain check box: its server widget knows its bytes.
    if (auto *server = qobject_cast<ServerSettingsWidget *>(w->parentWidget())) {
        if (w == server->pinBox())
            return &server->pinUsedField();
    }
    if (auto *e = qobject_cast<line_edit_widget *>(w))
        return &e->field();
    if (auto *e = qobject_cast<check_edit_widget *>(w))
        return &e->field();
    if (auto *e = qobject_cast<combo_widget *>(w))
        return &e->field();
    return nullptr;
}

QWidget *SettingEditorLocator::editorOf(QTabWidget *tabs, const TNamedField &field)
{
    if (!field.isValid())
        return nullptr;
    const TSettingField bytes{field.id, field.subid, field.row->byte, field.row->width};
    if (QWidget *w = boundEditor(tabs, bytes))
        return w;
    // Pages and rows built only when their page is first shown.
    bool built = DeferredPage::buildAll(tabs) > 0;
    for (TranslationSettingsWidget *page : tabs->findChildren<TranslationSettingsWidget *>()) {
        if (!page->rowsBuilt()) {
            page->buildRows();
            built = true;
        }
    }
    if (built) {
        if (QWidget *w = boundEditor(tabs, bytes))
            return w;
    }
    // A scenario's fields are edited in its row and its action dialog: the scenario stands for them.
    const SettingField target(bytes, current_device_profile());
    if (!target.isBound())
        return nullptr;
    for (scenario_widget *s : tabs->findChildren<scenario_widget *>()) {
        const SettingField record = s->record();
        if (record.isBound() && target.offset() >= record.offset() &&
            target.offset() < record.offset() + record.size())
            return s;
    }
    return nullptr;
}

void SettingEditorLocator::reveal(QTabWidget *tabs, QWidget *editor)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(editor)) {
            tabs->setCurrentIndex(i);
            break;
        }
    }
    // Outwards from the editor: the rows of the views that hold it, and the scroll areas.
    for (QWidget *w = editor->parentWidget(); w && w != tabs; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QTreeView *>(w)) {
            // The index widget is the child of the viewport that holds the editor.
            QWidget *cell = editor;
            while (cell && cell->parentWidget() != view->viewport())
                cell = cell->parentWidget();
            const QModelIndex index =
                cell && view->model() ? rowOf(view, cell, QModelIndex()) : QModelIndex();
            if (!index.isValid())
                continue;
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
                view->expand(p);
            view->scrollTo(index, QAbstractItemView::PositionAtCenter);
        } else if (auto *area = qobject_cast<QScrollArea *>(w)) {
            area->ensureWidgetVisible(editor);
        }
    }
    QWidget *target = focusTarget(editor);
    target->setFocus(Qt::OtherFocusReason);
}
