/*
 * Keeps the list that owns the open documents. Opening checks the file, stores the document, reads
 * it, gives it a window, and then shows and follows it. The window's closing signal leads back,
 * through the event loop, to the removal of that document.
 */
#include "windows/OpenDocuments.h"

#include "document/Document.h"
#include "windows/SlidesWindowController.h"

#include <QFileInfo>

namespace sm {

std::shared_ptr<SlidesWindowController> makeWindowControllers(Document& document)
{
    auto controller = std::make_shared<SlidesWindowController>();
    document.setWindowController(controller);
    controller->setDocument(&document);
    return controller;
}

OpenDocuments::OpenDocuments(QObject* parent)
    : QObject(parent)
{
}

OpenDocuments::~OpenDocuments() = default;

Document* OpenDocuments::openDocumentWithContentsOfURL(const QUrl& url, QString* error)
{
    const QFileInfo file(url.toLocalFile());
    // A URL that is not local gives an empty path, so it is tested first and the message shows the
    // whole URL instead.
    if (!url.isLocalFile() || !file.exists()) {
        if (error)
            *error = QStringLiteral("%1: no such file").arg(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return nullptr;
    }
    if (!file.isFile()) {
        if (error)
            *error = QStringLiteral("%1: not a file").arg(file.filePath());
        return nullptr;
    }
    auto owned = std::make_unique<Document>(QUrl::fromLocalFile(file.absoluteFilePath()));
    Document* document = owned.get();
    // The list owns the document through a pointer, so the raw pointer stays valid when the vector
    // grows or other documents close.
    m_documents.push_back(std::move(owned));
    // The first read runs here; its hand-off applies the deck to the window
    // once the event loop turns.
    document->read();
    const std::shared_ptr<SlidesWindowController> controller = makeWindowControllers(*document);
    connect(controller.get(), &SlidesWindowController::windowWillClose, this, [this, document] {
        // Not inside the window's own close handling: the document owns it.
        QMetaObject::invokeMethod(
            this, [this, document] { closeDocument(document); }, Qt::QueuedConnection);
    });
    controller->showWindow();
    document->followFile();
    return document;
}

void OpenDocuments::closeDocument(Document* document)
{
    // The pointer is only compared, not followed; erasing its entry destroys the document.
    std::erase_if(m_documents, [document](const std::unique_ptr<Document>& open) { return open.get() == document; });
    if (m_documents.empty())
        emit allDocumentsClosed();
}

} // namespace sm
