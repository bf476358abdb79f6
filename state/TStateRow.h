#pragma once

#include "model/TDeviceProfile.h"
#include "pages/PageEvents.h"
#include "state/EStateItemKind.h"

#include <cstdint>

// A field of the device profile: a count of numbered instances or a 0/1 flag.
using TProfileField = quint8 TDeviceProfile::*;

// How a row's caption carries its instance number n.
enum class ECaptionNumber : uint8_t {
    None,      // the caption as it is
    Stem,      // the stem, then n: "Сервер " + "1"
    StemColon, // the stem, n, then ":  ": "Аналоговый вход " + "1" + ":  "
    Argument,  // %1 replaced by n: "Трафик сервер %1:"
};

enum class EStateRowForm : uint8_t {
    Value, // caption, value and unit cells, and a fourth cell when the row has buttons
    Group, // a heading; the rows marked `child` right below it are its children
    Reset, // a command row: three empty cells, "Сбросить" in the first
};

// The buttons of a row: a value row carries them in a fourth cell, a Reset row in its first.
enum class EStateRowButtons : uint8_t {
    None,
    Reset,            // "Сбросить": the counter `counter` (of instance n: counter + n - 1)
    Outputs,          // "Вкл." / "Выкл." of digital output n
    ExtensionOutputs, // "Вкл." / "Выкл." of the extension unit's digital output n
};

// One line of a state view's row table; the views are loops over such tables (StateRowFiller).
//
// A row with `count` stands for instances n = 1..count of the profile; a child of a numbered group
// takes the group's n. The value is the state parameter `id` + n (n = 0 for a row of one
// instance); its slot and value type come from the state table, and an instance whose parameter
// has no row in the table gets no view row. Texts are UTF-8 source texts, translated in the
// context "MainWindow" unless marked as they are.
struct TStateRow {
    EStateRowForm form = EStateRowForm::Value;
    bool child = false;
    const char *caption = nullptr;
    bool captionTranslated = true;
    ECaptionNumber numbering = ECaptionNumber::None;
    uint16_t id = 0;
    TProfileField count = nullptr;     // numbered rows: how many instances
    TProfileField condition = nullptr; // the row (a group: with its children) only when this is set
    EStateItemKind kind = KindNumber;
    uint16_t length = 0; // bytes a text value takes from its slot
    uint8_t maxDecimals = 0; // a float value in at most this many decimals (0: the view's own rendering)
    const char *textOn = nullptr;
    const char *textOff = nullptr;
    const char *unit = nullptr;
    bool unitTranslated = true;
    EStateRowButtons buttons = EStateRowButtons::None;
    PageEvents::ECounter counter = PageEvents::CounterOdometer;

    // Modifiers, each returning the changed row, so a table line reads as one expression.
    constexpr TStateRow numbered(TProfileField instances, ECaptionNumber how = ECaptionNumber::StemColon) const
    {
        return with(&TStateRow::count, instances).with(&TStateRow::numbering, how);
    }
    constexpr TStateRow when(TProfileField field) const { return with(&TStateRow::condition, field); }
    constexpr TStateRow inGroup() const { return with(&TStateRow::child, true); }
    constexpr TStateRow asIs() const { return with(&TStateRow::captionTranslated, false); }
    constexpr TStateRow onOff(const char *on, const char *off) const
    {
        return with(&TStateRow::kind, KindOnOff).with(&TStateRow::textOn, on).with(&TStateRow::textOff, off);
    }
    constexpr TStateRow text(uint16_t bytes) const
    {
        return with(&TStateRow::kind, KindText).with(&TStateRow::length, bytes);
    }
    // A float shown with as many decimals as it holds, up to `decimals` (StateValueFormat::decimals).
    constexpr TStateRow upToDecimals(uint8_t decimals) const { return with(&TStateRow::maxDecimals, decimals); }
    constexpr TStateRow in(const char *unitText, bool translated = true) const
    {
        return with(&TStateRow::unit, unitText).with(&TStateRow::unitTranslated, translated);
    }
    constexpr TStateRow withButtons(EStateRowButtons which,
                                    PageEvents::ECounter resetCounter = PageEvents::CounterOdometer) const
    {
        return with(&TStateRow::buttons, which).with(&TStateRow::counter, resetCounter);
    }

    // The row with one field changed.
    template <typename T, typename V>
    constexpr TStateRow with(T TStateRow::*field, V value) const
    {
        TStateRow r = *this;
        r.*field = value;
        return r;
    }
};

// A value row showing parameter `id` (the base of a numbered row).
constexpr TStateRow stateValueRow(const char *caption, uint16_t id, EStateItemKind kind = KindNumber)
{
    TStateRow r;
    r.caption = caption;
    r.id = id;
    r.kind = kind;
    return r;
}

constexpr TStateRow stateGroupRow(const char *caption)
{
    TStateRow r;
    r.form = EStateRowForm::Group;
    r.caption = caption;
    return r;
}

// A command row under a group, with the reset button of `counter` (+ the group's n - 1).
constexpr TStateRow stateResetRow(PageEvents::ECounter counter)
{
    TStateRow r;
    r.form = EStateRowForm::Reset;
    r.child = true;
    r.buttons = EStateRowButtons::Reset;
    r.counter = counter;
    return r;
}

// A table of rows.
struct TStateRowTable {
    const TStateRow *rows;
    int count;
};
