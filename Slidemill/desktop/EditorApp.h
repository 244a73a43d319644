#pragma once
// One editor the chooser offers: the desktop entry it is (by id), the name
// it shows and its icon from the icon theme.

#include "foundation/DesktopEntry.h"

#include <QIcon>
#include <QString>

namespace sm {

struct EditorApp {
    QString id;
    QString name;
    QIcon icon;

    // The entry's name and its icon (a theme name or a file path).
    static EditorApp fromEntry(const DesktopEntry& entry);

    // By name, plain and case-sensitive ("Zed" before "emacs").
    friend bool operator<(const EditorApp& a, const EditorApp& b) { return a.name < b.name; }
    // Icons are not compared.
    friend bool operator==(const EditorApp& a, const EditorApp& b) { return a.id == b.id && a.name == b.name; }
};

} // namespace sm
