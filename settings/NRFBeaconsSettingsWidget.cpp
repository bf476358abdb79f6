/*
 * Builds one column of editors from the setting field table: a combo box for the reader, then a
 * line edit per tag slot. GetData() reads nothing itself; its signal reaches the Get_data slot of
 * each editor connected in the constructor.
 */
#include "settings/NRFBeaconsSettingsWidget.h"

#include "settings/PageKit.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QVBoxLayout>

namespace
{

// A radio tag's identifier: 8 hex digits, shown upper-case; 0 is an empty slot.
const char kTagMask[] = ">HHHHHHHH";

} // namespace

NRFBeaconsSettingsWidget::NRFBeaconsSettingsWidget(const TDeviceProfile &profile, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout;
    const TComboDesc reader = PageKit::combo(PageKit::field("radio_tags.reader_interface", profile));
    auto *combo = new combo_widget(reader, profile, this);
    connect(this, &NRFBeaconsSettingsWidget::update_set_views, combo, &combo_widget::Get_data);
    layout->addWidget(combo);

    // Slots count from 1 because only a number above 0 replaces "%1" in the caption; with
    // radio_tags at 0 the loop adds no editor.
    for (int t = 1; t <= profile.radio_tags; ++t) {
        TLineEditDesc tag = PageKit::lineEdit(PageKit::field("radio_tags.tag{n}", profile, t));
        tag.input_mask = QLatin1String(kTagMask);
        auto *editor = new line_edit_widget(tag, profile, this);
        connect(this, &NRFBeaconsSettingsWidget::update_set_views, editor, &line_edit_widget::Get_data);
        layout->addWidget(editor);
    }
    setLayout(layout);
}

void NRFBeaconsSettingsWidget::GetData()
{
    emit update_set_views();
}
