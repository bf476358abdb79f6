#pragma once

#include "FakePrompts.h"

#include "app/MainWindow.h"
#include "app/connection_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStatusBar>

#include <memory>

// A main window for a test, with its dialogs (and those of its connection window) replaced by a
// recording stand-in.
struct TestWindow {
    std::unique_ptr<MainWindow> window;
    std::shared_ptr<FakePrompts::Record> prompts;

    static TestWindow make()
    {
        TestWindow w;
        w.prompts = std::make_shared<FakePrompts::Record>();
        w.window = std::make_unique<MainWindow>();
        w.window->setPrompts(std::make_unique<FakePrompts>(w.prompts));
        w.window->connectionWindow()->setPrompts(std::make_unique<FakePrompts>(w.prompts));
        return w;
    }

    MainWindow *operator->() const { return window.get(); }
    MainWindow *get() const { return window.get(); }
};

// Widgets of the window by object name, and the two things most tests look at.
template <typename T>
T *child(QObject *root, const char *name)
{
    return root->findChild<T *>(QString::fromLatin1(name));
}

inline QString statusText(MainWindow *w)
{
    return child<QStatusBar>(w, "statusBar")->currentMessage();
}

// Chooses a language and lets the window's texts follow (the change reaches the window as a posted
// event, as it does in the running program).
inline void setLanguage(MainWindow *w, int language)
{
    child<QComboBox>(w, "LanguageCombo")->setCurrentIndex(language);
    QCoreApplication::sendPostedEvents(w, QEvent::LanguageChange);
}
