/*
 * Paints one slide of a talk into an image at the presentation's reference size. slideDump reads
 * the deck, finds the theme, configures a SlideView for the slide and paints it; runSlideDump
 * passes it as the picture maker to the shared command code.
 */
#include "SlideDump.h"

#include "DeckDump.h"
#include "model/SlideDisplayMode.h"
#include "rendering/DeckPresentation.h"
#include "rendering/items/SlideView.h"
#include "themes/ThemeArgument.h"

#include <QPainter>
#include <QTextStream>

namespace sm::dump {

QImage slideDump(const TextDumpRequest& request, QString* error)
{
    const SlideDeckPtr deck = readSlideDeck(request.path, QUrl(), error);
    if (!deck)
        return {};
    // Slides are counted from 1: of 12 slides, 12 is the last number accepted and is read at index
    // 11.
    if (request.slide > deck->slides().size()) {
        *error = QStringLiteral("the talk has %1 slides, not %2").arg(deck->slides().size()).arg(request.slide);
        return {};
    }
    const Theme::Ptr theme = themeForArgument(request.theme, *deck, error);
    if (!theme) {
        // A message already set by themeForArgument is kept, as it says more.
        if (error->isEmpty())
            *error = QStringLiteral("no theme is registered");
        return {};
    }
    const DeckPresentation presentation(deck, theme, request.aspectRatio);

    SlideView view;
    view.setDisplayMode(SlideDisplayMode::Export);
    view.configureForSlide(deck->slides()[request.slide - 1], presentation, request.buildStep);
    const QSizeF size = presentation.referenceSize();
    view.setFrame(QRectF(QPointF(), size));

    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting; white remains wherever
    // the slide paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    view.paint(painter);
    return image;
}

int runSlideDump(const QStringList& args)
{
    return runSlidePictureDump(QStringLiteral("slide"), args, &slideDump);
}

} // namespace sm::dump
