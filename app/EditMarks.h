#pragma once

#include "model/SettingsImage.h"

#include <QString>

class QTabWidget;
class QWidget;

// Marks the setting-bound editors (and the scenarios) whose bytes differ from a reference image (the settings as last
// downloaded, written or loaded): the dynamic property "edited" and a bold italic font, which a
// colour-blind user sees as well; and a settings tab that holds such an editor with " ✎" after
// its title. Editors change nothing by being marked.
namespace EditMarks
{

// Marks the editors under `root` against `reference`; returns how many are marked.
int apply(QWidget *root, const SettingsImage::Bytes &reference);
bool isSet(const QWidget *editor);
// A widget that is, or holds, a marked editor.
bool holdsMarked(const QWidget *widget);
// The tabs whose pages hold marked editors get the mark after their titles; the others lose it.
void markTabs(QTabWidget *tabs);
// A tab title without the mark.
QString unmarked(const QString &title);
// Hides (or shows again) the editors under `root` that are not marked, and the rows of the
// settings views that hold none.
void showChangedOnly(QWidget *root, bool on);

} // namespace EditMarks
