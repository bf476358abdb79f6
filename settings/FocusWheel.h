#pragma once

#include <QWheelEvent>
#include <QWidget>

// A spin box or combo box that takes the wheel only while it has the focus: scrolling a page over
// it scrolls the page and never changes a setting. It takes the focus by tab or click, not by the
// wheel.
template <typename Box> class FocusWheel : public Box
{
public:
    explicit FocusWheel(QWidget *parent = nullptr) : Box(parent) { this->setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (!this->hasFocus()) {
            event->ignore();
            return;
        }
        Box::wheelEvent(event);
    }
};
