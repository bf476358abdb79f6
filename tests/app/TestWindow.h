#pragma once

#include "FakePrompts.h"

#include "app/MainWindow.h"

#include <memory>

// A main window for a test, with its dialogs replaced by a recording stand-in.
struct TestWindow {
    std::unique_ptr<MainWindow> window;
    std::shared_ptr<FakePrompts::Record> prompts;

    static TestWindow make()
    {
        TestWindow w;
        w.prompts = std::make_shared<FakePrompts::Record>();
        w.window = std::make_unique<MainWindow>();
        w.window->setPrompts(std::make_unique<FakePrompts>(w.prompts));
        return w;
    }

    MainWindow *operator->() const { return window.get(); }
    MainWindow *get() const { return window.get(); }
};
