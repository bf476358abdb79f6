/*
 * Joins the dialog's own choices of editor, tool tip and placement with the caption, range and
 * condition in the matching row of the setting field table, and picks the CAN vehicle commands out
 * of the same table. Both lists are built on the first call and then stay unchanged, so callers
 * can keep the references and use a position as a stable index. The captions are still source
 * texts; action_dialog translates them when it builds its controls.
 */
#include "scenarios/ActionTables.h"

#include "model/SettingFieldTable.h"

#include <QCoreApplication>

namespace ActionTables
{

using ScenarioRecord::EField;

namespace
{

// What the dialog adds to a field of the table: its editor, tool tip and place.
struct TActionSource {
    EField field;
    EEditor editor;
    const char *tooltip;
    bool besidePrevious;
};

const TActionSource kSources[] = {
    {EField::Call, EEditor::CheckSpin, nullptr, false},
    {EField::OutputOn, EEditor::CheckSpin, nullptr, false},
    {EField::OutputOnTime, EEditor::CheckSpin, nullptr, true},
    {EField::OutputOff, EEditor::CheckSpin, nullptr, false},
    {EField::OutputOffTime, EEditor::CheckSpin, nullptr, true},
    {EField::ExtOutputOn, EEditor::CheckSpin, nullptr, false},
    {EField::ExtOutputOnTime, EEditor::CheckSpin, nullptr, true},
    {EField::ExtOutputOff, EEditor::CheckSpin, nullptr, false},
    {EField::ExtOutputOffTime, EEditor::CheckSpin, nullptr, true},
    {EField::SmsNumber, EEditor::Combo,
     QT_TRANSLATE_NOOP("action_dialog", "Отправка СМС на один из авторизованных телефонных номеров"), false},
    {EField::SmsText, EEditor::Text, nullptr, false},
    {EField::Photo, EEditor::CheckOnly, nullptr, false},
};

// A number of the range, or 0 where the field has none (entries, text).
quint8 rangeEnd(qint64 value)
{
    // Tested before the cast, which would wrap: 300 gives 0 here, where the cast alone would give
    // 44.
    return value >= 0 && value <= 255 ? quint8(value) : 0;
}

} // namespace

const std::vector<TActionRow> &actionRows()
{
    static const std::vector<TActionRow> rows = [] {
        std::vector<TActionRow> out;
        for (const TActionSource &s : kSources) {
            // keyOf() is null for Reserved and CanCommands, so neither can stand in kSources: the
            // row found here is dereferenced below.
            const TSettingFieldRow *field = setting_field_row(ScenarioRecord::keyOf(s.field));
            Q_ASSERT(field);
            out.push_back(TActionRow{s.field, s.editor, field->caption, s.tooltip, rangeEnd(field->min),
                                     rangeEnd(field->max), field->maxField, field->condition,
                                     s.besidePrevious});
        }
        return out;
    }();
    return rows;
}

const std::vector<TCanCommand> &canCommands()
{
    static const std::vector<TCanCommand> commands = [] {
        std::vector<TCanCommand> out;
        for (const TSettingFieldRow &row : setting_field_rows) {
            // Table order becomes box order.
            if (row.id == ScenarioRecord::kSetting && row.type == EFieldType::Bit)
                out.push_back(TCanCommand{row.caption, row.byte, row.bit});
        }
        return out;
    }();
    return commands;
}

} // namespace ActionTables
