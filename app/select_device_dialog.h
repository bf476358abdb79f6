#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Lets the user pick one tracker of a relay server's device list. Each shown entry keeps its
// position in the list, so of two entries with the same text the one chosen is the one taken.
class select_device_dialog : public QDialog
{
    Q_OBJECT

public:
    explicit select_device_dialog(const QStringList &devices, QWidget *parent = nullptr);

    // The chosen entry's text and its position in the list given (-1: nothing chosen).
    QString chosenText() const { return m_chosen_text; }
    int chosenIndex() const { return m_chosen_index; }

    QLineEdit *filterEdit() const { return m_filter; }
    QListWidget *listWidget() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    // Shows the entries whose text contains `filterdata`, ignoring case, in list order.
    void filter_devs(QString filterdata);
    // Takes the entry as the chosen one.
    void select_device(QListWidgetItem *item);
    // Accepts when an entry is chosen; otherwise does nothing.
    void accepted();

private:
    QStringList m_devices;
    QString m_chosen_text;
    int m_chosen_index = -1;
    QLineEdit *m_filter = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
