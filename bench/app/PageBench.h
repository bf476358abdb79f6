#pragma once

#include "model/SettingsImage.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"

#include <QObject>
#include <QWidget>

// The owners of one page assembly, as the window hands them to the builders.
struct Assembly {
    QObject models;
    QWidget widgets;
    PageContext context;
    explicit Assembly(PageEvents *events)
    {
        context.models = &models;
        context.widgets = &widgets;
        context.events = events;
    }
};

// A settings image with no zero byte in sight: every editor has something to show.
inline void fillPattern()
{
    settings_image().modify([](SettingsImage::Bytes &bytes) {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = quint8(i * 7 + 3);
    });
}
