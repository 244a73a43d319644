#pragma once
// Folders an export makes on its way to the destination, remembered so that
// a failed export can take them back (and only them).

#include <QString>

namespace sm {

class ExportFolders {
public:
    // Makes the folder and its missing parents. False with a reason when
    // something in the way is no folder or cannot be made.
    bool make(const QString& folder, QString* error);
    // Removes the outermost folder make() created, with all it holds.
    void removeCreated();
    bool createdAny() const { return !m_outermostCreated.isEmpty(); }

private:
    QString m_outermostCreated;
};

} // namespace sm
