#pragma once

// The tool tip a flat settings page gives the editor of a field of the setting field table
// (model/SettingFieldTable.h), named by its key: what the field is (setting, bytes, type, range,
// caption, condition) is the table's, the tool tip the page's (MainWindow context; null: none).
struct TCheckRow {
    const char *key;
    const char *tooltip;
};
