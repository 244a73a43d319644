#pragma once
// The example presentations that ship with the program, kept as ordinary
// files the user may open and change: each sub-folder of the resource
// folder "example" is copied into "example" in the program's data folder.
// The copies are refreshed once per program version; a copy that a newer
// version replaces is moved aside as "<name> (modified N)" and stops being
// an example. Creating a manager refreshes the copies.
//
// An example presentation is a file below the examples folder, of a plain
// text type or with the extension "md", whose enclosing folder's name does
// not contain "modified". Each copied example's Markdown file is dated and,
// by the beginning of its file name, given a theme and colour scheme.

#include "platform/UserDefaults.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

namespace sm {

class ExamplePresentationManager {
public:
    static inline const QString VersionKey = QStringLiteral("zid.ozodoreduzod.ExamplePresentationsVersion");

    struct Places {
        // The folder holding one sub-folder per example.
        QString resourceFolder;
        // Where the copies live.
        QString examplesFolder;
        // The program's version at this run.
        QString version;
        UserDefaults* userDefaults = nullptr;
    };
    // The program's own places: the resource "example", "example" in the
    // data folder, the application version, the standard user defaults.
    static Places standardPlaces();

    // Refreshes the copies.
    ExamplePresentationManager();
    explicit ExamplePresentationManager(Places places);

    QUrl examplePresentationsDirectory() const { return QUrl::fromLocalFile(m_places.examplesFolder); }
    // Every example below the folder, by the name of its enclosing folder.
    QList<QUrl> examplePresentationURLs() const;
    bool isExamplePresentation(const QUrl& url) const;

    void copyExamplePresentationsIfNeeded();
    bool examplePresentationsHaveBeenCopied() const;
    void markAsCopied();
    // Moves the folder to the first free "<name> (modified N)" beside it.
    void renameExistingExampleAtURL(const QUrl& folder);
    // The first Markdown or text file met walking the folder; empty when none.
    static QUrl urlForMarkdownFileInFolder(const QUrl& folder);
    void setExtendedAttributesForExampleAtURL(const QUrl& folder);

    // The theme and colour scheme an example gets by its file name.
    static std::optional<std::pair<QString, QString>> themeForExampleFileName(const QString& fileName);
    // The menu title of an example: its file name without the extension,
    // each word capitalised.
    static QString titleForExampleURL(const QUrl& url);

private:
    static bool isMarkdownOrText(const QString& path);

    Places m_places;
};

} // namespace sm
