#pragma once

#include <QObject>
#include <QString>

class QAction;
class QTreeView;

// Lets a person select rows of a state view and copy them as text: extended row selection, the
// platform's copy keys (Ctrl+C) and the context menu entry "Копировать". The text is what the view
// shows: the cells of a row separated by tabs (empty cells at its end left out), the selected rows
// in the order shown, one per line; a group row is copied as it is shown, its caption alone.
class StateViewCopy : public QObject
{
    Q_OBJECT

public:
    // Once per view: a later call only brings the menu entry's text to the current language.
    static void install(QTreeView *view);
    // The selected rows that are shown (not inside a collapsed group), as they would be copied.
    static QString selectedText(const QTreeView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StateViewCopy(QTreeView *view);
    void copy() const;
    void retranslate();

    QTreeView *m_view;
    QAction *m_copy;
};
