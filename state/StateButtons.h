#pragma once

#include "pages/PageEvents.h"

#include <QString>
#include <functional>

struct PageContext;
class QPushButton;
class QWidget;

// The buttons of the state views. Each is made under the page-widget owner (or the given parent)
// with its background filled, is enabled only while a tracker is connected (so nothing is asked
// of a tracker that is not there), and on a click makes its request through the page events, then
// asks for the interrupt of the state read in progress so that the request is served at once. A
// button that asks first sends nothing, and interrupts nothing, when the user says no.
class StateButtons
{
public:
    using Request = std::function<void(PageEvents *)>;

    static QPushButton *make(const PageContext &context, const QString &text, Request request, bool ask = false,
                             QWidget *parent = nullptr);
    // A device command by its code; `ask`: only after "Выполнить команду "…"?" is answered yes.
    static QPushButton *command(const PageContext &context, const QString &text, int code, bool ask);
    // "Сбросить" of a counter.
    static QPushButton *reset(const PageContext &context, PageEvents::ECounter counter);
    // "Вкл." and "Выкл." of digital output `number` (of the extension unit's), side by side.
    static QWidget *outputPair(const PageContext &context, int number, bool extension);

    // The question asked before a command: its title and its text for a button's text.
    static QString questionTitle();
    static QString questionText(const QString &buttonText);
};
