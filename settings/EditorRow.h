#pragma once

#include <QHBoxLayout>
#include <QWidget>

// The row a setting-bound editor lays its widgets out in: a horizontal box with the editors' side
// margins (5, 0, 5, 0), on the box and on the editor itself.
constexpr int editorSideMargin = 5;
// Where an editor's first widget begins: its own margin and its row's.
constexpr int editorIndent = 2 * editorSideMargin;

inline QHBoxLayout *editorRow(QWidget *editor, int spacing)
{
    constexpr int sideMargin = editorSideMargin;
    auto *layout = new QHBoxLayout(editor);
    layout->setSpacing(spacing);
    layout->setContentsMargins(sideMargin, 0, sideMargin, 0);
    editor->setContentsMargins(sideMargin, 0, sideMargin, 0);
    return layout;
}
