#include "rendering/text/GlyphRunText.h"

#include <QRawFont>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <tuple>

namespace sm {

namespace {

// A glyph as every glyph-run query of one line places it: its font, index
// and position (to a sixty-fourth of a device unit).
struct GlyphKey {
    int font = 0;
    quint32 glyph = 0;
    qint64 x = 0;
    qint64 y = 0;

    bool operator==(const GlyphKey& other) const = default;
    bool operator<(const GlyphKey& other) const
    {
        return std::tie(font, glyph, x, y) < std::tie(other.font, other.glyph, other.x, other.y);
    }
};

// A glyph some query gave a character. The first character a glyph was
// given to owns it; a later one that asked alone (not as one letter of a
// simple word) joins the owner's cluster.
struct GlyphClaim {
    GlyphKey key;
    qsizetype character = 0;
    bool joinsOwner = false;
};

// Small numbers for the fonts of one line's runs, by face and size. The
// runs of one line share their raw fonts, so a font seen before is found by
// identity without spelling out its name.
class GlyphRunFontNumbers {
public:
    int of(const QRawFont& font)
    {
        for (const auto& [seen, number] : m_seen)
            if (seen == font)
                return number;
        const QString key = font.familyName() + QChar(0x1f) + font.styleName() + QChar(0x1f) + QString::number(font.pixelSize());
        const int number = m_numbers.emplace(key, int(m_numbers.size())).first->second;
        m_seen.emplace_back(font, number);
        return number;
    }

private:
    std::vector<std::pair<QRawFont, int>> m_seen;
    std::map<QString, int> m_numbers;
};

GlyphKey keyOf(int font, quint32 glyph, QPointF position)
{
    return {font, glyph, qRound64(position.x() * 64.0), qRound64(position.y() * 64.0)};
}

// The length of the character at the index: 2 for a surrogate pair.
qsizetype characterLength(const QString& text, qsizetype index, qsizetype end)
{
    return text.at(index).isHighSurrogate() && index + 1 < end && text.at(index + 1).isLowSurrogate() ? 2 : 1;
}

QChar::Script scriptAt(const QString& text, qsizetype index)
{
    const QChar c = text.at(index);
    if (!c.isHighSurrogate())
        return QChar::script(c.unicode());
    // A high surrogate without its low one reads as the replacement character.
    const bool pair = index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return QChar::script(pair ? QChar::surrogateToUcs4(c, text.at(index + 1)) : char32_t(QChar::ReplacementCharacter));
}

// The runs of a range of printable Latin-1 characters (no marks, no
// surrogates) that hold exactly one glyph per character, left to right, each
// glyph standing for its character in order. Most slide text is such a
// range: it is told without asking the line for each word's glyphs, which
// costs more than the rest of the page's text. Nothing when the range is
// not plain in this way (a ligature, a glyph missing or added, another
// script), and the glyphs are matched to their characters as below.
std::optional<std::vector<GlyphRunText>> plainGlyphRunsWithText(const QList<QGlyphRun>& runs, const QString& text, qsizetype first,
                                                                qsizetype end)
{
    for (qsizetype i = first; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        // Soft hyphens and controls may draw no glyph or another one.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad || c > 0xff)
            return std::nullopt;
    }
    const qsizetype characterCount = end > first ? end - first : 0;
    qsizetype glyphCount = 0;
    std::optional<double> lastX;
    for (const QGlyphRun& run : runs) {
        const QList<QPointF> positions = run.positions();
        if (positions.size() != run.glyphIndexes().size())
            return std::nullopt;
        for (const QPointF& position : positions) {
            if (lastX && !(position.x() > *lastX))
                return std::nullopt;
            lastX = position.x();
        }
        glyphCount += positions.size();
    }
    if (glyphCount != characterCount)
        return std::nullopt;
    std::vector<GlyphRunText> result;
    result.reserve(std::size_t(runs.size()));
    qsizetype next = first;
    for (const QGlyphRun& run : runs) {
        GlyphRunText entry;
        entry.run = run;
        entry.glyphText.reserve(std::size_t(run.glyphIndexes().size()));
        for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k)
            entry.glyphText.emplace_back(text.at(next++));
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace

std::vector<GlyphRunText> glyphRunsWithText(const SlideTextLayout& layout, const SlideTextLayout::Line& line, TextRange range)
{
    std::vector<GlyphRunText> result;
    const QList<QGlyphRun> runs = layout.glyphRuns(line, range);
    if (runs.isEmpty())
        return result;
    const QString& text = layout.text().string();
    const qsizetype end = std::min(range.end(), text.size());
    const qsizetype first = range.location;
    if (std::optional<std::vector<GlyphRunText>> plain = plainGlyphRunsWithText(runs, text, first, end))
        return std::move(*plain);
    const std::size_t characterCount = end > first ? std::size_t(end - first) : 0;
    GlyphRunFontNumbers fontNumbers;

    // The characters whose glyphs overlap form one cluster (a glyph query for
    // one character of a cluster may give only some of its glyphs): each
    // character's cluster by the first character of it, found through the
    // glyphs they share. Indexes count from the range's start; -1 marks a
    // position that starts no character (a low surrogate).
    std::vector<qsizetype> parent(characterCount, -1);
    const auto root = [&](qsizetype c) {
        while (parent[std::size_t(c)] != c)
            c = parent[std::size_t(c)] = parent[std::size_t(parent[std::size_t(c)])];
        return c;
    };
    std::vector<GlyphClaim> claims;
    claims.reserve(characterCount);
    const auto addGlyphsOf = [&](qsizetype i) {
        const qsizetype own = i - first;
        parent[std::size_t(own)] = own;
        for (const QGlyphRun& ownRun : layout.glyphRuns(line, {i, characterLength(text, i, end)})) {
            const int font = fontNumbers.of(ownRun.rawFont());
            const QList<quint32> glyphs = ownRun.glyphIndexes();
            const QList<QPointF> positions = ownRun.positions();
            for (qsizetype k = 0; k < glyphs.size() && k < positions.size(); ++k)
                claims.push_back({keyOf(font, glyphs[k], positions[k]), own, true});
        }
    };
    // A word of simple letters whose glyphs are as many as its characters,
    // left to right, gives one glyph to each character in order; any other
    // word (a ligature, marks, a right-to-left or reordered script) is asked
    // of one character at a time.
    std::vector<qsizetype> characters;
    std::vector<std::pair<GlyphKey, double>> glyphs;
    for (qsizetype start = first; start < end;) {
        qsizetype stop = start + characterLength(text, start, end);
        if (!text.at(start).isSpace())
            while (stop < end && !text.at(stop).isSpace())
                stop += characterLength(text, stop, end);
        characters.clear();
        bool simple = true;
        for (qsizetype i = start; i < stop; i += characterLength(text, i, end)) {
            characters.push_back(i);
            const QChar::Script script = scriptAt(text, i);
            simple = simple && (script == QChar::Script_Latin || script == QChar::Script_Common || script == QChar::Script_Greek || script == QChar::Script_Cyrillic);
        }
        glyphs.clear();
        if (simple && characters.size() > 1) {
            for (const QGlyphRun& own : layout.glyphRuns(line, {start, stop - start})) {
                const int font = fontNumbers.of(own.rawFont());
                const QList<quint32> indexes = own.glyphIndexes();
                const QList<QPointF> positions = own.positions();
                for (qsizetype k = 0; k < indexes.size() && k < positions.size(); ++k)
                    glyphs.emplace_back(keyOf(font, indexes[k], positions[k]), positions[k].x());
            }
            for (std::size_t k = 1; k < glyphs.size(); ++k)
                simple = simple && glyphs[k].second > glyphs[k - 1].second;
        }
        if (simple && characters.size() > 1 && glyphs.size() == characters.size()) {
            for (std::size_t k = 0; k < characters.size(); ++k) {
                const qsizetype own = characters[k] - first;
                parent[std::size_t(own)] = own;
                claims.push_back({glyphs[k].first, own, false});
            }
        } else {
            for (const qsizetype i : characters)
                addGlyphsOf(i);
        }
        start = stop;
    }
    // Each glyph's owner is its first claim; characters that claimed an
    // owned glyph alone share a cluster with its owner, which is the first
    // character of either.
    std::stable_sort(claims.begin(), claims.end(), [](const GlyphClaim& a, const GlyphClaim& b) { return a.key < b.key; });
    for (std::size_t owner = 0, k = 1; k < claims.size(); ++k) {
        if (!(claims[k].key == claims[owner].key)) {
            owner = k;
            continue;
        }
        if (!claims[k].joinsOwner)
            continue;
        const qsizetype a = root(claims[owner].character);
        const qsizetype b = root(claims[k].character);
        parent[std::size_t(std::max(a, b))] = std::min(a, b);
    }
    const auto ownerOf = [&](const GlyphKey& key) -> const GlyphClaim* {
        const auto found = std::lower_bound(claims.begin(), claims.end(), key, [](const GlyphClaim& claim, const GlyphKey& k) { return claim.key < k; });
        return found != claims.end() && found->key == key ? &*found : nullptr;
    };
    // Each cluster's characters in reading order, in one list ordered by
    // cluster: a cluster's characters start at its first character's offset.
    std::vector<qsizetype> clusterStart(characterCount + 1, 0);
    for (qsizetype c = 0; c < qsizetype(characterCount); ++c)
        if (parent[std::size_t(c)] >= 0)
            ++clusterStart[std::size_t(root(c)) + 1];
    for (std::size_t c = 0; c < characterCount; ++c)
        clusterStart[c + 1] += clusterStart[c];
    std::vector<qsizetype> clusterMembers(std::size_t(clusterStart[characterCount]));
    {
        std::vector<qsizetype> filled(clusterStart.begin(), clusterStart.end() - 1);
        for (qsizetype c = 0; c < qsizetype(characterCount); ++c)
            if (parent[std::size_t(c)] >= 0)
                clusterMembers[std::size_t(filled[std::size_t(root(c))]++)] = c + first;
    }
    const auto clusterOf = [&](qsizetype cluster) {
        if (cluster < 0)
            return std::span<const qsizetype>();
        const qsizetype from = clusterStart[std::size_t(cluster)];
        return std::span<const qsizetype>(clusterMembers).subspan(std::size_t(from), std::size_t(clusterStart[std::size_t(cluster) + 1] - from));
    };

    // Each glyph's cluster by its first character; -1 for a glyph no
    // character's query gave.
    std::vector<qsizetype> glyphClusters;
    for (const QGlyphRun& run : runs) {
        GlyphRunText entry;
        entry.run = run;
        const int font = fontNumbers.of(run.rawFont());
        const QList<quint32> runGlyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype count = std::min(runGlyphs.size(), positions.size());
        glyphClusters.assign(std::size_t(count), -1);
        for (qsizetype k = 0; k < count; ++k)
            if (const GlyphClaim* owner = ownerOf(keyOf(font, runGlyphs[k], positions[k])))
                glyphClusters[std::size_t(k)] = root(owner->character);

        entry.glyphText.resize(std::size_t(count));
        bool spelledOut = false;
        characters.clear();
        for (qsizetype from = 0; from < count;) {
            // The glyphs of one cluster stand side by side with the same characters.
            qsizetype last = from + 1;
            while (last < count && glyphClusters[std::size_t(last)] == glyphClusters[std::size_t(from)])
                ++last;
            const std::span<const qsizetype> cluster = clusterOf(glyphClusters[std::size_t(from)]);
            characters.insert(characters.end(), cluster.begin(), cluster.end());
            const qsizetype glyphCount = last - from;
            if (cluster.empty() || glyphCount > 1)
                spelledOut = true;
            for (qsizetype k = 0; k < glyphCount && std::size_t(k) < cluster.size(); ++k) {
                // The last glyph takes the characters that are left.
                const bool rest = k == glyphCount - 1;
                QString& glyphText = entry.glyphText[std::size_t(from + k)];
                for (std::size_t c = std::size_t(k); c < (rest ? cluster.size() : std::size_t(k) + 1); ++c)
                    glyphText += QStringView(text).mid(cluster[c], characterLength(text, cluster[c], end));
            }
            from = last;
        }
        if (spelledOut) {
            std::sort(characters.begin(), characters.end());
            characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
            for (qsizetype c : characters)
                entry.actualText += QStringView(text).mid(c, characterLength(text, c, end));
        }
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace sm
