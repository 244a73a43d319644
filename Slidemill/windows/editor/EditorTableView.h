#pragma once
// The editor chooser's list: one row per editor with its icon and name, the
// selected row drawn in the selection colour. Typing selects the next row
// whose name begins with what was typed (in any case), wrapping round from
// the last row to the first.

#include <QElapsedTimer>
#include <QListWidget>
#include <QStringList>

namespace sm {

class EditorTableView : public QListWidget {
    Q_OBJECT
public:
    explicit EditorTableView(QWidget* parent = nullptr);

    // The first row from start on whose name, lower-cased in the current
    // locale, begins with the typed text lower-cased alike; after the last
    // row the search goes on at row 0. Reaching the end row answers -1
    // without comparing it; a start row equal to the end row searches
    // every row once.
    static int nextTypeSelectMatch(const QStringList& names, int startRow, int endRow, const QString& typed);

    // Every row's name, in order.
    QStringList rowNames() const;

    void keyboardSearch(const QString& search) override;

private:
    QString m_typed;
    QElapsedTimer m_lastKey;
};

} // namespace sm
