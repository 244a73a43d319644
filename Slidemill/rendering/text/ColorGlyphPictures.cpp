/*
 * Splits the drawing of a colour glyph run into two parts that a caller combines: outlineTwinRun
 * gives a run to draw as text, and drawColorGlyphPictures paints the visible bitmaps. isColorFont
 * tells from the font's tables whether a run needs this. The pictures are rendered once at a fixed
 * em size and scaled down or up for each use. One process-wide store, guarded by its mutex, keeps
 * the font answers, the twin fonts and the pictures, so calls from several threads share them.
 */
#include "rendering/text/ColorGlyphPictures.h"

#include "foundation/Services.h"
#include "rendering/text/TypesettingFonts.h"
#include "themes/FontManager.h"

#include <QCache>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>

namespace sm {

namespace {

// The size of a glyph picture's em square in pixels: the colour emoji
// fonts' bitmaps are drawn at 109 to 160 pixels per em.
constexpr double PictureEmPixels = 136.0;

QString faceKey(const QRawFont& font) { return font.familyName() + QChar(0x1f) + font.styleName(); }

// The mutex guards every member, and results are copied out while it is held, since a later insert
// can move a hash entry or evict a picture.
struct Pictures {
    QMutex mutex;
    QHash<QString, bool> colorFonts;
    // The emoji face's outline twin, by pixel size.
    QHash<qreal, QRawFont> twins;
    // Pictures by face and glyph; the cost is in kilobytes.
    QCache<QString, QImage> images{16 * 1024};
};

Pictures& pictures()
{
    static Pictures shared;
    return shared;
}

// The glyph drawn at PictureEmPixels per em over transparency, its cell as
// wide as its advance and as tall as the font's ascent and descent.
QImage renderGlyph(const QRawFont& font, quint32 glyph)
{
    QRawFont large = font;
    large.setPixelSize(PictureEmPixels);
    const QList<QPointF> advances = large.advancesForGlyphIndexes(QList<quint32>{glyph});
    const double width = advances.isEmpty() ? 0.0 : advances.first().x();
    // Rounding up keeps a fractional last row or column. A glyph without advance gives an empty
    // size and so a null image, which drawColorGlyphPictures skips.
    const QSize size(int(std::ceil(width)), int(std::ceil(large.ascent() + large.descent())));
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QGlyphRun single;
    single.setRawFont(large);
    single.setGlyphIndexes({glyph});
    single.setPositions({QPointF(0.0, large.ascent())});
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.drawGlyphRun(QPointF(), single);
    return image;
}

QImage glyphPicture(const QRawFont& font, quint32 glyph)
{
    // The key leaves out the pixel size because every picture is rendered at PictureEmPixels, so
    // one entry serves all text sizes.
    const QString key = faceKey(font) + QChar(0x1f) + QString::number(glyph);
    Pictures& shared = pictures();
    QMutexLocker lock(&shared.mutex);
    if (const QImage* found = shared.images.object(key))
        return *found;
    QImage image = renderGlyph(font, glyph);
    // The cache owns its own copy and may evict it at once, so the local image is the one
    // returned. A 136 by 160 picture takes 87040 bytes and costs 85. A null image costs 1 and is
    // kept too, which saves rendering it again.
    shared.images.insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
    return image;
}

} // namespace

QGlyphRun outlineTwinRun(const QGlyphRun& run)
{
    const FontFace* emoji = Services::current().fontManager().index().emojiFace();
    if (!emoji)
        return run;
    // Both registered with Qt's font database by file: only a font Qt knows
    // by its file is embedded in a PDF as text.
    static const QString emojiFamily = QRawFont::fromFont(Services::current().fontManager().index().qFont(*emoji, 12.0)).familyName();
    // Static, so the font file is registered only once. If registration fails the family list is
    // empty, the name stays empty and each run is returned unchanged.
    static const QString twinFamily
        = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(BundledFontIndex::outlineTwinPath(emoji->filePath)))
              .value(0);
    const QRawFont font = run.rawFont();
    if (twinFamily.isEmpty() || font.familyName() != emojiFamily)
        return run;
    Pictures& shared = pictures();
    QRawFont twin;
    {
        QMutexLocker lock(&shared.mutex);
        auto found = shared.twins.find(font.pixelSize());
        if (found == shared.twins.end()) {
            QFont query(twinFamily);
            query.setStyleStrategy(QFont::NoFontMerging);
            query.setHintingPreference(QFont::PreferNoHinting);
            QFont onDevice(query, TypesettingFonts::device());
            // Point sizes are turned into pixels by the device's resolution, so the size is
            // converted with that same value: at 96 dpi, 16 pixels become 12 points and come out
            // as 16 pixels again.
            onDevice.setPointSizeF(font.pixelSize() * 72.0 / TypesettingFonts::device()->logicalDpiY());
            found = shared.twins.insert(font.pixelSize(), QRawFont::fromFont(onDevice));
        }
        twin = *found;
    }
    // Font matching may silently give another family or size, whose glyph indexes or extents would
    // not fit the run. The run's indexes and positions are kept below, so only a true match may
    // replace its font.
    if (!twin.isValid() || twin.familyName() != twinFamily || std::abs(twin.pixelSize() - font.pixelSize()) > 0.01)
        return run;
    QGlyphRun twinRun = run;
    twinRun.setRawFont(twin);
    return twinRun;
}

bool isColorFont(const QRawFont& font)
{
    if (!font.isValid())
        return false;
    const QString key = faceKey(font);
    Pictures& shared = pictures();
    QMutexLocker lock(&shared.mutex);
    if (const auto found = shared.colorFonts.constFind(key); found != shared.colorFonts.constEnd())
        return *found;
    // CBLC and sbix mark bitmap glyphs, COLR layered ones. Reading tables is costly, so the answer
    // is remembered by face, whatever the size.
    const bool color = !font.fontTable("CBLC").isEmpty() || !font.fontTable("COLR").isEmpty() || !font.fontTable("sbix").isEmpty();
    shared.colorFonts.insert(key, color);
    return color;
}

void drawColorGlyphPictures(QPainter& painter, QPointF offset, const QGlyphRun& run)
{
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const double scale = font.pixelSize() / PictureEmPixels;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QImage picture = glyphPicture(font, glyphs[i]);
        if (picture.isNull())
            continue;
        const QPointF baseline = offset + positions[i];
        // The picture's baseline lies one ascent below its top, so the top goes one ascent above
        // the run's baseline. At 34 pixels the scale is 0.25, and a picture 160 pixels wide is
        // drawn 40 wide.
        painter.drawImage(QRectF(baseline.x(), baseline.y() - font.ascent(), picture.width() * scale, picture.height() * scale), picture);
    }
    painter.restore();
}

} // namespace sm
