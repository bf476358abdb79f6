#pragma once

#include "state/EStateItemKind.h"
#include "state/TStateItemDesc.h"

#include <QByteArray>
#include <QStandardItem>
#include <QString>
#include <cstdint>

// A cell of a state view. A value item keeps no copy of its value: it asks the state buffer for its
// row's value each time the view asks, so a repaint shows the buffer's current contents. It shows
// its placeholder while no tracker is connected and while its value has not been received from the
// connected one. A fixed-text item (row caption, unit, heading) shows its caption.
class State_item : public QStandardItem
{
public:
    // The flags of every cell of a state view: selectable, so rows can be copied; never editable.
    static constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

    // A fixed-text item; the caption is already translated.
    explicit State_item(const QString &caption);
    // A value item.
    explicit State_item(const TStateItemDesc &desc);

    QVariant data(int role = Qt::UserRole + 1) const override;

    bool isFixedText() const { return value == TStateItemDesc::kNoRow; }
    // The state-table row of a value item (TStateItemDesc::kNoRow for a fixed-text item).
    int valueRow() const { return value; }

private:
    // The value's bytes as the state buffer holds them now (a text item: its first `length`), and
    // whether they were received from the connected tracker.
    QByteArray readValue(bool *received) const;

    EStateItemKind kind = KindNumber;
    int value = TStateItemDesc::kNoRow; // state-table row
    const uint8_t *valid = nullptr;
    QString text_on;
    QString text_off;
    QString text_invalid;
    uint16_t length = 0;
    uint8_t type = 1;
    uint8_t maxDecimals = 0;
    QString caption;
};
