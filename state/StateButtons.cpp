/*
 * Makes push buttons that turn a click into a signal of PageEvents. The other builders go through
 * make(), which ties the button to the connection state and runs the optional question, the
 * request and the interrupt in that order. What differs between buttons is the Request function,
 * which emits the actual signal.
 */
#include "state/StateButtons.h"

#include "pages/PageContext.h"
#include "state/StateTexts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int kPairSpacing = 2;
} // namespace

QPushButton *StateButtons::make(const PageContext &context, const QString &text, Request request, bool ask,
                                QWidget *parent)
{
    auto *button = new QPushButton(text, parent ? parent : context.widgets);
    button->setAutoFillBackground(true);
    // connectionChanged reports only later changes, so the present state is set here; a null flag
    // counts as not connected.
    button->setEnabled(context.connected && *context.connected != 0);
    PageEvents *events = context.events;
    QObject::connect(events, &PageEvents::connectionChanged, button, &QWidget::setEnabled);
    const auto confirm = ask ? context.confirm : nullptr;
    QObject::connect(button, &QPushButton::clicked, button, [=] {
        // The lambda holds copies, not the context, which may be gone by the time of a click. If a
        // question is due but there is no confirm function, nothing is sent.
        if (ask && !(confirm && confirm(questionTitle(), questionText(text))))
            return;
        // The request goes out before the interrupt, so that it is already made when the reading
        // is broken off.
        request(events);
        emit events->interruptRequested();
    });
    return button;
}

QPushButton *StateButtons::command(const PageContext &context, const QString &text, int code, bool ask)
{
    return make(context, text, [code](PageEvents *e) { emit e->commandRequested(code); }, ask);
}

QPushButton *StateButtons::reset(const PageContext &context, PageEvents::ECounter counter)
{
    return make(context, stateText(QT_TRANSLATE_NOOP("MainWindow", "Сбросить")),
                [counter](PageEvents *e) { emit e->counterResetRequested(counter); });
}

QWidget *StateButtons::outputPair(const PageContext &context, int number, bool extension)
{
    auto *pair = new QWidget(context.widgets);
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kPairSpacing);
    for (bool on : {true, false}) {
        const QString text = on ? stateText(QT_TRANSLATE_NOOP("MainWindow", "Вкл."))
                                : stateText(QT_TRANSLATE_NOOP("MainWindow", "Выкл."));
        const Request request = extension ? Request([=](PageEvents *e) { emit e->extensionOutputRequested(number, on); })
                                          : Request([=](PageEvents *e) { emit e->outputRequested(number, on); });
        // The pair is the parent of both buttons, so they are deleted with it.
        layout->addWidget(make(context, text, request, false, pair));
    }
    return pair;
}

QString StateButtons::questionTitle()
{
    return stateText(QT_TRANSLATE_NOOP("MainWindow", "Подтверждение"));
}

QString StateButtons::questionText(const QString &buttonText)
{
    return stateText(QT_TRANSLATE_NOOP("MainWindow", "Выполнить команду \"%1\"?")).arg(buttonText);
}
