#pragma once

#include "pages/RadioTagsPolling.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

// The radio-tag state tab: the scanner's link state, whether an authorized tag is in view, and for
// each of the 160 tags whether it is in view and whether its battery is low. Unlike the tree views
// it rewrites label texts from the state buffer itself, and only while its tab is the current one.
//
// Until the scanner's values are received from the connected tracker, and again once the tracker
// goes away, it shows its initial texts.
class NRFBeaconsStateWidget : public QWidget, public RadioTagsPolling
{
    Q_OBJECT

public:
    static constexpr int kTags = 160;

    // `connected`: the tracker-connected flag (null: always connected).
    explicit NRFBeaconsStateWidget(QWidget *parent = nullptr, const uint8_t *connected = nullptr);

    bool canBeUpdated() const { return can_be_updated; }
    // The texts shown now (tests and diagnostics): the scanner, the authorized tags, and tag i (from
    // 1) in view and its battery.
    QString scannerText() const;
    QString authorizedText() const;
    QString visibilityText(int tag) const;
    QString batteryText(int tag) const;

public slots:
    // Rewrites the labels from the state buffer; nothing while the tab is not the current one.
    void dataChanged();
    void SetCanBeUpdated(bool can) override;
    // Back to the texts of a tab that has shown nothing yet.
    void showInitialTexts();

protected:
    void changeEvent(QEvent *event) override;

private:
    // Gives the labels whose text changes the size of their longest text, so that a new text
    // repaints the label and no layout.
    void fixValueSizes();

    const uint8_t *m_connected;
    bool can_be_updated = false;
    QLabel *m_scanner = nullptr;
    QLabel *m_authorized = nullptr;
    std::array<QLabel *, kTags> m_visibility{};
    std::array<QLabel *, kTags> m_battery{};

    // The texts, translated once.
    QString m_unknown;
    QString m_online;
    QString m_disabled;
    QString m_offline;
    QString m_yes;
    QString m_no;
    QString m_inView;
    QString m_outOfView;
    QString m_batteryOk;
    QString m_batteryLow;
};
