/*
 * Turns a table of row descriptions into the items of a state view's model. fill() splits the
 * table into single rows and groups with their children, and repeats them by the counts in the
 * device profile. Each row then passes through appendRows() and appendRow() to a value row or a
 * button row. The instance number n travels along and selects the parameter id, the caption's
 * number and the target of the buttons. Cells always enter the model before a widget is set on
 * them.
 */
#include "state/StateRowFiller.h"

#include "model/StateTable.h"
#include "pages/PageContext.h"
#include "state/StateButtons.h"
#include "state/StateGroupMemory.h"
#include "state/StateTexts.h"
#include "state/StateValueFormat.h"
#include "state/State_item.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

namespace {
// Column of the buttons of a value row.
constexpr int kButtonColumn = 3;

// A group of the row table: its line and the instance number.
QString groupKey(int line, int n)
{
    // The key uses the line in the table, not the caption, so it survives a change of language.
    return QStringLiteral("row %1/%2").arg(line).arg(n);
}

QString textOf(const char *source, bool translated)
{
    if (!source)
        return QString();
    return translated ? stateText(source) : QString::fromUtf8(source);
}
} // namespace

StateRowFiller::StateRowFiller(QTreeView *view, QStandardItemModel *model, const TDeviceProfile &profile,
                               const PageContext &context)
    : m_view(view)
    , m_model(model)
    , m_profile(profile)
    , m_context(context)
{
}

void StateRowFiller::fill(const TStateRowTable &table)
{
    for (int i = 0; i < table.count; ++i) {
        const TStateRow &row = table.rows[i];
        if (row.form != EStateRowForm::Group) {
            appendRows(row, nullptr, 0);
            continue;
        }
        // A group with its children, once or for each of its instances.
        int end = i + 1;
        // A group's children are the rows right after it that are marked as child; the first row
        // without the mark ends it.
        while (end < table.count && table.rows[end].child)
            ++end;
        if (holds(row.condition)) {
            // Without a count field the group is made once with n = 0. A count of 3 gives n = 1,
            // 2, 3, and a count of 0 gives no group, as the loop would run from 1 to 0.
            const int first = row.count ? 1 : 0;
            const int last = row.count ? int(m_profile.*row.count) : 0;
            for (int n = first; n <= last; ++n) {
                QStandardItem *group = appendGroup(caption(row, n), groupKey(i, n));
                for (int c = i + 1; c < end; ++c)
                    appendRows(table.rows[c], group, n);
            }
        }
        // Skips the children, even when the group's condition failed. For a group at 4 with
        // children 5 and 6, end is 7 and i becomes 6, so the loop goes on at 7.
        i = end - 1;
    }
}

void StateRowFiller::appendRows(const TStateRow &row, QStandardItem *parent, int groupNumber)
{
    if (!holds(row.condition))
        return;
    // A row without a count takes the number of its group; one with a count numbers its own
    // instances from 1 and ignores the group's.
    if (!row.count) {
        appendRow(row, parent, groupNumber);
        return;
    }
    const int instances = m_profile.*row.count;
    for (int n = 1; n <= instances; ++n)
        appendRow(row, parent, n);
}

void StateRowFiller::appendRow(const TStateRow &row, QStandardItem *parent, int n)
{
    if (row.form == EStateRowForm::Reset) {
        // A reset row has no value of its own and is made only inside a group; at the top level it
        // is left out.
        if (parent)
            appendButtonRow(parent, buttons(row, n));
        return;
    }
    appendValueRow(row, parent, n);
}

void StateRowFiller::appendValueRow(const TStateRow &row, QStandardItem *parent, int n)
{
    int stateRow = -1;
    // Instances have consecutive ids: with row.id 100, n = 2 looks up 102, and an unnumbered row
    // (n = 0) looks up 100 itself.
    quint8 type = 0;
    // An instance whose parameter has no row in the state table has nothing to show.
    if (lookup_state_param(quint16(row.id + n), m_context.language, nullptr, &stateRow, &type) == 0)
        return;
    TStateItemDesc desc;
    desc.kind = row.kind;
    // This is the row in the state table where the value is found, not the value.
    desc.value = stateRow;
    desc.valid = m_context.connected;
    desc.text_on = textOf(row.textOn, true);
    desc.text_off = textOf(row.textOff, true);
    desc.text_invalid = QString::fromLatin1(StateValueFormat::kUnknown);
    desc.length = row.length;
    desc.type = type;
    desc.maxDecimals = row.maxDecimals;
    QList<QStandardItem *> cells{new State_item(caption(row, n)), new State_item(desc),
                                 new State_item(textOf(row.unit, row.unitTranslated))};
    // Made only after the lookup succeeded, so a skipped row leaves no stray button behind.
    QWidget *widget = buttons(row, n);
    if (widget) {
        auto *cell = new QStandardItem;
        cell->setFlags(State_item::kCellFlags);
        cells.append(cell);
    }
    append(parent, cells);
    // A cell has a valid index only once it is in the model, so the widget comes after append().
    if (widget)
        m_view->setIndexWidget(cells.at(kButtonColumn)->index(), widget);
}

QWidget *StateRowFiller::buttons(const TStateRow &row, int n) const
{
    switch (row.buttons) {
    case EStateRowButtons::None:
        return nullptr;
    case EStateRowButtons::Reset:
        // Counters of instances follow one another: n = 0 and n = 1 both give row.counter, n = 3
        // gives row.counter + 2.
        return StateButtons::reset(m_context, PageEvents::ECounter(row.counter + qMax(n, 1) - 1));
    case EStateRowButtons::Outputs:
        return StateButtons::outputPair(m_context, n, false);
    case EStateRowButtons::ExtensionOutputs:
        return StateButtons::outputPair(m_context, n, true);
    }
    return nullptr;
}

QStandardItem *StateRowFiller::appendGroup(const QString &text, const QString &key, bool plain)
{
    QList<QStandardItem *> cells;
    if (plain)
        cells = {new QStandardItem(text), new QStandardItem, new QStandardItem};
    else
        cells = {new State_item(text), new State_item(QString()), new State_item(QString())};
    for (QStandardItem *cell : cells)
        cell->setFlags(State_item::kCellFlags);
    append(nullptr, cells);
    StateGroupMemory::setKey(cells.first(), key);
    return cells.first();
}

void StateRowFiller::appendButtonRow(QStandardItem *group, QWidget *button)
{
    QList<QStandardItem *> cells{new QStandardItem, new QStandardItem, new QStandardItem};
    for (QStandardItem *cell : cells)
        cell->setFlags(State_item::kCellFlags);
    append(group, cells);
    // The button sits in the first cell, unlike those of a value row, which use the fourth.
    m_view->setIndexWidget(cells.first()->index(), button);
}

// With n = 2, a stem "X" becomes "X2" or "X2:  ", and Argument puts 2 in place of %1; None ignores
// n.
QString StateRowFiller::caption(const TStateRow &row, int n)
{
    const QString text = textOf(row.caption, row.captionTranslated);
    switch (row.numbering) {
    case ECaptionNumber::None:
        return text;
    case ECaptionNumber::Stem:
        return text + QString::number(n);
    case ECaptionNumber::StemColon:
        return text + QString::number(n) + QStringLiteral(":  ");
    case ECaptionNumber::Argument:
        return text.arg(n);
    }
    return text;
}

void StateRowFiller::append(QStandardItem *parent, const QList<QStandardItem *> &cells)
{
    // A null parent means the top level of the model.
    if (parent)
        parent->appendRow(cells);
    else
        m_model->appendRow(cells);
}
