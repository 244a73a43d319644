// What the running program answers a later start, without the rest of the
// program: the refusals, a restart without files, and a talk's slide.
#include "AppShellTestSupport.h"

#include "app/InstanceRequestHandler.h"
#include "common/EventLoop.h"
#include "desktop/RecentDocuments.h"
#include "document/Document.h"
#include "windows/slides/DocumentController.h"

#include <QFile>

using namespace sm;
using namespace sm::test;

namespace {

// Calls the handler directly, with no socket between, and checks the status and one-line output of
// its replies. Tests write a talk with talk(), put a request to ask(), and read the reply at once;
// a slide request also needs the talk open and its deck applied first. The fields depend on each
// other in the order they are declared: documents takes recents, and handler takes documents.
class InstanceRequestHandlerTest : public ShellFixture {
protected:
    RecentDocuments recents{defaults, QString()};
    DocumentController documents{recents};
    std::vector<bool> reopens;
    // The getter that returns nullptr is what brings the "still starting" answer to a
    // floating-window request. The last callback only records its argument, so reopens shows both
    // how often it ran and with what.
    InstanceRequestHandler handler{{documents, [] { return nullptr; }, [this](bool visible) { reopens.push_back(visible); }}};

    QString talk(const QByteArray& text)
    {
        // The name is fixed, so a second call in the same test overwrites the first talk.
        const QString file = path(QStringLiteral("talk.md"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return file;
    }
    InstanceReply ask(InstanceRequest::Verb verb, const QStringList& files, std::optional<std::uint64_t> number = std::nullopt)
    {
        return handler.handle(InstanceRequest{verb, files, number, std::nullopt});
    }
};

TEST_F(InstanceRequestHandlerTest, RefusalsSayWhyInOneLine)
{
    const QString closed = talk("# One\n");
    const QString missing = path(QStringLiteral("missing.md"));
    // The replies are made while this table is built, so every request has already run when the
    // loop compares them.
    const struct {
        const char* name;
        InstanceReply reply;
        QString output;
    } cases[] = {
        {"slide of a talk not open", ask(InstanceRequest::Verb::Slide, {closed}), QStringLiteral("slidemill: %1 is not open").arg(closed)},
        {"position in a talk not open", ask(InstanceRequest::Verb::Position, {closed}, 3),
         QStringLiteral("slidemill: %1 is not open").arg(closed)},
        {"floating window while starting", ask(InstanceRequest::Verb::FloatingWindow, {}),
         QStringLiteral("slidemill: the program is still starting")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reply.status, 1) << c.name;
        EXPECT_EQ(c.reply.output, c.output) << c.name;
    }
    // Only the prefix and the single line are checked here, not the wording of the reason.
    const InstanceReply open = ask(InstanceRequest::Verb::Open, {missing});
    EXPECT_EQ(open.status, 1);
    EXPECT_TRUE(open.output.startsWith(QStringLiteral("slidemill: "))) << open.output.toStdString();
    EXPECT_FALSE(open.output.contains(QLatin1Char('\n')));
}

TEST_F(InstanceRequestHandlerTest, AStartWithoutFilesShowsTheProgramAgain)
{
    const InstanceReply reply = ask(InstanceRequest::Verb::Open, {});
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reopens, std::vector<bool>{false});
}

TEST_F(InstanceRequestHandlerTest, AnOpenTalksSlideIsReadAndMoved)
{
    const QString file = talk("# One\n\n---\n\n# Two\n\n---\n\n# Three\n");
    ASSERT_EQ(ask(InstanceRequest::Verb::Open, {file}).status, 0);
    Document* document = documents.documentForURL(QUrl::fromLocalFile(file));
    ASSERT_NE(document, nullptr);
    // A successful open does not mean the slides are there yet, so the event loop runs until a
    // deck is applied.
    ASSERT_TRUE(waitUntil([&] { return document->appliedSlideDeck() != nullptr; }));

    // Numbers count from 0: the three slides are 0, 1 and 2, so 2 is the last one and 3 is
    // refused.
    EXPECT_EQ(ask(InstanceRequest::Verb::Slide, {file}, 2).output, QStringLiteral("2"));
    // Without a number the request only reads, and it finds the slide the line above moved to.
    EXPECT_EQ(ask(InstanceRequest::Verb::Slide, {file}).output, QStringLiteral("2"));
    const InstanceReply past = ask(InstanceRequest::Verb::Slide, {file}, 3);
    EXPECT_EQ(past.status, 1);
    EXPECT_EQ(past.output, QStringLiteral("slidemill: no slide 3 in %1").arg(file));
    documents.closeAllDocuments();
}

} // namespace
