#pragma once

#include <QCoreApplication>
#include <QEvent>

// Delivers what a page assembly left for the event loop (layouts, repaints, deferred deletes), as the
// running program does right after it. Without it the queue of posted events grows from one
// assembly to the next and every later post gets slower, which the figures would count.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
