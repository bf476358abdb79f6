/*
 * Connects a search field, a result list and the settings tabs: typing fills the list, and
 * choosing a result leads to its editor. Each result item carries only its position in the index,
 * which open turns back into a field for SettingEditorLocator. Those positions belong to the index
 * they were found in, so pagesRebuilt must be called when the profile or language changes. The
 * index itself is built on demand, at the first use after such a change.
 */
#include "app/SettingsSearchPanel.h"

#include "app/SettingEditorLocator.h"

#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

SettingsSearchPanel::SettingsSearchPanel(QLineEdit *field, QTreeWidget *results, QTabWidget *tabs,
                                         QObject *parent)
    : QObject(parent), m_field(field), m_results(results), m_tabs(tabs)
{
    m_results->hide();
    connect(m_field, &QLineEdit::textChanged, this, &SettingsSearchPanel::search);
    connect(m_results, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { open(item); });
    connect(m_results, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { open(item); });
    // Enter in the field takes the user to the first result.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_results->topLevelItemCount() > 0)
            open(m_results->topLevelItem(0));
    });
}

void SettingsSearchPanel::pagesRebuilt(const TDeviceProfile &profile, bool english)
{
    m_profile = profile;
    m_english = english;
    m_stale = true;
    // Searching again replaces items whose positions refer to the old index; with an empty field
    // the list has none to replace.
    if (!m_field->text().isEmpty())
        search(m_field->text());
}

const SettingsSearch &SettingsSearchPanel::index()
{
    if (m_stale) {
        m_index = SettingsSearch(m_profile);
        m_stale = false;
    }
    return m_index;
}

QString SettingsSearchPanel::pageTitle(const QString &page) const
{
    return SettingEditorLocator::pageTitle(m_tabs, page);
}

void SettingsSearchPanel::search(const QString &text)
{
    // Painting is held back while the list is refilled, so both ways out of this method have to
    // turn it on again.
    m_results->setUpdatesEnabled(false);
    m_results->clear();
    if (text.trimmed().isEmpty()) {
        m_results->hide();
        m_results->setUpdatesEnabled(true);
        return;
    }
    const SettingsSearch &found = index();
    const QVector<int> matches = found.find(text);
    // The hash compares addresses, not texts. Equal keys at two addresses would only cost a second
    // title lookup, not give a wrong title.
    QHash<const char *, QString> titles; // the page keys of the table are shared literals
    QList<QTreeWidgetItem *> items;
    items.reserve(matches.size());
    for (int i : matches) {
        const TSearchEntry &e = found.entry(i);
        auto title = titles.find(e.field.row->page);
        if (title == titles.end())
            title = titles.insert(e.field.row->page, pageTitle(QString::fromLatin1(e.field.row->page)));
        auto *item = new QTreeWidgetItem(QStringList{*title, m_english ? e.groupEn : e.groupRu,
                                                     m_english ? e.captionEn : e.captionRu, e.field.key});
        // open reads this position back, so it has to be set on every item put into the list.
        item->setData(ColumnPage, EntryRole, i);
        item->setToolTip(ColumnCaption, e.field.key);
        items.append(item);
    }
    // The items are added in one batch, and the tree owns them from here on; the next clear
    // deletes them.
    m_results->addTopLevelItems(items);
    m_results->show();
    m_results->setUpdatesEnabled(true);
}

bool SettingsSearchPanel::open(QTreeWidgetItem *item)
{
    if (!item)
        return false;
    const int i = item->data(ColumnPage, EntryRole).toInt();
    if (i < 0 || i >= index().size())
        return false;
    QWidget *editor = SettingEditorLocator::editorOf(m_tabs, index().entry(i).field);
    // Stored even when null, so a result without an editor does not leave the previous one
    // remembered.
    m_revealed = editor;
    if (!editor) {
        // No editor of its own: at least its page.
        if (QWidget *tab =
                SettingEditorLocator::pageTab(m_tabs, QString::fromLatin1(index().entry(i).field.row->page)))
            m_tabs->setCurrentWidget(tab);
        // False means that no editor was revealed, even if the tab was switched.
        return false;
    }
    // Emitted before the tab or focus changes, so directly connected slots still see the old
    // state.
    emit aboutToReveal(editor);
    SettingEditorLocator::reveal(m_tabs, editor);
    return true;
}
