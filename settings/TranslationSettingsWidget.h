#pragma once

#include "model/TDeviceProfile.h"

#include <QList>
#include <QWidget>

#include <memory>

class QGridLayout;
class QVBoxLayout;

// The transmission page: for every state parameter the device type has, whether the tracker sends
// it with each track point, with a period, and when it changes (the fields "transmission.{param}.*"
// of the setting field table). Rows are grouped under bold captions.
//
// The rows are built when the page is first shown (or by buildRows()): a device type with
// extension unit and CAN has a thousand editors, which no one may ever look at. The first show
// builds the rows a screen shows and the rest follow a few at a time from the event loop, so the
// window never waits for all of them at once.
class TranslationSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    TranslationSettingsWidget(bool english, const TDeviceProfile &profile, QWidget *parent = nullptr);
    ~TranslationSettingsWidget() override;

    // Rows built by the first show; rows built by each later turn of the event loop.
    static constexpr int kFirstRows = 24;
    static constexpr int kRowsPerTurn = 16;

    // Builds every row not built yet, now.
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
    // Builds up to `rows` more parameter rows (with the captions before them); the last one sets m_built.
    void buildMoreRows(int rows);
    // Builds the next rows from the event loop until all are built.
    void continueLater();
    // A new block of rows under the ones built.
    QGridLayout *newBlock();
    // Every block's columns as wide as the widest cell of that column in any block.
    void alignBlocks();

    bool m_english;
    TDeviceProfile m_profile;
    QVBoxLayout *m_blocks = nullptr;
    QList<QGridLayout *> m_grids;
    int m_widths[4] = {};
    bool m_built = false;
    bool m_started = false;
    // The editor descriptions of the columns, the next state parameter to look at and the next
    // row of the grid.
    struct TColumns;
    std::unique_ptr<TColumns> m_columns;
    int m_next_param = 1;
};
