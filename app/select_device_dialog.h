#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Ui {
class select_device_dialog;
}

// Lets the user pick one tracker of a relay server's device list. Each shown entry keeps its
// position in the list, so of two entries with the same text the one chosen is the one taken.
// The widgets come from select_device_dialog.ui; the dialog opens with the focus in the filter.
// Enter in the filter takes the entry selected, or else the first one shown; Down moves into the
// list. Enter in the list (or a double click) takes the current entry; Escape cancels.
class select_device_dialog : public QDialog
{
    Q_OBJECT

public:
    explicit select_device_dialog(const QStringList &devices, QWidget *parent = nullptr);
    ~select_device_dialog() override;

    // The chosen entry's text and its position in the list given (-1: nothing chosen).
    QString chosenText() const { return m_chosen_text; }
    int chosenIndex() const { return m_chosen_index; }

    QLineEdit *filterEdit() const;
    QListWidget *listWidget() const;
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;

public slots:
    // Shows the entries whose text contains `filterdata`, ignoring case, in list order.
    void filter_devs(QString filterdata);
    // Takes the entry as the chosen one.
    void select_device(QListWidgetItem *item);
    // Accepts when an entry is chosen; otherwise does nothing.
    void accepted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::select_device_dialog> ui;
    QStringList m_devices;
    QString m_chosen_text;
    int m_chosen_index = -1;
};
