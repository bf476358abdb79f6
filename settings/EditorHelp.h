#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a setting editor tells a person who cannot see its row: its accessible name (its group and
// caption) and its help (the tool tip, which is also its accessible description), followed by why
// its value is marked when it is.
namespace EditorHelp
{

// The parts of a name joined by ": ", each without its trailing colon, empty parts left out:
// {"Сервер 2", "Адрес сервера:"} names "Сервер 2: Адрес сервера".
QString name(const QStringList &parts);

// The name of the number beside a check box that bears the same name ("…: значение").
QString valueName(const QString &name);

// The tool tip of `editor` and its accessible description: `help`, then `problem` on a line of its
// own when there is one. Either may be empty.
void setHelp(QWidget *editor, const QString &help, const QString &problem = QString());

} // namespace EditorHelp
