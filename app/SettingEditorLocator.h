#pragma once

#include "model/SettingFieldTable.h"

#include <QString>

class QTabWidget;
class QWidget;
class SettingField;

// Finds the editor of a setting field among the settings tabs and takes the user to it.
namespace SettingEditorLocator
{

// The settings tab of a page of the setting field table ("track"): the fixed tab of the window's
// widget tree, or the added tab (CAN, radio tags) that holds an editor of the page; null when the
// device type has none.
QWidget *pageTab(QTabWidget *tabs, const QString &page);
// The title of that tab as it reads (no edit mark, no mnemonic); `page` itself when there is none.
QString pageTitle(QTabWidget *tabs, const QString &page);
// The field a setting editor is bound to (the server's PIN box included); null for other widgets.
const SettingField *fieldOf(QWidget *editor);
// The editor bound to the bytes of `field` (a scenario's trigger and action fields: its scenario);
// pages that build their rows when first shown are built first. Null when no editor shows it.
QWidget *editorOf(QTabWidget *tabs, const TNamedField &field);
// Shows the tab that holds `editor`, expands and scrolls its rows to it and gives it the focus.
void reveal(QTabWidget *tabs, QWidget *editor);

} // namespace SettingEditorLocator
