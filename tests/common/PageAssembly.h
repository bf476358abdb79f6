#pragma once

// The owners and events of one page assembly, as the window hands them to the page builders; for
// tests that build pages without a window.

#include "pages/PageContext.h"
#include "pages/PageEvents.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <memory>

// Page events that tell how many pages listen.
struct CountedEvents : PageEvents {
    int listeners(const char *signal) const { return receivers(signal); }
};

struct PageAssembly {
    QObject models;
    std::unique_ptr<QWidget> widgets = std::make_unique<QWidget>();
    CountedEvents events;
    uint8_t connected = 1;
    PageContext context;
    QStringList questions; // "title|text" of every question asked
    QList<bool> answers;   // answers to the questions, first first; none left: no

    explicit PageAssembly(uint8_t language = 0)
    {
        context.models = &models;
        context.widgets = widgets.get();
        context.events = &events;
        context.connected = &connected;
        context.language = language;
        context.confirm = [this](const QString &title, const QString &text) {
            questions << title + QLatin1Char('|') + text;
            return !answers.isEmpty() && answers.takeFirst();
        };
    }
};
