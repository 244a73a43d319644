#pragma once
// Text with runs of attributes: what themes style and views draw.
//
// An AttributedString is a QString plus a list of runs that cover it exactly,
// each run a range with one TextAttributes value. Runs are kept canonical:
// none is empty and no two neighbours carry equal attributes (they are
// merged as soon as an edit makes them equal), so two strings with the same
// text and the same attributes per character compare equal and hash alike.
//
// Indexes, lengths and ranges count UTF-16 code units, like QString. A range
// that reaches past the end is clipped to the text; a location past the end
// is taken as the end.
//
// It is a value: copies are independent. The rendering layer converts it to
// Qt's text layout.
//
// Runs share their attributes: each run points at an immutable TextAttributes
// value, and runs with equal attributes (a long list's bullets, items and line
// ends) point at one value, so a text of many runs costs one value per
// distinct set of attributes plus a pointer per run. An edit gives the runs it
// changes values of their own; sharing never shows in equality or hashing,
// which compare the values.

#include "platform/TextAttributes.h"

#include "SlidemillLib/Hash.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace sm {

// A start index and a length, in UTF-16 code units.
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    bool isEmpty() const { return length == 0; }
    bool contains(qsizetype index) const { return index >= location && index < end(); }
    // The overlap of two ranges; empty (at the later start) when they do not meet.
    TextRange intersected(const TextRange& other) const;

    bool operator==(const TextRange&) const = default;
    Hash hash() const { return hashMembers(location, length); }
};

class AttributedString {
public:
    struct Run {
        TextRange range;
        // Never null; shared with other runs of equal attributes.
        std::shared_ptr<const TextAttributes> sharedAttributes;

        const TextAttributes& attributes() const { return *sharedAttributes; }
        bool hasSameAttributes(const Run& other) const
        {
            return sharedAttributes == other.sharedAttributes || *sharedAttributes == *other.sharedAttributes;
        }
        bool operator==(const Run& other) const { return range == other.range && hasSameAttributes(other); }
        Hash hash() const { return hashMembers(range, attributes()); }
    };

    // Called with each run (or stretch) and a stop flag; setting the flag ends
    // the walk.
    using RunVisitor = std::function<void(const TextAttributes& attributes, TextRange range, bool& stop)>;

    AttributedString() = default;
    // The text with the attributes over its whole length.
    explicit AttributedString(const QString& text, const TextAttributes& attributes = {});

    const QString& string() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    // (0, length)
    TextRange range() const { return {0, length()}; }
    // The canonical runs, in order; none for an empty string.
    const std::vector<Run>& runs() const { return m_runs; }

    // The attributes of the character at the index, and the whole run that
    // shares them. An index at or past the end gives no attributes and an
    // empty range at the end.
    TextAttributes attributesAt(qsizetype index, TextRange* effectiveRange = nullptr) const;
    // The runs that meet the range, each clipped to it.
    void enumerateRuns(TextRange range, const RunVisitor& visit) const;
    void enumerateRuns(const RunVisitor& visit) const { enumerateRuns(range(), visit); }
    // The longest stretches of the range over which one key keeps one value
    // (absent counts as a value), each with the attributes of its first run.
    void enumerateAttribute(TextAttributeKey key, TextRange range, const RunVisitor& visit) const;

    // A new string of the characters in the range, with their attributes.
    AttributedString substring(TextRange range) const;

    // Editing.
    void append(const AttributedString& other);
    void append(const QString& text, const TextAttributes& attributes = {});
    void insert(qsizetype index, const AttributedString& other);
    void insert(qsizetype index, const QString& text, const TextAttributes& attributes = {});
    // Replaces the characters of the range by the other string and its attributes.
    void replace(TextRange range, const AttributedString& other);
    // Replaces the characters of the range by plain text, which takes the
    // attributes of the range's first character (of the character before it
    // when the range is empty, of the first character when the text starts
    // there; none in an empty string), so that typing extends the run it
    // lands in.
    void replace(TextRange range, const QString& text);
    void remove(TextRange range);
    // The range's characters carry exactly these attributes afterwards.
    void setAttributes(const TextAttributes& attributes, TextRange range);
    // The present keys of the attributes replace those keys over the range;
    // other keys stay.
    void addAttributes(const TextAttributes& attributes, TextRange range);
    void removeAttribute(TextAttributeKey key, TextRange range);

    // Gives back the spare room that edits left, for a text kept long (a
    // view's): the runs', and the characters' unless they are shared with
    // another string (which would make them a copy of their own).
    void squeeze();

    bool operator==(const AttributedString& other) const { return m_text == other.m_text && m_runs == other.m_runs; }
    bool operator!=(const AttributedString& other) const { return !(*this == other); }
    Hash hash() const { return hashMembers(m_text, m_runs); }

    // The text with "|" between runs and each run's attributes, for tests.
    QString debugDescription() const;

private:
    TextRange clipped(TextRange r) const;
    // Before the text changes: a text that shares its characters becomes
    // one of its own length, with room for `added` more.
    void ownText(qsizetype added);
    // Makes a run boundary at the position; returns the index of the run that
    // starts there (runs().size() at the end).
    std::size_t splitAt(qsizetype position);
    // Merges equal neighbours, drops empty runs and recomputes the starts.
    void normalize();
    // Lets the runs in [first, last) share the value of an earlier nearby run
    // with equal attributes, so that texts built piece by piece (a list, item
    // after item) keep one value per distinct set of attributes.
    void shareAttributes(std::size_t first, std::size_t last);
    // Applies a change to the attributes of every run in the range.
    void editAttributes(TextRange range, const std::function<void(TextAttributes&)>& edit);

    QString m_text;
    std::vector<Run> m_runs;
};

// The strings, with the separator between neighbours (a list's
// componentsJoinedByAttributedString:); an empty list gives an empty string.
AttributedString componentsJoinedByAttributedString(const std::vector<AttributedString>& strings,
                                                    const AttributedString& separator);

} // namespace sm
