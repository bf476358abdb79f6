/*
 * Compares the live settings image with a reference and keeps the outcome on the editors
 * themselves. apply() comes first: it sets the "edited" property, which the tab marks, the queries
 * and the filter then read, so they are only as fresh as the last apply(). The filter notes its
 * own hiding in a second property, so lifting it brings back just what it hid.
 */
#include "app/EditMarks.h"

#include "app/SettingEditorLocator.h"
#include "scenarios/scenario_widget.h"
#include "settings/SettingField.h"

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTreeView>

namespace
{

const char kEdited[] = "edited";
const char kFiltered[] = "hiddenAsUnchanged";
const QString kTabMark = QStringLiteral(" \u270E");

// The bytes an editor stands for: its field, or a scenario's whole record.
SettingField boundOf(QWidget *w)
{
    if (const SettingField *f = SettingEditorLocator::fieldOf(w))
        return *f;
    if (auto *s = qobject_cast<scenario_widget *>(w))
        return s->record();
    return SettingField();
}

void setMark(QWidget *w, bool on)
{
    // An editor already in the wanted state is left alone, so a repeated pass causes no needless
    // font changes.
    if (EditMarks::isSet(w) == on)
        return;
    w->setProperty(kEdited, on);
    QFont font = w->font();
    font.setBold(on);
    font.setItalic(on);
    w->setFont(font);
}

// A row is shown when a widget of it, or a row below it, holds a marked editor.
bool filterRows(QTreeView *view, const QModelIndex &parent, bool on)
{
    const QAbstractItemModel *model = view->model();
    bool any = false;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        // With the filter off each row starts as kept, so the same walk shows the hidden rows
        // again.
        bool keep = !on;
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QWidget *w = view->indexWidget(model->index(row, column, parent));
            keep = keep || (w && EditMarks::holdsMarked(w));
        }
        const QModelIndex index = model->index(row, 0, parent);
        // The recursive call stands first so that || cannot skip it: the rows below need their own
        // hidden state set even when this row stays.
        keep = filterRows(view, index, on) || keep;
        view->setRowHidden(row, parent, !keep);
        any = any || keep;
    }
    return any;
}

} // namespace

int EditMarks::apply(QWidget *root, const SettingsImage::Bytes &reference)
{
    int marked = 0;
    const SettingsImage::Bytes now = settings_image().snapshot();
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const SettingField f = boundOf(w);
        if (!f.isBound())
            continue;
        // The range is half-open: offset 10 with size 2 compares bytes 10 and 11. Both images must
        // cover it.
        const auto first = now.begin() + f.offset();
        const bool edited = !std::equal(first, first + f.size(), reference.begin() + f.offset());
        setMark(w, edited);
        marked += edited;
    }
    return marked;
}

bool EditMarks::isSet(const QWidget *editor)
{
    return editor->property(kEdited).toBool();
}

bool EditMarks::holdsMarked(const QWidget *widget)
{
    if (isSet(widget))
        return true;
    for (const QWidget *w : widget->findChildren<QWidget *>()) {
        if (isSet(w))
            return true;
    }
    return false;
}

void EditMarks::markTabs(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // The old mark is stripped first, so repeated calls do not pile up marks.
        const QString title = unmarked(tabs->tabText(i));
        tabs->setTabText(i, holdsMarked(tabs->widget(i)) ? title + kTabMark : title);
    }
}

QString EditMarks::unmarked(const QString &title)
{
    return title.endsWith(kTabMark) ? title.left(title.size() - kTabMark.size()) : title;
}

void EditMarks::showChangedOnly(QWidget *root, bool on)
{
    // Editors: an unchanged one is hidden (and remembered as hidden here), a changed one shown.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!boundOf(w).isBound())
            continue;
        const bool filtered = w->property(kFiltered).toBool();
        const bool hide = on && !isSet(w);
        // isHidden() means an explicit hide, not a page that is off screen. An editor hidden
        // elsewhere is not recorded, so lifting the filter leaves it hidden.
        if (hide && !filtered && !w->isHidden()) {
            w->setProperty(kFiltered, true);
            w->hide();
        } else if (!hide && filtered) {
            w->setProperty(kFiltered, false);
            w->show();
        }
    }
    // Rows of the views that hold no changed editor.
    for (QTreeView *view : root->findChildren<QTreeView *>()) {
        if (view->model())
            filterRows(view, QModelIndex(), on);
    }
}
