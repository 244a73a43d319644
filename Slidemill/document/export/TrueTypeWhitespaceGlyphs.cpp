/*
 * Rebuilds a TrueType font program so that chosen glyphs without an outline get a flat two-point
 * one. withWhitespaceExtent copies the tables out of the font, writes glyf and loca anew in one
 * pass over the glyphs, patches head and maxp to match, and lays the tables out behind a new
 * directory. The read helpers give 0 outside the data, while write16 checks nothing, so table
 * sizes are tested before patching.
 */
#include "document/export/TrueTypeWhitespaceGlyphs.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace sm {

namespace {

struct Table {
    QByteArray tag;
    QByteArray data;
};

// Gives 0 when the two bytes are not wholly inside the data. A glyph past the end of a short hmtx
// thus has advance 0 and gets no outline.
quint16 read16(const QByteArray& data, qsizetype at)
{
    return at >= 0 && at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 read32(const QByteArray& data, qsizetype at)
{
    return at >= 0 && at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

// No bounds check: the caller must know that two bytes fit at this place.
void write16(QByteArray& data, qsizetype at, quint16 value) { qToBigEndian(value, data.data() + at); }

void append16(QByteArray& data, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    data.append(bytes, 2);
}

void append32(QByteArray& data, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    data.append(bytes, 4);
}

void padToFour(QByteArray& data)
{
    while (data.size() % 4 != 0)
        data.append('\0');
}

// Takes a copy because the padding must not reach the table itself. The sum wraps modulo 2^32.
quint32 checksum(QByteArray data)
{
    padToFour(data);
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4)
        sum += read32(data, i);
    return sum;
}

// One contour of two on-curve points, from the origin to the advance at the
// ascent: a line that encloses nothing, its box the glyph's cell.
QByteArray flatGlyph(quint16 advance, qint16 ascent)
{
    QByteArray glyph;
    append16(glyph, 1);               // contours
    append16(glyph, 0);               // xMin
    append16(glyph, 0);               // yMin
    append16(glyph, advance);         // xMax
    append16(glyph, quint16(ascent)); // yMax
    append16(glyph, 1);               // the last point of the contour
    append16(glyph, 0);               // no instructions
    glyph.append('\x01');             // on curve, coordinates as 16-bit deltas
    glyph.append('\x01');
    // Both x deltas come first, then both y deltas: advance 500 and ascent 900 give the points (0,
    // 0) and (500, 900). The whole glyph takes 24 bytes.
    append16(glyph, 0);
    append16(glyph, advance);
    append16(glyph, 0);
    append16(glyph, quint16(ascent));
    return glyph;
}

// The pointer leads into the vector, so it holds only while no table is added or removed.
Table* find(std::vector<Table>& tables, const char* tag)
{
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.tag == tag; });
    return found == tables.end() ? nullptr : &*found;
}

} // namespace

QByteArray withWhitespaceExtent(const QByteArray& font, const std::set<unsigned>& glyphs)
{
    const quint32 version = read32(font, 0);
    if (glyphs.empty() || (version != 0x00010000 && version != 0x74727565))
        return font;
    const quint16 tableCount = read16(font, 4);
    std::vector<Table> tables;
    for (quint16 i = 0; i < tableCount; ++i) {
        // A 12-byte header, then 16 bytes per table: entry 2 starts at byte 44.
        const qsizetype entry = 12 + 16 * qsizetype(i);
        const quint32 offset = read32(font, entry + 8);
        const quint32 length = read32(font, entry + 12);
        // Summed in 64 bits, so a huge offset plus length cannot wrap around and pass.
        if (entry + 16 > font.size() || qint64(offset) + length > font.size())
            return font;
        tables.push_back({font.mid(entry, 4), font.mid(offset, length)});
    }
    Table* head = find(tables, "head");
    Table* loca = find(tables, "loca");
    Table* glyf = find(tables, "glyf");
    Table* maxp = find(tables, "maxp");
    Table* hhea = find(tables, "hhea");
    Table* hmtx = find(tables, "hmtx");
    // The least sizes cover the fields used below: head up to the offset format at 50, maxp up to
    // the glyph count at 4, hhea up to the metric count at 34.
    if (!head || !loca || !glyf || !maxp || !hhea || !hmtx || head->data.size() < 54 || maxp->data.size() < 6 || hhea->data.size() < 36)
        return font;
    const bool longOffsets = read16(head->data, 50) != 0;
    const quint16 glyphCount = read16(maxp->data, 4);
    const quint16 metricCount = read16(hhea->data, 34);
    // At least 1, so that the line has a height even where the font gives a zero or negative
    // ascent.
    const qint16 ascent = std::max<qint16>(1, qint16(read16(hhea->data, 4)));
    if (metricCount == 0)
        return font;

    QByteArray outlines;
    QByteArray offsets;
    bool changed = false;
    for (quint32 g = 0; g < glyphCount; ++g) {
        // Short offsets are stored halved: 100 means byte 200. The table has one entry more than
        // there are glyphs, so g + 1 also exists for the last one.
        const quint32 start = longOffsets ? read32(loca->data, 4 * g) : 2u * read16(loca->data, 2 * g);
        const quint32 end = longOffsets ? read32(loca->data, 4 * (g + 1)) : 2u * read16(loca->data, 2 * (g + 1));
        if (end < start || end > quint32(glyf->data.size()))
            return font;
        append32(offsets, quint32(outlines.size()));
        // Glyphs past the last metric share its advance: with 3 metrics, glyph 7 reads record 2,
        // at byte 8.
        const quint16 advance = read16(hmtx->data, 4 * std::min<qsizetype>(g, metricCount - 1));
        if (start == end && advance > 0 && glyphs.count(g)) {
            outlines += flatGlyph(advance, ascent);
            changed = true;
        } else {
            outlines += glyf->data.mid(start, end - start);
        }
        padToFour(outlines);
    }
    // The closing offset, which gives the last glyph its end.
    append32(offsets, quint32(outlines.size()));
    if (!changed)
        return font;
    glyf->data = outlines;
    loca->data = offsets;
    // The new loca holds 32-bit offsets whatever the old one held, so head has to say so.
    write16(head->data, 50, 1);
    // The whole-font checksum is left at zero: readers do not check it.
    head->data.replace(8, 4, QByteArray(4, '\0'));
    // A shorter maxp lacks these two limits. They are raised to the new outline's 2 points and 1
    // contour, never lowered.
    if (maxp->data.size() >= 10) {
        write16(maxp->data, 6, std::max<quint16>(read16(maxp->data, 6), 2));
        write16(maxp->data, 8, std::max<quint16>(read16(maxp->data, 8), 1));
    }

    // The header can be kept because the number of tables has not changed.
    QByteArray result = font.left(12);
    qsizetype offset = 12 + 16 * qsizetype(tables.size());
    QByteArray data;
    for (const Table& table : tables) {
        result += table.tag;
        append32(result, checksum(table.data));
        // The offset counts the padding of the tables before it; the length that follows is the
        // unpadded one.
        append32(result, quint32(offset + data.size()));
        append32(result, quint32(table.data.size()));
        data += table.data;
        padToFour(data);
    }
    return result + data;
}

} // namespace sm
