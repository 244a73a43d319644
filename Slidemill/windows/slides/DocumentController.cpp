/*
 * Opens files as documents, owns them, and lets each go after its window closes. Opening checks
 * the file, notes it as recent, and either returns the document already open for it or creates
 * one, reads it and asks the factory for a window controller. A closing window comes back here as
 * a queued call that removes the document from the list and emits a signal. A separate static path
 * reads a file into a presentation without adding to that list.
 */
#include "windows/slides/DocumentController.h"

#include "document/Document.h"
#include "document/Presentation.h"
#include "platform/Log.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>

namespace sm {

// The document receives the shared pointer and the controller only a plain pointer back, so the
// two do not keep each other alive.
std::shared_ptr<SlidesWindowController> makeWindowControllers(Document& document)
{
    auto controller = std::make_shared<SlidesWindowController>();
    document.setWindowController(controller);
    controller->setDocument(&document);
    return controller;
}

DocumentController::DocumentController(RecentDocuments& recentDocuments, WindowControllerFactory factory, QObject* parent)
    : QObject(parent)
    , m_recentDocuments(recentDocuments)
    , m_factory(factory ? std::move(factory) : WindowControllerFactory(makeWindowControllers))
{
}

// Defined here, where Document is a complete type, because destroying the list of unique pointers
// needs its destructor.
DocumentController::~DocumentController() = default;

QStringList DocumentController::readableTypes()
{
    return {QStringLiteral("text/markdown"), QStringLiteral("text/plain")};
}

bool DocumentController::isReadableFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(url.toLocalFile());
    if (type.name() == QLatin1String("text/markdown") || type.inherits(QStringLiteral("text/markdown")))
        return true;
    // Kinds of text that descend from plain text, such as many source files, are accepted as well.
    return type.inherits(QStringLiteral("text/plain"));
}

Document* DocumentController::documentForURL(const QUrl& url) const
{
    // The canonical path resolves symbolic links, so two routes to one file find the same
    // document. It is empty for a missing file; returning then also avoids a match with an open
    // document whose file has vanished and whose path is empty too.
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (path.isEmpty())
        return nullptr;
    for (const std::unique_ptr<Document>& document : m_documents)
        if (QFileInfo(document->fileURL().toLocalFile()).canonicalFilePath() == path)
            return document.get();
    return nullptr;
}

SlidesWindowController* DocumentController::windowControllerForDocument(const Document& document) const
{
    // Null when the document has no controller or one of another type, so callers must check the
    // result.
    return dynamic_cast<SlidesWindowController*>(document.windowController().get());
}

Document* DocumentController::openDocumentWithContentsOfURL(const QUrl& url, bool display, QString* error)
{
    const QFileInfo file(url.toLocalFile());
    const auto refuse = [error](const QString& reason) -> Document* {
        if (error)
            *error = reason;
        return nullptr;
    };
    // The checks go from existence to file type to content kind, so the reason given is the first
    // one that applies. Nothing is noted as recent or opened until all of them pass.
    if (!url.isLocalFile() || !file.exists())
        return refuse(QStringLiteral("%1: no such file").arg(url.isLocalFile() ? url.toLocalFile() : url.toString()));
    if (!file.isFile())
        return refuse(QStringLiteral("%1: not a file").arg(file.filePath()));
    if (!isReadableFile(url))
        return refuse(QStringLiteral("%1: not a Markdown or text file").arg(file.filePath()));

    const QUrl absolute = QUrl::fromLocalFile(file.absoluteFilePath());
    // Noted before the search among open documents, so reopening an open file counts as recent use
    // too.
    m_recentDocuments.noteNewRecentDocumentURL(absolute);
    if (Document* open = documentForURL(absolute)) {
        if (display)
            if (SlidesWindowController* controller = windowControllerForDocument(*open))
                controller->showWindow();
        return open;
    }

    auto owned = std::make_unique<Document>(absolute);
    // The plain pointer stays valid when the list grows, since only the unique pointers move; it
    // ends when closeDocument removes the document.
    Document* document = owned.get();
    m_documents.push_back(std::move(owned));
    // The first read runs here; its hand-off applies the deck to the window
    // once the event loop turns.
    document->read();
    // A factory may return null; the document is then opened, followed and announced without a
    // window.
    const std::shared_ptr<SlidesWindowController> controller = m_factory(*document);
    if (controller) {
        connect(controller.get(), &SlidesWindowController::windowWillClose, this, [this, document] {
            // Not inside the window's own close handling: the document owns it.
            QMetaObject::invokeMethod(
                this, [this, document] { closeDocument(document); }, Qt::QueuedConnection);
        });
        if (display)
            controller->showWindow();
    }
    document->followFile();
    emit documentOpened(document);
    return document;
}

void DocumentController::closeDocument(Document* document)
{
    const auto before = m_documents.size();
    // The pointer is only compared here, not followed. A request that matches no open document
    // changes nothing and emits no signal.
    std::erase_if(m_documents, [document](const std::unique_ptr<Document>& open) { return open.get() == document; });
    if (m_documents.size() != before)
        emit documentClosed();
}

void DocumentController::closeAllDocuments()
{
    // Gathered first, so the document list is not being walked while windows close and their
    // handlers run. Controllers whose window was not loaded are passed over.
    std::vector<SlidesWindowController*> controllers;
    for (const std::unique_ptr<Document>& document : m_documents)
        if (SlidesWindowController* controller = windowControllerForDocument(*document); controller && controller->isWindowLoaded())
            controllers.push_back(controller);
    for (SlidesWindowController* controller : controllers)
        controller->slidesWindow().close();
}

void DocumentController::runOpenPanel(QWidget* parent)
{
    const QStringList files = QFileDialog::getOpenFileNames(parent, tr("Open Presentation"), QString(),
                                                            tr("Presentations (*.md *.markdown *.txt);;All files (*)"));
    QStringList problems;
    // One file that fails does not stop the rest; the reasons are joined into a single message,
    // one to a line. A cancelled dialog gives an empty list and nothing happens.
    for (const QString& file : files) {
        QString error;
        if (!openDocumentWithContentsOfURL(QUrl::fromLocalFile(file), true, &error))
            problems << error;
    }
    if (!problems.isEmpty())
        QMessageBox::warning(parent, tr("Could not open"), problems.join(QLatin1Char('\n')));
}

std::shared_ptr<Presentation> DocumentController::presentationForFileAtURL(const QUrl& url)
{
    SlideDeckPtr deck;
    const QFileInfo file(url.toLocalFile());
    if (!url.isLocalFile() || !file.isFile() || !file.isReadable()) {
        logError(QStringLiteral("Could not load presentation document with error: %1 cannot be read").arg(url.toString()));
    } else {
        // A temporary document, neither listed nor noted as recent. It does not follow the file,
        // so later changes do not reach the presentation, and its deck is taken before it goes out
        // of scope.
        Document document(url);
        document.read();
        deck = document.slideDeck();
    }
    return Presentation::presentationWithSlideDeck(deck, url);
}

} // namespace sm
