#include "rendering/text/GlyphRunText.h"

#include <QRawFont>

#include <algorithm>
#include <map>
#include <unordered_map>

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
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const
    {
        std::size_t h = std::hash<qint64>()(key.x);
        h = h * 31 + std::hash<qint64>()(key.y);
        h = h * 31 + std::hash<quint32>()(key.glyph);
        return h * 31 + std::hash<int>()(key.font);
    }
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
    std::unordered_map<GlyphKey, qsizetype, GlyphKeyHash> glyphOwner;
    glyphOwner.reserve(characterCount);
    const auto addGlyphsOf = [&](qsizetype i) {
        const qsizetype own = i - first;
        parent[std::size_t(own)] = own;
        for (const QGlyphRun& ownRun : layout.glyphRuns(line, {i, characterLength(text, i, end)})) {
            const int font = fontNumbers.of(ownRun.rawFont());
            const QList<quint32> glyphs = ownRun.glyphIndexes();
            const QList<QPointF> positions = ownRun.positions();
            for (qsizetype k = 0; k < glyphs.size() && k < positions.size(); ++k) {
                const auto [found, added] = glyphOwner.emplace(keyOf(font, glyphs[k], positions[k]), own);
                if (!added) {
                    const qsizetype a = root(found->second);
                    const qsizetype b = root(own);
                    parent[std::size_t(std::max(a, b))] = std::min(a, b);
                }
            }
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
                glyphOwner.emplace(glyphs[k].first, own);
            }
        } else {
            for (const qsizetype i : characters)
                addGlyphsOf(i);
        }
        start = stop;
    }
    // Each cluster's characters in reading order, under its first character.
    std::vector<std::vector<qsizetype>> clusterCharacters(characterCount);
    for (qsizetype c = 0; c < qsizetype(characterCount); ++c)
        if (parent[std::size_t(c)] >= 0)
            clusterCharacters[std::size_t(root(c))].push_back(c + first);
    const std::vector<qsizetype> noCharacters;

    std::vector<const std::vector<qsizetype>*> clusters;
    for (const QGlyphRun& run : runs) {
        GlyphRunText entry;
        entry.run = run;
        const int font = fontNumbers.of(run.rawFont());
        const QList<quint32> runGlyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype count = std::min(runGlyphs.size(), positions.size());
        clusters.assign(std::size_t(count), &noCharacters);
        for (qsizetype k = 0; k < count; ++k)
            if (const auto found = glyphOwner.find(keyOf(font, runGlyphs[k], positions[k])); found != glyphOwner.end())
                clusters[std::size_t(k)] = &clusterCharacters[std::size_t(root(found->second))];

        entry.glyphText.resize(std::size_t(count));
        bool spelledOut = false;
        characters.clear();
        for (qsizetype from = 0; from < count;) {
            // The glyphs of one cluster stand side by side with the same
            // characters (clusters are disjoint: the same list is the same
            // cluster).
            qsizetype last = from + 1;
            while (last < count && clusters[std::size_t(last)] == clusters[std::size_t(from)])
                ++last;
            const std::vector<qsizetype>& cluster = *clusters[std::size_t(from)];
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
