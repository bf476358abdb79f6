#pragma once

#include "model/TDeviceProfile.h"

#include <QWidget>

class QGridLayout;

// The transmission page: for every state parameter the device type has, whether the tracker sends
// it with each track point, with a period, and when it changes (the fields "transmission.{param}.*"
// of the setting field table). Rows are grouped under bold captions.
//
// The rows are built when the page is first shown (or by buildRows()): a device type with
// extension unit and CAN has a thousand editors, which no one may ever look at.
class TranslationSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    TranslationSettingsWidget(bool english, const TDeviceProfile &profile, QWidget *parent = nullptr);

    // Builds the rows now, if they are not built yet.
    void buildRows();
    bool rowsBuilt() const { return m_built; }

signals:
    // The editors re-read their fields.
    void update_set_views();

public slots:
    void GetData();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_english;
    TDeviceProfile m_profile;
    QGridLayout *m_grid = nullptr;
    bool m_built = false;
};
