#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The content of a page that is built when it is first needed: when its tab is first shown, or when
// something must reach its widgets before that (the search, the marks of edited settings). A page
// assembly that puts most pages off stays quick, and a language or device-type switch rebuilds only
// what is on screen. The object is a child of the page, so whoever holds the page (or a widget
// above it) finds what is still to be built.
class DeferredPage : public QObject
{
    Q_OBJECT

public:
    // Puts `build` off until build() is called on the returned object; `page` becomes its parent.
    static DeferredPage *attach(QWidget *page, std::function<void()> build);
    // The content still to be built of `page` (null when there is none or it is built).
    static DeferredPage *of(const QWidget *page);
    // Builds every page under `root` that is still to be built; returns how many.
    static int buildAll(QObject *root);

    // Runs the build once; later calls do nothing.
    void build();
    bool isBuilt() const { return !m_build; }

private:
    explicit DeferredPage(QWidget *page, std::function<void()> build);

    std::function<void()> m_build;
};
