#pragma once

#include <QObject>

// Gives every dialog of the application its mnemonics (Accelerators) when it is shown, also the
// dialogs that the layers below the window open (the scenario action editor) and Qt's own. One is
// installed on the application by the main window.
class DialogAccelerators : public QObject
{
    Q_OBJECT

public:
    explicit DialogAccelerators(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
