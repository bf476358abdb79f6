#pragma once

class QTabWidget;

// The Tab key's order through the pages of a tab widget: right after the tab bar come the controls
// of the first page, then those of the next, each page's in the order they were made (which is the
// order of its rows). Controls made after the window's form (editors a page builder puts into a
// view) would otherwise come after every control of the form.
class TabOrder
{
public:
    // Puts the focusable controls of every page of `tabs` after the tab bar, page by page.
    static void followPages(QTabWidget *tabs);
};
