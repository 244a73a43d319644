#pragma once
// Folders an export makes on its way to the destination, remembered so that
// a failed export can take them back: only them, and only while they are
// empty, so that whatever else landed there meanwhile stays.

#include <QString>
#include <QStringList>

namespace sm {

class ExportFolders {
public:
    // Makes the folder and its missing parents. False with a reason when
    // something in the way is no folder or cannot be made.
    bool make(const QString& folder, QString* error);
    // Removes the folders make() created, innermost first, each only when
    // it is empty. The writer removes its own files first.
    void removeCreated();
    bool createdAny() const { return !m_created.isEmpty(); }

private:
    QStringList m_created; // outermost first
};

} // namespace sm
