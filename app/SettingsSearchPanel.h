#pragma once

#include "app/SettingsSearch.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The search above the settings pages: what is typed in the field lists, under it, every field of
// every page whose caption (in either language), group or key holds the text, with its page and
// group; a click (or Enter) on a row takes the user to the field's editor. The list is hidden while
// the field is empty.
class SettingsSearchPanel : public QObject
{
    Q_OBJECT

public:
    // Result columns.
    enum EColumn { ColumnPage, ColumnGroup, ColumnCaption, ColumnKey, ColumnCount };
    // Item data role of a result row: the position of its field in the index.
    static constexpr int EntryRole = Qt::UserRole + 1;

    SettingsSearchPanel(QLineEdit *field, QTreeWidget *results, QTabWidget *tabs, QObject *parent = nullptr);

    // The pages were assembled again (another device type or language): the index and the list
    // follow. The index is made at the first search after this.
    void pagesRebuilt(const TDeviceProfile &profile, bool english);

    // Lists the fields that match `text` (what the field's textChanged does).
    void search(const QString &text);
    // Takes the user to the field of a result row; false when no editor shows it.
    bool open(QTreeWidgetItem *item);
    // The editor the last open() took the user to (null when none). It has the focus unless it is
    // disabled (a field that its check box switches off).
    QWidget *revealed() const { return m_revealed; }

signals:
    // The user is about to be taken to `editor`: the window may lift a filter of the pages that
    // hides it ("changed only").
    void aboutToReveal(QWidget *editor);

private:
    const SettingsSearch &index();
    QString pageTitle(const QString &page) const;

    QLineEdit *m_field;
    QTreeWidget *m_results;
    QTabWidget *m_tabs;
    TDeviceProfile m_profile{};
    bool m_english = false;
    bool m_stale = true;
    SettingsSearch m_index;
    QPointer<QWidget> m_revealed;
};
