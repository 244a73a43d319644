#pragma once
// The program's open presentations: one Document per file (opening a file
// that is open shows its window again), each with its slides window, let go
// when that window closes. It decides which files are presentations
// (Markdown, or any kind of plain text), keeps the list of recent files,
// runs the open dialog, and reads a file into a Presentation without
// opening it (the library's thumbnails). Main thread only.

#include "desktop/RecentDocuments.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace sm {

class Document;
class Presentation;
class SlidesWindowController;

// Gives the document its slides window controller, bound to it: the
// controller's default factory.
std::shared_ptr<SlidesWindowController> makeWindowControllers(Document& document);

class DocumentController : public QObject {
    Q_OBJECT
public:
    // Gives a document its slides window controller.
    using WindowControllerFactory = std::function<std::shared_ptr<SlidesWindowController>(Document&)>;

    // The recent files must outlive the controller. The factory is the
    // slides window's own unless given.
    explicit DocumentController(RecentDocuments& recentDocuments, WindowControllerFactory factory = nullptr, QObject* parent = nullptr);
    ~DocumentController() override;

    // The document kinds a presentation may be: Markdown, or anything whose
    // type inherits plain text.
    static QStringList readableTypes();
    // By the file's name and, for a local file, its content.
    static bool isReadableFile(const QUrl& url);

    // Opens the file (or finds it open) and, when displayed, brings its
    // window to the front; the file goes first in the recent files. Null
    // with the reason in *error for a missing file, a folder, or a file of
    // another kind.
    Document* openDocumentWithContentsOfURL(const QUrl& url, bool display, QString* error = nullptr);
    Document* documentForURL(const QUrl& url) const;
    SlidesWindowController* windowControllerForDocument(const Document& document) const;
    const std::vector<std::unique_ptr<Document>>& documents() const { return m_documents; }
    bool hasOpenDocuments() const { return !m_documents.empty(); }

    QList<QUrl> recentDocumentURLs() const { return m_recentDocuments.recentDocumentURLs(); }
    RecentDocuments& recentDocuments() const { return m_recentDocuments; }

    // The open dialog (Markdown and text files, several at once); opens
    // what was chosen, reporting files that cannot be opened in a message.
    void runOpenPanel(QWidget* parent);

    // A presentation of the file's current text and attributes, without a
    // document window; its deck is null (and the error logged) when the
    // file cannot be read.
    static std::shared_ptr<Presentation> presentationForFileAtURL(const QUrl& url);

    // Closes every window; their documents go as the windows close.
    void closeAllDocuments();

signals:
    void documentOpened(sm::Document* document);
    // The document is gone (its window closed).
    void documentClosed();

private:
    void closeDocument(Document* document);

    RecentDocuments& m_recentDocuments;
    WindowControllerFactory m_factory;
    std::vector<std::unique_ptr<Document>> m_documents;
};

} // namespace sm
