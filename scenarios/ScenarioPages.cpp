/*
 * Fills the tree view with one row per scenario that resolves for the profile: its number in
 * column 0, its framed scenario_widget in column 1. The model items stay empty and the widgets are
 * laid over them, so a row has to be appended before its widgets can be set.
 * PageEvents::settingsReloaded makes each scenario_widget read its record again.
 */
#include "scenarios/ScenarioPages.h"

#include "model/SettingMap.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "scenarios/ScenarioEventList.h"
#include "scenarios/ScenarioRecord.h"
#include "scenarios/scenario_widget.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

constexpr int kNumberColumnWidth = 50;
constexpr int kFrameStyle = QFrame::Box | QFrame::Sunken;
static_assert(kFrameStyle == 49, "a sunken box");

} // namespace

void build_scenarios_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    QStandardItemModel *model = context.newViewModel(view);
    // One event list for every event combo box of the page.
    auto *events = new ScenarioEventList(profile, context.language, context.models);
    for (int i = 0; i < profile.scenarios; ++i) {
        // A skipped scenario leaves no row, yet the label keeps the scenario's own number, i + 1.
        if (!resolve_setting(ScenarioRecord::kSetting, quint16(i), profile).exists())
            continue;
        auto *number = new QLabel(QStringLiteral("<b>%1</b>").arg(i + 1), context.widgets);
        auto *scenario = new scenario_widget(i, profile, events, context.widgets);
        QObject::connect(context.events, &PageEvents::settingsReloaded, scenario, &scenario_widget::Get_data);
        model->appendRow({new QStandardItem, new QStandardItem});
        // The frame holds the scenario's controls; the scenario widget goes with it.
        auto *frame = new QFrame(context.widgets);
        frame->setFrameStyle(kFrameStyle);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scenario);
        // Taken from the model rather than from i, which runs ahead once a scenario is skipped.
        const int row = model->rowCount() - 1;
        view->setIndexWidget(model->index(row, 0), number);
        view->setIndexWidget(model->index(row, 1), frame);
    }
    view->setStyle(PageContext::fusionStyle());
    view->header()->resizeSections(QHeaderView::ResizeToContents);
    // Must follow resizeSections, which would overwrite this width.
    view->header()->resizeSection(0, kNumberColumnWidth);
}
