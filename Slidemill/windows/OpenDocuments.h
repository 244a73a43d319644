#pragma once
// The presentations open in slides windows, until the program's document
// controller takes this over: each file becomes a Document with its slides
// window (makeWindowControllers), is read and followed, and is let go when
// its window closes.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

namespace sm {

class Document;
class SlidesWindowController;

// Gives the document its slides window controller, bound to it.
std::shared_ptr<SlidesWindowController> makeWindowControllers(Document& document);

class OpenDocuments : public QObject {
    Q_OBJECT
public:
    explicit OpenDocuments(QObject* parent = nullptr);
    ~OpenDocuments() override;

    // Opens the file in a new slides window and shows it. Only an existing
    // regular file opens; otherwise *error says why and nothing opens.
    Document* openDocumentWithContentsOfURL(const QUrl& url, QString* error = nullptr);

    const std::vector<std::unique_ptr<Document>>& documents() const { return m_documents; }

signals:
    // The last open document's window closed.
    void allDocumentsClosed();

private:
    void closeDocument(Document* document);

    std::vector<std::unique_ptr<Document>> m_documents;
};

} // namespace sm
