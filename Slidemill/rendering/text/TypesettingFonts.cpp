/*
 * Works out, per font description, the fonts and measurements that text is shaped with, and keeps
 * them. A lookup through entry() binds the font to the 288 dpi device first and measures it
 * afterwards, so raw results come out in device units and are divided by Scale to give points.
 * Glyph ink goes through a separate cache for each thread, which stays in device units.
 */
#include "rendering/text/TypesettingFonts.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainterPath>

#include <cmath>
#include <unordered_map>

namespace sm {

namespace {
// The outline's top edge above the baseline, in device units.
double outlineHeight(const QRawFont& raw, QChar character)
{
    // Glyph 0 is the font's missing-glyph box, whose outline says nothing about the letter.
    // Answering 0 makes entry() fall back to the font metrics.
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(character));
    if (glyphs.isEmpty() || glyphs.first() == 0)
        return 0.0;
    // Outline coordinates grow downwards from the baseline, so the top of a letter is negative: a
    // top of -36 gives a height of 36.
    return -raw.pathForGlyph(glyphs.first()).boundingRect().top();
}
} // namespace

TypesettingFonts& Services::typesettingFonts()
{
    return made(m_typesettingFonts, [] { return std::make_shared<TypesettingFonts>(); });
}

QPaintDevice* TypesettingFonts::device()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 288 dpi in dots per metre, which Qt rounds back to 288.
        image.setDotsPerMeterX(11339);
        image.setDotsPerMeterY(11339);
        return image;
    }();
    return &device;
}

double TypesettingFonts::letterSpacingForPoints(double points)
{
    // Whole-number division, matching how Qt scales the spacing: 288 / 96 is 3. For 3 points the
    // result is 3 * 4 / 3 = 4, which Qt multiplies by 3 to 12 device units, again 3 points.
    const int qtFactor = device()->logicalDpiY() / 96;
    return qtFactor > 0 ? points * Scale / qtFactor : 0.0;
}

double TypesettingFonts::inkBottom(const QRawFont& rawFont, quint32 glyph)
{
    // Negated because outlines grow downwards: ink reaching 8 units below the baseline gives -2
    // points.
    return -rawFont.pathForGlyph(glyph).boundingRect().bottom() / Scale;
}

QList<QRectF> TypesettingFonts::glyphInks(const QRawFont& rawFont, const QList<quint32>& glyphs)
{
    // Keyed by what names the face and size rather than by the raw font,
    // which would keep its font engine alive past the application. A talk
    // uses a few faces at a few sizes: the bound is generous.
    struct Face {
        QString family;
        QString style;
        qreal pixelSize;
        int weight;
        int slant;
        int hinting;
        bool operator==(const Face&) const = default;
    };
    struct FaceHash {
        std::size_t operator()(const Face& f) const
        {
            return qHashMulti(0, f.family, f.style, f.pixelSize, f.weight, f.slant, f.hinting);
        }
    };
    constexpr std::size_t MaximumFonts = 256;
    // Each thread fills its own map, so no lock is needed.
    thread_local std::unordered_map<Face, QHash<quint32, QRectF>, FaceHash> inks;
    const Face face{rawFont.familyName(), rawFont.styleName(), rawFont.pixelSize(), rawFont.weight(), int(rawFont.style()),
                    int(rawFont.hintingPreference())};
    auto font = inks.find(face);
    if (font == inks.end()) {
        // A full cache is emptied whole, before the new face goes in, so the iterator taken below
        // stays valid.
        if (inks.size() >= MaximumFonts)
            inks.clear();
        font = inks.emplace(face, QHash<quint32, QRectF>()).first;
    }
    QList<QRectF> result;
    result.reserve(glyphs.size());
    for (quint32 glyph : glyphs) {
        auto ink = font->second.find(glyph);
        // A glyph without ink is stored too, with its empty bounds, so its outline is not read
        // again.
        if (ink == font->second.end())
            ink = font->second.insert(glyph, rawFont.pathForGlyph(glyph).boundingRect());
        result.append(*ink);
    }
    return result;
}

const TypesettingFonts::Entry& TypesettingFonts::entry(const std::optional<FontDescriptor>& font)
{
    const FontDescriptor descriptor = font ? *font : FontDescriptor::systemFont(12.0);
    // References handed out earlier stay valid as the map grows: an unordered_map does not move
    // its elements when it rehashes.
    const auto found = m_entries.find(descriptor);
    if (found != m_entries.end())
        return found->second;

    Entry e;
    const QFont base = Services::current().fontManager().qFont(descriptor);
    e.font = QFont(base, device());
    // Qt refuses a point size of zero or less, so the size from the font manager stays in that
    // case.
    if (descriptor.pointSize > 0)
        e.font.setPointSizeF(descriptor.pointSize);
    // Made after the size is set, so that the emoji font is derived from the final size.
    e.emojiFont = Services::current().fontManager().index().emojiQFont(e.font);
    e.format.setFont(e.font, QTextCharFormat::FontPropertiesAll);
    e.emojiFormat.setFont(e.emojiFont, QTextCharFormat::FontPropertiesAll);
    const QFontMetricsF metrics(e.font, device());
    e.ascent = metrics.ascent() / Scale;
    e.descent = metrics.descent() / Scale;
    // A negative leading would make lineHeight() smaller than ascent plus descent.
    e.leading = std::max(0.0, metrics.leading() / Scale);
    e.noBreakSpaceAdvance = metrics.horizontalAdvance(QChar(0x00A0)) / Scale;
    e.rawFont = QRawFont::fromFont(e.font);
    if (e.rawFont.isValid()) {
        e.capHeight = outlineHeight(e.rawFont, QLatin1Char('H')) / Scale;
        e.xHeight = outlineHeight(e.rawFont, QLatin1Char('x')) / Scale;
        const QList<quint32> m = e.rawFont.glyphIndexesForString(QStringLiteral("M"));
        if (!m.isEmpty() && m.first() != 0)
            e.sideBearingOfM = e.rawFont.pathForGlyph(m.first()).boundingRect().left() / Scale;
    }
    // Still 0 when the raw font is invalid or has no outline for the letter; the font's own
    // metrics then stand in.
    if (e.capHeight <= 0.0)
        e.capHeight = metrics.capHeight() / Scale;
    if (e.xHeight <= 0.0)
        e.xHeight = metrics.xHeight() / Scale;
    return m_entries.emplace(descriptor, std::move(e)).first->second;
}

} // namespace sm
