#pragma once
// A custom theme package: a folder ("Ocean.smtheme") holding the theme's
// source, "stylesheet.smstyle", in the stylesheet language. The document
// reads and parses the source, keeps its first "stylesheet" and first
// "colorScheme" objects, and watches the package: when the source is saved
// (in place or by writing a new file and renaming it over the old one) it
// reloads itself and tells its delegate, once per save.
//
// A failed reload keeps the objects of the last good one, except when the
// source parses but has no "stylesheet" object: then the document has none
// (and so makes no theme) until the next good reload.
//
// Make documents with create() (the watchers hold them weakly), on the main
// thread, and use them there.

#include "foundation/FileWatcher.h"

#include "Orvex/Stylesheet.h"

#include <QString>

#include <memory>

class QTimer;

namespace sm {

class StylesheetDocument;

class StylesheetDocumentDelegate {
public:
    virtual ~StylesheetDocumentDelegate() = default;
    // The document reloaded after a change on disk (whether or not the
    // reload succeeded).
    virtual void themeChanged(StylesheetDocument& document) = 0;
};

// Why a package could not be loaded.
struct StylesheetDocumentError {
    static const QString domain; // "zid.ozodoreduzod"
    enum Code { EmptyOrUnparsable = 100,
                Broken = 101 };

    int code = 0;
    QString localizedDescription;

    // For logs: Error Domain=… Code=… "…"
    QString description() const;
    bool operator==(const StylesheetDocumentError&) const = default;
};

class StylesheetDocument final : public FileWatcherDelegate, public std::enable_shared_from_this<StylesheetDocument> {
public:
    // The source file inside a package.
    static const QString stylesheetFileName; // "stylesheet.smstyle"
    // Sources larger than this are refused as unreadable: a theme is a few
    // kilobytes, and the whole source is held in memory several times over
    // while it is parsed.
    static constexpr qint64 kMaxSourceBytes = 4 * 1024 * 1024;
    // Changes that follow one another this closely are one save: an editor
    // writes, truncates, renames and deletes in quick succession.
    static constexpr int kChangeSettlingMilliseconds = 100;

    // A document for the package folder; nothing is read until reload().
    static std::shared_ptr<StylesheetDocument> create(QString packagePath);
    ~StylesheetDocument() override;
    StylesheetDocument(const StylesheetDocument&) = delete;
    StylesheetDocument& operator=(const StylesheetDocument&) = delete;

    const QString& packagePath() const { return m_packagePath; }
    // The package's name without its extension: the custom theme's name.
    QString themeName() const;

    // Re-reads and re-parses the source and restarts the watching. False on
    // failure, with the error stored when a place is given.
    bool reload(StylesheetDocumentError* error = nullptr);
    // The source as UTF-8 text; none when missing, unreadable, no regular
    // file, not UTF-8 or too large, with the reason ("not a regular file")
    // when a place is given.
    std::optional<QString> stylesheetSource(QString* problem = nullptr) const;
    // Starts watching the package (replacing the previous watchers).
    void addFileObservers();

    void fileWatcherDidDetectChange(FileWatcher& watcher) override;

    // Held without ownership: the delegate unsets itself before it goes.
    StylesheetDocumentDelegate* delegate() const { return m_delegate; }
    void setDelegate(StylesheetDocumentDelegate* delegate) { m_delegate = delegate; }

    const orvex::StylesheetObjectPtr& stylesheet() const { return m_stylesheet; }
    const orvex::StylesheetObjectPtr& colorScheme() const { return m_colorScheme; }
    // The watcher of the package folder.
    const FileWatcher* observer() const { return m_observer.get(); }

private:
    explicit StylesheetDocument(QString packagePath);
    void sourceDidChange();

    QString m_packagePath;
    StylesheetDocumentDelegate* m_delegate = nullptr;
    orvex::StylesheetObjectPtr m_colorScheme;
    orvex::StylesheetObjectPtr m_stylesheet;
    // The folder sees saves by rename, the file sees saves in place.
    std::unique_ptr<FileWatcher> m_observer;
    std::unique_ptr<FileWatcher> m_sourceObserver;
    std::unique_ptr<QTimer> m_settlingTimer;
};

using StylesheetDocumentPtr = std::shared_ptr<StylesheetDocument>;

} // namespace sm
