#include "pages/PageContext.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QStandardItemModel>
#include <QTreeView>

QStandardItemModel *PageContext::newViewModel(QTreeView *view) const
{
    auto *model = new QStandardItemModel(models);
    setViewModel(view, model);
    return model;
}

QScrollArea *PageContext::newScrollPage(const char *areaName, QWidget *content) const
{
    auto *area = new QScrollArea(widgets);
    area->setObjectName(QLatin1String(areaName));
    area->setBackgroundRole(QPalette::Light);
    area->setFrameStyle(0);
    area->setWidget(content);
    return area;
}

QStyle *PageContext::fusionStyle()
{
    // Made on first use, freed with the application.
    static QStyle *style = [] {
        QStyle *s = QStyleFactory::create(QStringLiteral("fusion"));
        s->setParent(qApp);
        return s;
    }();
    return style;
}

void PageContext::setViewModel(QTreeView *view, QAbstractItemModel *model)
{
    view->setModel(model);
    // A view makes a new selection model for every model it is given (its header one more) and
    // keeps the old ones as children: release all but those in use.
    const QItemSelectionModel *inUse[] = {view->selectionModel(), view->header()->selectionModel()};
    for (QItemSelectionModel *selection : view->findChildren<QItemSelectionModel *>()) {
        if (selection != inUse[0] && selection != inUse[1])
            selection->deleteLater();
    }
}
