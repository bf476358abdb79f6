/*
 * Fixed tables and id tests, independent of the device profile, that tell which caption precedes a
 * state parameter, whether it gets a row and which change control that row holds.
 */
#include "model/TransmissionRules.h"

#include "model/StateTable.h"

#include <QCoreApplication>
#include <iterator>

namespace TransmissionRules
{

namespace
{
constexpr quint16 kFirstNavigationId = 101;
constexpr quint16 kLastNavigationId = 105;
} // namespace

// The macro only marks the texts for extraction, so captionBefore() returns the Russian source,
// and translating it in this context is left to the caller.
const TCaption captions[] = {
    {2, QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Системные датчики</b>")},
    {101, QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Навигационные датчики</b>")},
    {1001, QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Входы/выходы</b>")},
    {2001, QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Датчики сотовой сети</b>")},
    {2101, QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Датчики CAN-шины</b>")},
    {1650, QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Датчики Радиометок</b>")},
    {1670, QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Датчики весов Тензо-М</b>")},
};
const int captionCount = int(std::size(captions));

// Text parameters (value type 5) have a bare check box as well.
const TChangeRule changeRules[] = {
    {9, 10, EChange::None},
    {13, 16, EChange::None},
    {1650, 1661, EChange::CheckOnly},
    {2994, 2997, EChange::CheckOnly},
};
const int changeRuleCount = int(std::size(changeRules));

const char *captionBefore(quint16 id)
{
    for (const TCaption &c : captions) {
        if (c.beforeId == id)
            return c.caption;
    }
    return nullptr;
}

bool hasRow(quint16 id)
{
    return id < kFirstNavigationId || id > kLastNavigationId;
}

EChange changeOf(quint16 id, quint8 type)
{
    // The ranges outrank the value type: id 9 gets None even if its type is ValueText, and id 1650
    // gets CheckOnly even for a number. The first match wins, so a narrower range must precede one
    // that overlaps it.
    for (const TChangeRule &rule : changeRules) {
        if (id >= rule.first && id <= rule.last)
            return rule.change;
    }
    return type == ValueText ? EChange::CheckOnly : EChange::CheckSpin;
}

} // namespace TransmissionRules
