/*
 * Turns one request into calls on the documents or the floating-window manager, and into a reply
 * holding an exit status and a line of text. The verb picks the branch, and each branch returns
 * its own reply. Present and rehearse go through openForScript(), which opens the talk if need be,
 * while slide and position only look among the documents already open.
 */
#include "app/InstanceRequestHandler.h"

#include "document/Document.h"
#include "windows/floating/FloatingWindowManager.h"
#include "windows/slides/DocumentController.h"

#include <QApplication>
#include <QWidget>

namespace sm {

InstanceRequestHandler::InstanceRequestHandler(Program program)
    : m_program(std::move(program))
{
}

InstanceReply InstanceRequestHandler::handle(const InstanceRequest& request)
{
    using Verb = InstanceRequest::Verb;
    QString error;
    switch (request.verb) {
    case Verb::Open: {
        if (request.files.isEmpty()) {
            bool visible = false;
            for (QWidget* window : QApplication::topLevelWidgets())
                visible = visible || (window->isWindow() && window->isVisible());
            m_program.reopen(visible);
            return {};
        }
        // A file that fails does not stop the ones after it: with three files and a bad second
        // one, the first and third open, and the reply is status 1 with one line.
        QStringList problems;
        for (const QString& path : request.files)
            if (!m_program.documents.openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true, &error))
                problems << QStringLiteral("slidemill: %1").arg(error);
        return {problems.isEmpty() ? 0 : 1, problems.join(QLatin1Char('\n'))};
    }
    case Verb::Present:
    case Verb::Rehearse: {
        Document* document = openForScript(request.files.value(0), &error);
        if (!document)
            return {1, QStringLiteral("slidemill: %1").arg(error)};
        if (request.verb == Verb::Present)
            document->scriptPresentCommand();
        else
            document->scriptRehearseCommand();
        return {};
    }
    case Verb::Slide:
    case Verb::Position: {
        // An editor asks on every cursor move: only open talks answer.
        Document* document = m_program.documents.documentForURL(QUrl::fromLocalFile(request.files.value(0)));
        if (!document)
            return {1, QStringLiteral("slidemill: %1 is not open").arg(request.files.value(0))};
        if (request.verb == Verb::Position) {
            document->setPosition(request.number.value_or(0));
            return {};
        }
        // Without a number this is a plain query. With one, a deck of 10 slides takes 0 to 9, and
        // a document without a deck refuses every index.
        if (request.number) {
            const SlideDeckPtr deck = document->appliedSlideDeck();
            if (!deck || *request.number >= deck->slides().size())
                return {1, QStringLiteral("slidemill: no slide %1 in %2").arg(*request.number).arg(request.files.value(0))};
            document->setSlideIndex(*request.number);
        }
        // Read back from the document after the move; 0 also stands for no selected slide.
        return {0, QString::number(document->slideIndex().value_or(0))};
    }
    case Verb::FloatingWindow: {
        FloatingWindowManager* floating = m_program.floatingWindowManager();
        if (!floating)
            return {1, QStringLiteral("slidemill: the program is still starting")};
        if (request.enabled)
            floating->setFloatingWindowEnabled(*request.enabled);
        // Asked of the manager after any change, so the reply gives the state it really holds.
        return {0, floating->floatingWindowEnabled() ? QStringLiteral("on") : QStringLiteral("off")};
    }
    }
    // Reached only by a verb that matches no case above.
    return {2, QStringLiteral("slidemill: unknown request")};
}

Document* InstanceRequestHandler::openForScript(const QString& path, QString* error)
{
    // On failure the null document and the filled error go back to the caller, which words the
    // reply.
    Document* document = m_program.documents.openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true, error);
    // A document opened just now gets its first deck before it is asked.
    if (document && !document->appliedSlideDeck())
        QCoreApplication::sendPostedEvents(document, QEvent::MetaCall);
    return document;
}

} // namespace sm
