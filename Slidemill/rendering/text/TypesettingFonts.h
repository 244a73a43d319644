#pragma once
// The fonts slide text is shaped with, and the measurements the text layout
// takes from them, cached per font description.
//
// Text is shaped at four times its size on a device of 4 x 72 dpi and drawn
// at a quarter: Qt rounds a font's pixel size to a whole number (13.333 pt
// would shape as 13 at 72 dpi; at four times it shapes as 13.25, never more
// than an eighth of a point off), and it scales absolute letter spacing by
// the device's dots per inch divided by 96 in whole numbers, which is 0 at
// 72 dpi and exactly 3 at 288. Everything this class answers is in points.
//
// Cap height, x-height and glyph ink come from the glyph outlines: the font
// tables' values are whole device units.

#include "platform/TextAttributes.h"

#include <QFont>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextCharFormat>

#include <unordered_map>

namespace sm {

class TypesettingFonts {
public:
    // Device units per point.
    static constexpr double Scale = 4.0;

    struct Entry {
        // The face at Scale times the size; for the device below.
        QFont font;
        // The same with the emoji face first, for what is drawn as an emoji.
        QFont emojiFont;
        // Character formats that set the two above, made once: copies share
        // them, so the many paragraphs of a long text hold no font
        // properties of their own.
        QTextCharFormat format;
        QTextCharFormat emojiFormat;
        QRawFont rawFont;
        double ascent = 0.0;
        double descent = 0.0;
        double leading = 0.0;
        double capHeight = 0.0;
        double xHeight = 0.0;
        // The advance of a no-break space, which stands for an attachment
        // while lines are broken.
        double noBreakSpaceAdvance = 0.0;
        // The left side bearing of "M".
        double sideBearingOfM = 0.0;

        double lineHeight() const { return ascent + descent + leading; }
    };

    // The entry for the font; a missing font is the 12-point system font.
    const Entry& entry(const std::optional<FontDescriptor>& font);
    // The device the text is shaped on: Scale x 72 dots per inch.
    static QPaintDevice* device();
    // The letter spacing to give a QFont so that each character advances
    // `points` further on the device.
    static double letterSpacingForPoints(double points);

    // The lowest point of the glyph's ink below the baseline (negative
    // when the ink reaches below it), in points.
    static double inkBottom(const QRawFont& rawFont, quint32 glyph);
    // The bounds of each glyph's ink in device units, empty for a glyph
    // without ink; an outline is read once per face and size on each thread.
    static QList<QRectF> glyphInks(const QRawFont& rawFont, const QList<quint32>& glyphs);

private:
    struct DescriptorHash {
        std::size_t operator()(const FontDescriptor& d) const { return std::size_t(d.hash()); }
    };
    std::unordered_map<FontDescriptor, Entry, DescriptorHash> m_entries;
};

} // namespace sm
