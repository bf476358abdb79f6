#pragma once

// What the state-view tests share: the owners and events of one page assembly as the window would
// hand them over, the English translation, and a view's rows read back as text.

#include "app/Accelerators.h"
#include "model/DeviceProfileTable.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "resources/ZarvoResources.h"
#include "state/State_item.h"
#include "tests/common/PageAssembly.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringList>
#include <QTranslator>
#include <QTreeView>
#include <QtEndian>

#include <cstring>
#include <memory>

using StateAssembly = PageAssembly;

// English installed while it lives (language 1), nothing for Russian.
class Language
{
public:
    explicit Language(int language)
    {
        if (language != 1)
            return;
        initZarvoResources();
        if (m_english.load(QStringLiteral(":/QtLanguage_en.qm")))
            QCoreApplication::installTranslator(&m_english);
    }
    ~Language() { QCoreApplication::removeTranslator(&m_english); }

private:
    QTranslator m_english;
};

// One row of a view as shown: its depth (0 top level), the texts of its cells, the state parameter
// of its value cell (0 for none) and the texts of the buttons on it.
struct ShownRow {
    int depth = 0;
    QStringList cells;
    quint16 id = 0;
    QStringList buttons;
    QModelIndex index;

    QString caption() const { return cells.value(0); }
    QString value() const { return cells.value(1); }
    QString unit() const { return cells.value(2); }
};

inline QStringList buttonTexts(QWidget *widget)
{
    QStringList texts;
    if (!widget)
        return texts;
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return {button->text()};
    for (QPushButton *button : widget->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

inline void readRows(QTreeView *view, const QModelIndex &parent, int depth, QList<ShownRow> *rows)
{
    auto *model = qobject_cast<QStandardItemModel *>(view->model());
    for (int r = 0; r < model->rowCount(parent); ++r) {
        ShownRow row;
        row.depth = depth;
        row.index = model->index(r, 0, parent);
        for (int c = 0; c < model->columnCount(parent); ++c) {
            const QModelIndex cell = model->index(r, c, parent);
            row.cells << cell.data().toString();
            if (auto *item = dynamic_cast<State_item *>(model->itemFromIndex(cell))) {
                if (!item->isFixedText())
                    row.id = state_params[item->valueRow()].id;
            }
            row.buttons << buttonTexts(view->indexWidget(cell));
        }
        rows->append(row);
        readRows(view, row.index, depth + 1, rows);
    }
}

// Every row of a view, depth first.
inline QList<ShownRow> shownRows(QTreeView *view)
{
    QList<ShownRow> rows;
    readRows(view, QModelIndex(), 0, &rows);
    return rows;
}

inline const ShownRow *findRow(const QList<ShownRow> &rows, const QString &caption)
{
    for (const ShownRow &row : rows) {
        if (row.caption() == caption)
            return &row;
    }
    return nullptr;
}

inline QList<quint16> idsOf(const QList<ShownRow> &rows)
{
    QList<quint16> ids;
    for (const ShownRow &row : rows) {
        if (row.id)
            ids << row.id;
    }
    return ids;
}

// The buttons placed on a cell: a button, or a pair of them.
inline QList<QPushButton *> buttonsAt(QTreeView *view, const QModelIndex &cell)
{
    QWidget *w = view->indexWidget(cell);
    if (auto *button = qobject_cast<QPushButton *>(w))
        return {button};
    return w ? w->findChildren<QPushButton *>() : QList<QPushButton *>();
}

// The button `text` on the row captioned `row` of a view, or on the rows of its group.
inline QPushButton *buttonOf(QTreeView *view, const QString &row, const QString &text)
{
    const QList<ShownRow> rows = shownRows(view);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].caption() != row)
            continue;
        for (int j = i; j < rows.size() && (j == i || rows[j].depth > rows[i].depth); ++j) {
            for (int c = 0; c < rows[j].cells.size(); ++c) {
                for (QPushButton *b : buttonsAt(view, rows[j].index.sibling(rows[j].index.row(), c))) {
                    if (Accelerators::plainText(b->text()) == text) // the window marks a mnemonic in it
                        return b;
                }
            }
        }
    }
    return nullptr;
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

inline TDeviceProfile profileOf(int code)
{
    const TDeviceProfile *p = find_device_profile(quint8(code));
    return p ? *p : TDeviceProfile();
}

// A received value of a parameter, little-endian.
inline bool storeValue(quint16 id, quint32 value)
{
    const int row = state_param_row(id);
    if (row < 0)
        return false;
    QByteArray bytes(state_params[row].size, '\0');
    for (int i = 0; i < bytes.size() && i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return state_buffer().store(row, bytes);
}

inline bool storeFloat(quint16 id, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return storeValue(id, bits);
}
