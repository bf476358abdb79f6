#include "state/StateViewCopy.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace
{

// What the view shows in the cell: the delegate's text for the value, in the view's locale.
QString shownText(const QTreeView *view, const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (const auto *delegate = qobject_cast<const QStyledItemDelegate *>(view->itemDelegate(index)))
        return delegate->displayText(value, view->locale());
    return value.toString();
}

QString rowText(const QTreeView *view, const QModelIndex &first)
{
    const QHeaderView *header = view->header();
    QStringList cells;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!view->isColumnHidden(column))
            cells.append(shownText(view, first.siblingAtColumn(column)));
    }
    while (!cells.isEmpty() && cells.constLast().isEmpty())
        cells.removeLast();
    return cells.join(QLatin1Char('\t'));
}

// Whether a cell of the row is selected (rowIntersectsSelection() of Qt 5 misses rows when the
// selection spans several parents).
bool rowSelected(const QItemSelectionModel *selection, const QModelIndex &first)
{
    for (int column = 0; column < first.model()->columnCount(first.parent()); ++column) {
        if (selection->isSelected(first.siblingAtColumn(column)))
            return true;
    }
    return false;
}

// The selected rows under `parent` and in its expanded groups, in the order shown.
void collectRows(const QTreeView *view, const QModelIndex &parent, QStringList *rows)
{
    const QAbstractItemModel *model = view->model();
    const QItemSelectionModel *selection = view->selectionModel();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (rowSelected(selection, index))
            rows->append(rowText(view, index));
        if (view->isExpanded(index))
            collectRows(view, index, rows);
    }
}

} // namespace

StateViewCopy::StateViewCopy(QTreeView *view) : QObject(view), m_view(view), m_copy(new QAction(view))
{
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The keys are shown in the menu; they reach copy() through the event filter, which the view's
    // own copy of the current cell and the window's shortcuts do not get past.
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    connect(m_copy, &QAction::triggered, this, &StateViewCopy::copy);
    view->addAction(m_copy);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->installEventFilter(this);
}

void StateViewCopy::install(QTreeView *view)
{
    auto *installed = view->findChild<StateViewCopy *>(QString(), Qt::FindDirectChildrenOnly);
    if (!installed)
        installed = new StateViewCopy(view);
    installed->retranslate();
}

QString StateViewCopy::selectedText(const QTreeView *view)
{
    QStringList rows;
    if (view->model() && view->selectionModel())
        collectRows(view, view->rootIndex(), &rows);
    return rows.join(QLatin1Char('\n'));
}

bool StateViewCopy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                copy();
            return true;
        }
        break;
    case QEvent::LanguageChange:
        retranslate();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void StateViewCopy::copy() const
{
    const QString text = selectedText(m_view);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void StateViewCopy::retranslate()
{
    m_copy->setText(tr("Копировать"));
}
