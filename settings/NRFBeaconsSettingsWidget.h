#pragma once

#include "model/TDeviceProfile.h"

#include <QWidget>

// The radio-tag settings: the interface of the radio-tag reader and the identifiers of the radio
// tags the tracker knows (one editor per slot of the profile). GetData() makes every editor re-read
// its field.
class NRFBeaconsSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    NRFBeaconsSettingsWidget(const TDeviceProfile &profile, QWidget *parent = nullptr);

signals:
    void update_set_views();

public slots:
    void GetData();
};
