#include "rendering/text/GlyphRunText.h"

#include <QRawFont>

#include <algorithm>
#include <map>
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

    bool operator<(const GlyphKey& other) const
    {
        return std::tie(font, glyph, x, y) < std::tie(other.font, other.glyph, other.x, other.y);
    }
};

// Small numbers for the fonts of one line's runs, by face and size.
class FontNumbers {
public:
    int of(const QRawFont& font)
    {
        const QString key = font.familyName() + QChar(0x1f) + font.styleName() + QChar(0x1f) + QString::number(font.pixelSize());
        return m_numbers.emplace(key, int(m_numbers.size())).first->second;
    }

private:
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

} // namespace

std::vector<GlyphRunText> glyphRunsWithText(const SlideTextLayout& layout, const SlideTextLayout::Line& line, TextRange range)
{
    std::vector<GlyphRunText> result;
    const QList<QGlyphRun> runs = layout.glyphRuns(line, range);
    if (runs.isEmpty())
        return result;
    const QString& text = layout.text().string();
    const qsizetype end = std::min(range.end(), text.size());
    FontNumbers fontNumbers;

    // The characters whose glyphs overlap form one cluster (a glyph query for
    // one character of a cluster may give only some of its glyphs): each
    // character's cluster by the first character of it, found through the
    // glyphs they share.
    std::map<qsizetype, qsizetype> parent;
    const auto root = [&](qsizetype c) {
        while (parent[c] != c)
            c = parent[c] = parent[parent[c]];
        return c;
    };
    std::map<GlyphKey, qsizetype> glyphOwner;
    const auto addGlyphsOf = [&](qsizetype i) {
        parent[i] = i;
        for (const QGlyphRun& own : layout.glyphRuns(line, {i, characterLength(text, i, end)})) {
            const int font = fontNumbers.of(own.rawFont());
            const QList<quint32> glyphs = own.glyphIndexes();
            const QList<QPointF> positions = own.positions();
            for (qsizetype k = 0; k < glyphs.size() && k < positions.size(); ++k) {
                const auto [found, added] = glyphOwner.emplace(keyOf(font, glyphs[k], positions[k]), i);
                if (!added) {
                    const qsizetype a = root(found->second);
                    const qsizetype b = root(i);
                    parent[std::max(a, b)] = std::min(a, b);
                }
            }
        }
    };
    // A word of simple letters whose glyphs are as many as its characters,
    // left to right, gives one glyph to each character in order; any other
    // word (a ligature, marks, a right-to-left or reordered script) is asked
    // of one character at a time.
    for (qsizetype start = range.location; start < end;) {
        qsizetype stop = start + characterLength(text, start, end);
        if (!text.at(start).isSpace())
            while (stop < end && !text.at(stop).isSpace())
                stop += characterLength(text, stop, end);
        std::vector<qsizetype> characters;
        bool simple = true;
        for (qsizetype i = start; i < stop; i += characterLength(text, i, end)) {
            characters.push_back(i);
            const QChar::Script script = QChar::script(text.at(i).isHighSurrogate() ? text.mid(i, 2).toUcs4().value(0) : text.at(i).unicode());
            simple = simple && (script == QChar::Script_Latin || script == QChar::Script_Common || script == QChar::Script_Greek || script == QChar::Script_Cyrillic);
        }
        std::vector<std::pair<GlyphKey, double>> glyphs;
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
                parent[characters[k]] = characters[k];
                glyphOwner.emplace(glyphs[k].first, characters[k]);
            }
        } else {
            for (const qsizetype i : characters)
                addGlyphsOf(i);
        }
        start = stop;
    }
    std::map<qsizetype, std::vector<qsizetype>> clusterCharacters;
    for (const auto& [character, unused] : parent)
        clusterCharacters[root(character)].push_back(character);

    for (const QGlyphRun& run : runs) {
        GlyphRunText entry;
        entry.run = run;
        const int font = fontNumbers.of(run.rawFont());
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype count = std::min(glyphs.size(), positions.size());
        std::vector<std::vector<qsizetype>> clusters(static_cast<std::size_t>(count));
        for (qsizetype k = 0; k < count; ++k)
            if (const auto found = glyphOwner.find(keyOf(font, glyphs[k], positions[k])); found != glyphOwner.end())
                clusters[std::size_t(k)] = clusterCharacters[root(found->second)];

        entry.glyphText.resize(std::size_t(count));
        bool spelledOut = false;
        std::vector<qsizetype> characters;
        for (qsizetype first = 0; first < count;) {
            // The glyphs of one cluster stand side by side with the same characters.
            qsizetype last = first + 1;
            while (last < count && clusters[std::size_t(last)] == clusters[std::size_t(first)])
                ++last;
            const std::vector<qsizetype>& cluster = clusters[std::size_t(first)];
            characters.insert(characters.end(), cluster.begin(), cluster.end());
            const qsizetype glyphCount = last - first;
            if (cluster.empty() || glyphCount > 1)
                spelledOut = true;
            for (qsizetype k = 0; k < glyphCount && std::size_t(k) < cluster.size(); ++k) {
                // The last glyph takes the characters that are left.
                const bool rest = k == glyphCount - 1;
                QString& glyphText = entry.glyphText[std::size_t(first + k)];
                for (std::size_t c = std::size_t(k); c < (rest ? cluster.size() : std::size_t(k) + 1); ++c)
                    glyphText += text.mid(cluster[c], characterLength(text, cluster[c], end));
            }
            first = last;
        }
        if (spelledOut) {
            std::sort(characters.begin(), characters.end());
            characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
            for (qsizetype c : characters)
                entry.actualText += text.mid(c, characterLength(text, c, end));
        }
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace sm
