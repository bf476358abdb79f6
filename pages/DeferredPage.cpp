/*
 * Holds a page's build function in a child object of the page until build() consumes it; an empty
 * function is the mark of a built page, which of() and buildAll() test.
 */
#include "pages/DeferredPage.h"

#include <QWidget>

DeferredPage::DeferredPage(QWidget *page, std::function<void()> build)
    : QObject(page), m_build(std::move(build))
{
    setObjectName(QStringLiteral("deferredPage"));
}

DeferredPage *DeferredPage::attach(QWidget *page, std::function<void()> build)
{
    return new DeferredPage(page, std::move(build));
}

DeferredPage *DeferredPage::of(const QWidget *page)
{
    if (!page)
        return nullptr;
    for (DeferredPage *d : page->findChildren<DeferredPage *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!d->isBuilt())
            return d;
    }
    return nullptr;
}

int DeferredPage::buildAll(QObject *root)
{
    int built = 0;
    // The list is complete before the first build, so pages attached during these builds are not
    // built here.
    for (DeferredPage *d : root->findChildren<DeferredPage *>()) {
        if (!d->isBuilt()) {
            d->build();
            ++built;
        }
    }
    return built;
}

void DeferredPage::build()
{
    if (!m_build)
        return;
    // Taken first: a build that reaches for the pages again (a question it asks) finds this one done.
    const std::function<void()> build = std::move(m_build);
    // A moved-from std::function has an unspecified value, and isBuilt() reads it, so it is
    // emptied explicitly.
    m_build = nullptr;
    build();
}
