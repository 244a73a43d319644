#pragma once
// A presentation file opened in its slides window, shown, with its first
// deck applied.

#include "document/DocumentTestSupport.h"

#include "document/Document.h"
#include "windows/slides/DocumentController.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowController.h"

#include <QScreen>
#include <QStringList>

#include <memory>

namespace sm::test {

inline QString talkWithSlides(int slides)
{
    QStringList parts;
    for (int i = 0; i < slides; ++i)
        parts << QStringLiteral("# Slide %1").arg(i);
    return parts.join(QStringLiteral("\n\n---\n\n"));
}

class OpenSlidesWindow {
public:
    // With a screen, the window is put on it before it shows.
    explicit OpenSlidesWindow(const QString& text, QScreen* screen = nullptr)
    {
        folder.write(text.toUtf8());
        document = std::make_unique<Document>(folder.url());
        document->read();
        controller = makeWindowControllers(*document);
        if (screen) {
            SlidesWindow& window = controller->slidesWindow();
            window.setScreen(screen);
            window.move(screen->geometry().topLeft() + QPoint(40, 40));
        }
        controller->showWindow();
        EXPECT_TRUE(waitUntil([&] { return document->finishedInitialLoad(); }));
        QCoreApplication::processEvents();
    }

    PresentationFolder folder;
    std::unique_ptr<Document> document;
    std::shared_ptr<SlidesWindowController> controller;
};

} // namespace sm::test
