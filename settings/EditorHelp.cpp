/*
 * Builds the texts that describe an editor: a name joined from cleaned caption parts, and a help
 * text that setHelp gives to the tool tip and the accessible description alike.
 */
#include "settings/EditorHelp.h"

#include <QCoreApplication>
#include <QWidget>

QString EditorHelp::name(const QStringList &parts)
{
    QStringList kept;
    for (QString part : parts) {
        part = part.trimmed();
        while (part.endsWith(QLatin1Char(':')))
            part.chop(1);
        // Chopping the colons can bare a space ("Порт :" leaves "Порт "), so the part is trimmed
        // again before the test for empty.
        part = part.trimmed();
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(QLatin1String(": "));
}

QString EditorHelp::valueName(const QString &name)
{
    return QCoreApplication::translate("EditorHelp", "%1: значение").arg(name);
}

void EditorHelp::setHelp(QWidget *editor, const QString &help, const QString &problem)
{
    const QString text =
        help.isEmpty() || problem.isEmpty() ? help + problem : help + QLatin1Char('\n') + problem;
    editor->setToolTip(text);
    editor->setAccessibleDescription(text);
}
