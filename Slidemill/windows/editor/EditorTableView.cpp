/*
 * Styles a single-selection list and gives it type-to-select. keyboardSearch() gathers keystrokes
 * into a word and moves the selection to the row that nextTypeSelectMatch() finds, or leaves it
 * alone when there is none.
 */
#include "windows/editor/EditorTableView.h"

#include "toolkit/AppStylesheet.h"

#include <QApplication>
#include <QLocale>

namespace sm {

EditorTableView::EditorTableView(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("editorTableView"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(24, 24));
    setStyleSheet(QStringLiteral("QListWidget::item { color: %1; padding: 4px; }"
                                 "QListWidget::item:selected { color: %2; background: %3; }")
                      .arg(appStyle().lightBackgroundActiveColor().name(), appStyle().selectionForegroundColor().name(),
                           appStyle().selectionColor().name()));
}

int EditorTableView::nextTypeSelectMatch(const QStringList& names, int startRow, int endRow, const QString& typed)
{
    const int count = int(names.size());
    if (count == 0 || startRow < 0 || startRow >= count)
        return -1;
    // An end row outside the list becomes the start row, which means a full round.
    if (endRow < 0 || endRow >= count)
        endRow = startRow;
    const QLocale locale;
    const QString prefix = locale.toLower(typed);
    int row = startRow;
    // The test comes last so that a start row equal to the end row is still compared. With Atom,
    // Kate and Kwrite, starting at row 2, "a" wraps to row 0.
    do {
        if (locale.toLower(names[row]).startsWith(prefix))
            return row;
        row = (row + 1) % count;
    } while (row != endRow);
    return -1;
}

QStringList EditorTableView::rowNames() const
{
    QStringList names;
    for (int row = 0; row < count(); ++row)
        names << item(row)->text();
    return names;
}

void EditorTableView::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    // Keys typed in quick succession make one word.
    if (!m_lastKey.isValid() || m_lastKey.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_lastKey.start();
    m_typed += search;
    // The search includes the current row, so a selected Kate stays selected as "k" grows to "ka".
    const int start = currentRow() >= 0 ? currentRow() : 0;
    const int match = nextTypeSelectMatch(rowNames(), start, start, m_typed);
    if (match >= 0)
        setCurrentRow(match);
}

} // namespace sm
