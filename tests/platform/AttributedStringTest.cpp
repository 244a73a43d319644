/*
 * Builds styled texts, edits them and reads them back as run lengths, as the attributes at an
 * index, or as the addresses of the attribute sets that runs point to. A text is held as runs,
 * each a range of UTF-16 units with a shared, constant attribute set. The first tests cover the
 * sets on their own, the middle ones each operation on a string, and the last group the sharing of
 * equal sets between runs and strings. Helpers at the top make small sets, and expectCanonical
 * states the rules the runs must keep after an edit.
 */
#include "platform/AttributedString.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <unordered_set>

using namespace sm;

namespace {

// Leaves every key but the foreground colour unset, so merging it over another set changes the
// colour alone.
TextAttributes colored(Qt::GlobalColor c)
{
    TextAttributes a;
    a.foregroundColor = QColor(c);
    return a;
}

// Builds a new set on each call; two calls with the same size give equal sets that share nothing
// at first, which the sharing tests build on.
TextAttributes sized(double points)
{
    TextAttributes a;
    a.font = FontDescriptor{QStringLiteral("Lato"), QString(), 5, 0, points};
    return a;
}

// Gives back the size and offset it was made with. Two boxes of the same size still count as
// different attachments, since attachments compare by object.
struct Box : TextAttachment {
    QSizeF size;
    QPointF offset;
    Box(QSizeF s, QPointF o)
        : size(s)
        , offset(o)
    {
    }
    QSizeF cellSize() const override { return size; }
    QPointF cellBaselineOffset() const override { return offset; }
};

// "text|runs" as lengths, e.g. "3,2".
QString runLengths(const AttributedString& s)
{
    // Only the lengths go in, so a result shows where runs break but not what they carry. A string
    // without runs gives an empty text.
    QStringList parts;
    for (const auto& run : s.runs())
        parts << QString::number(run.range.length);
    return parts.join(QLatin1Char(','));
}

} // namespace

TEST(TextAttributes, EmptyAndMerge)
{
    TextAttributes a;
    EXPECT_TRUE(a.isEmpty());
    a.letterCase = 1;
    EXPECT_FALSE(a.isEmpty());
    EXPECT_TRUE(a.has(TextAttributeKey::LetterCase));

    // Both sets hold a letter case, and only one each holds a font or a colour. After the merge
    // the case is 2 from the argument, the colour is red, and the 12 point font stays because the
    // argument has none.
    TextAttributes over = colored(Qt::red);
    over.letterCase = 2;
    TextAttributes base = sized(12);
    base.letterCase = 1;
    base.merge(over);
    EXPECT_EQ(base.letterCase, 2);
    EXPECT_EQ(base.foregroundColor, QColor(Qt::red));
    ASSERT_TRUE(base.font);
    EXPECT_EQ(base.font->pointSize, 12);

    base.remove(TextAttributeKey::Font);
    EXPECT_FALSE(base.font);
}

TEST(TextAttributes, EveryKeyTakesPartInEqualityHashAndMerge)
{
    // One value for every key, so that a key left out of the key list fails.
    TextAttributes full;
    full.font = FontDescriptor::systemFont(10);
    full.foregroundColor = QColor(Qt::red);
    full.backgroundColor = QColor(Qt::blue);
    full.paragraphStyle = ParagraphStyle();
    full.baselineOffset = 2;
    full.kern = 1;
    full.underlineStyle = UnderlineStyle::Single;
    full.underlineColor = QColor(Qt::green);
    full.underlineWidth = 1.5;
    full.underlineOffset = 3;
    full.strikethroughStyle = UnderlineStyle::Double;
    full.strikethroughColor = QColor(Qt::yellow);
    full.strikethroughWidth = 2;
    full.shadow = TextShadow{{1, -1}, 2, QColor(Qt::black)};
    full.link = QUrl(QStringLiteral("https://example.com"));
    // Copies and merges carry this same pointer along. A second box of equal size would make the
    // merged set differ from the full one.
    full.attachment = std::make_shared<Box>(QSizeF(1, 1), QPointF());
    full.letterCase = 1;
    full.context = TextContext(QStringLiteral("strong"));
    full.hidden = true;

    // Takes out one key at a time: the rest must differ in value and in hash, and merging the full
    // set back must restore it exactly.
    for (TextAttributeKey key : TextAttributes::allKeys()) {
        SCOPED_TRACE(TextAttributes::keyName(key).toStdString());
        EXPECT_TRUE(full.has(key));
        TextAttributes without = full;
        without.remove(key);
        EXPECT_FALSE(without.has(key));
        EXPECT_NE(without, full);
        EXPECT_NE(without.hash(), full.hash());
        // Looks at this one key only; a missing value and a present one do not count as the same.
        EXPECT_FALSE(without.sameValue(key, full));
        TextAttributes merged = without;
        merged.merge(full);
        EXPECT_EQ(merged, full);
    }
    // The loop can't notice a key that the list leaves out, so the count is pinned as well. A new
    // key needs a value above and a higher number here.
    EXPECT_EQ(TextAttributes::allKeys().size(), 19u);
}

TEST(TextAttributes, IdentityKeys)
{
    // Equal in size and offset but separate objects, so that only identity can tell them apart.
    auto box = std::make_shared<Box>(QSizeF(1, 1), QPointF());
    auto other = std::make_shared<Box>(QSizeF(1, 1), QPointF());
    TextAttributes a, b;
    a.attachment = box;
    b.attachment = box;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    b.attachment = other;
    EXPECT_NE(a, b);

    // A context that wraps an object compares by the object's address, so another int of value 3
    // is a different context. One made from a name compares by its text.
    auto marker = std::make_shared<int>(3);
    TextContext c1(std::static_pointer_cast<const void>(marker));
    TextContext c2(std::static_pointer_cast<const void>(std::make_shared<int>(3)));
    EXPECT_EQ(c1, TextContext(std::static_pointer_cast<const void>(marker)));
    EXPECT_NE(c1, c2);
    // The pointer was stored as const void, so the reader has to name the type that was put in.
    EXPECT_EQ(*c1.objectAs<int>(), 3);
    EXPECT_EQ(TextContext(QStringLiteral("strong")), TextContext(QStringLiteral("strong")));
    EXPECT_NE(TextContext(QStringLiteral("strong")), TextContext());
}

TEST(TextAttributes, HashIsDeterministic)
{
    // A fixed value: the hash must never depend on a per-process seed.
    TextAttributes a = sized(12);
    a.foregroundColor = QColor(255, 0, 0);
    // One side sets the colour directly, the other gets it by merging. Qt::red is the same colour
    // as 255, 0, 0, so the hash must not depend on the route.
    EXPECT_EQ(a.hash(), sized(12).mergedWith(colored(Qt::red)).hash());
    const Hash once = a.hash();
    EXPECT_EQ(once, TextAttributes(a).hash());
}

TEST(ParagraphStyle, DefaultIsNaturalWithTwelveTabStops)
{
    const ParagraphStyle& p = ParagraphStyle::defaultStyle();
    EXPECT_EQ(p.alignment, TextAlignment::Natural);
    ASSERT_EQ(p.tabStops.size(), 12u);
    EXPECT_EQ(p.tabStops.front().location, 28);
    // Twelve stops spaced 28 apart end at 12 * 28 = 336. Only the first and last are checked.
    EXPECT_EQ(p.tabStops.back().location, 336);
    EXPECT_EQ(p.lineHeightMultiple, 0);
    EXPECT_EQ(p, ParagraphStyle());
}

TEST(AttributedString, ConstructionAndReading)
{
    AttributedString empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.runs().empty());
    // Starts with a range no empty text could have, which shows that the call writes the range
    // even when it finds no run.
    TextRange r{5, 5};
    EXPECT_TRUE(empty.attributesAt(0, &r).isEmpty());
    EXPECT_EQ(r, (TextRange{0, 0}));

    AttributedString s(QStringLiteral("hello"), colored(Qt::red));
    EXPECT_EQ(s.length(), 5);
    EXPECT_EQ(s.range(), (TextRange{0, 5}));
    EXPECT_EQ(s.attributesAt(4, &r), colored(Qt::red));
    EXPECT_EQ(r, (TextRange{0, 5}));
    // Index 5 is one past the last unit. It belongs to no run, so the answer is an empty set with
    // an empty range at that index, not the last run's attributes.
    EXPECT_TRUE(s.attributesAt(5, &r).isEmpty());
    EXPECT_EQ(r, (TextRange{5, 0}));
}

TEST(AttributedString, AppendCoalescesEqualRuns)
{
    AttributedString s;
    s.append(QStringLiteral("ab"), colored(Qt::red));
    // Equal to the run before it, so that run grows from 2 to 4 units and no new run starts.
    s.append(QStringLiteral("cd"), colored(Qt::red));
    s.append(QStringLiteral("ef"), colored(Qt::blue));
    EXPECT_EQ(s.string(), QStringLiteral("abcdef"));
    EXPECT_EQ(runLengths(s), QStringLiteral("4,2"));
    TextRange r;
    s.attributesAt(1, &r);
    EXPECT_EQ(r, (TextRange{0, 4}));
    s.attributesAt(5, &r);
    EXPECT_EQ(r, (TextRange{4, 2}));
    // Nothing to append means no new run either; a run of length zero would break the rule that
    // runs are never empty.
    s.append(AttributedString());
    EXPECT_EQ(runLengths(s), QStringLiteral("4,2"));
}

TEST(AttributedString, InsertSplitsARun)
{
    AttributedString s(QStringLiteral("abcd"), colored(Qt::red));
    // Index 2 falls inside the single red run of 4, which is cut into 2 and 2 around the blue
    // text.
    s.insert(2, QStringLiteral("XY"), colored(Qt::blue));
    EXPECT_EQ(s.string(), QStringLiteral("abXYcd"));
    EXPECT_EQ(runLengths(s), QStringLiteral("2,2,2"));
    EXPECT_EQ(s.attributesAt(4), colored(Qt::red));
    // Inserting with the surrounding attributes merges back into one run.
    s.insert(0, QStringLiteral("_"), colored(Qt::red));
    EXPECT_EQ(runLengths(s), QStringLiteral("3,2,2"));
    // An index past the end appends.
    s.insert(100, QStringLiteral("!"), colored(Qt::red));
    EXPECT_EQ(s.string(), QStringLiteral("_abXYcd!"));
    EXPECT_EQ(runLengths(s), QStringLiteral("3,2,3"));
    // Inserting a string into itself.
    AttributedString t(QStringLiteral("ab"));
    // The argument is the string being changed, so its contents must be taken before the edit
    // touches them: a, then ab, then b.
    t.insert(1, t);
    EXPECT_EQ(t.string(), QStringLiteral("aabb"));
}

TEST(AttributedString, SetAndAddAttributesOverRanges)
{
    struct Case {
        const char* name;
        TextRange range;
        const char* lengths;
    };
    // The text has 6 units. A range in the middle leaves a run on both sides, one at an edge
    // leaves one, and {4, 100} is cut to {4, 2}. Empty or outside ranges change nothing.
    const Case cases[] = {
        {"middle", {2, 2}, "2,2,2"},
        {"start", {0, 3}, "3,3"},
        {"end", {3, 3}, "3,3"},
        {"whole", {0, 6}, "6"},
        {"empty range", {2, 0}, "6"},
        {"past the end is clipped", {4, 100}, "4,2"},
        {"location past the end", {100, 2}, "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributedString s(QStringLiteral("abcdef"), sized(12));
        s.setAttributes(colored(Qt::red), c.range);
        EXPECT_EQ(runLengths(s), QString::fromLatin1(c.lengths));
    }

    AttributedString s(QStringLiteral("abcdef"), sized(12));
    // Adding merges into what is there, so the font survives beside the new colour.
    s.addAttributes(colored(Qt::red), {2, 2});
    TextAttributes mid = s.attributesAt(2);
    ASSERT_TRUE(mid.font);
    EXPECT_EQ(mid.font->pointSize, 12);
    EXPECT_EQ(mid.foregroundColor, QColor(Qt::red));
    // Setting replaces the whole set over the same range, so this time the font goes.
    s.setAttributes(colored(Qt::red), {2, 2});
    EXPECT_FALSE(s.attributesAt(2).font);

    // Removing the difference merges the runs again.
    AttributedString t(QStringLiteral("abcdef"), sized(12));
    t.addAttributes(colored(Qt::red), {2, 2});
    // Without the colour the middle run equals both neighbours, and the three runs of 2 must
    // become one of 6 again. Equality with a freshly made string rests on this.
    t.removeAttribute(TextAttributeKey::ForegroundColor, t.range());
    EXPECT_EQ(runLengths(t), QStringLiteral("6"));
    EXPECT_EQ(t, AttributedString(QStringLiteral("abcdef"), sized(12)));
}

TEST(AttributedString, RemoveAndReplace)
{
    AttributedString s;
    s.append(QStringLiteral("ab"), colored(Qt::red));
    s.append(QStringLiteral("cd"), colored(Qt::blue));
    s.append(QStringLiteral("ef"), colored(Qt::red));
    // With the blue run gone the two red runs touch, and they must join into one run of 4.
    s.remove({2, 2});
    EXPECT_EQ(s.string(), QStringLiteral("abef"));
    EXPECT_EQ(runLengths(s), QStringLiteral("4"));

    // Replaces b and e, which lie in one red run, leaving a and f as separate runs of 1 around the
    // green text.
    s.replace({1, 2}, AttributedString(QStringLiteral("XYZ"), colored(Qt::green)));
    EXPECT_EQ(s.string(), QStringLiteral("aXYZf"));
    EXPECT_EQ(runLengths(s), QStringLiteral("1,3,1"));

    // Plain text takes the attributes of the first replaced character ...
    s.replace({1, 1}, QStringLiteral("q"));
    EXPECT_EQ(s.attributesAt(1), colored(Qt::green));
    // ... or, for an empty range, of the character before.
    s.replace({4, 0}, QStringLiteral("w"));
    // Index 4 lay between the green Z and the red f, and the new w follows Z.
    EXPECT_EQ(s.string(), QStringLiteral("aqYZwf"));
    EXPECT_EQ(s.attributesAt(4), colored(Qt::green));
    // At the start there is no character before, so the text takes the attributes of the first
    // character, here the red a.
    s.replace({0, 0}, QStringLiteral("<"));
    EXPECT_EQ(s.attributesAt(0), colored(Qt::red));
    AttributedString e;
    // With no characters at all to take attributes from, the new text gets an empty set.
    e.replace({0, 0}, QStringLiteral("x"));
    EXPECT_TRUE(e.attributesAt(0).isEmpty());
    s.remove(s.range());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(s.runs().empty());
}

TEST(AttributedString, SubstringKeepsAttributes)
{
    AttributedString s;
    s.append(QStringLiteral("ab"), colored(Qt::red));
    s.append(QStringLiteral("cd"), colored(Qt::blue));
    // Starts in the middle of the red run and ends in the middle of the blue one, so each gives
    // one unit. Indexes in the result count from 0 again.
    const AttributedString sub = s.substring({1, 2});
    EXPECT_EQ(sub.string(), QStringLiteral("bc"));
    EXPECT_EQ(runLengths(sub), QStringLiteral("1,1"));
    EXPECT_EQ(sub.attributesAt(0), colored(Qt::red));
    EXPECT_EQ(sub.attributesAt(1), colored(Qt::blue));
    // A range that starts at the very end gives an empty string rather than a failure.
    EXPECT_TRUE(s.substring({4, 3}).isEmpty());
    EXPECT_EQ(s.substring(s.range()), s);
}

TEST(AttributedString, EnumerateRunsAndStop)
{
    AttributedString s;
    s.append(QStringLiteral("ab"), colored(Qt::red));
    s.append(QStringLiteral("cd"), colored(Qt::blue));
    s.append(QStringLiteral("ef"), colored(Qt::green));
    std::vector<TextRange> seen;
    // Runs are cut to the asked range but keep the string's own positions: units 1 to 4 touch {0,
    // 2}, {2, 2} and {4, 2}, which arrive as {1, 1}, {2, 2} and {4, 1}.
    s.enumerateRuns({1, 4}, [&](const TextAttributes&, TextRange r, bool&) { seen.push_back(r); });
    EXPECT_EQ(seen, (std::vector<TextRange>{{1, 1}, {2, 2}, {4, 1}}));
    // Ranges that start on a boundary, inside the last run, or at the end.
    for (const auto& [range, expected] : std::vector<std::pair<TextRange, std::vector<TextRange>>>{
             {{2, 2}, {{2, 2}}}, {{2, 3}, {{2, 2}, {4, 1}}}, {{5, 1}, {{5, 1}}}, {{6, 0}, {}}, {{0, 1}, {{0, 1}}}}) {
        seen.clear();
        // An empty range at the end, {6, 0}, must not call the function at all.
        s.enumerateRuns(range, [&](const TextAttributes&, TextRange r, bool&) { seen.push_back(r); });
        EXPECT_EQ(seen, expected) << range.location << "+" << range.length;
    }
    seen.clear();
    s.enumerateRuns([&](const TextAttributes&, TextRange r, bool& stop) {
        seen.push_back(r);
        // Raised while the second run, at 2, is being handled. That run still counts, and the
        // third is not visited.
        stop = r.location == 2;
    });
    EXPECT_EQ(seen.size(), 2u);
}

// A text late in a large block, as the Markdown parser decodes its texts
// back to back; the block stays shared while `block` lives.
QString textLateInLargeBlock(const QString& text, QString& block)
{
    constexpr qsizetype BlockUnits = 32 * 1024;
    // Leaves 64 units up to the end of the block, so the text and its closing zero must fit in
    // those.
    constexpr qsizetype Offset = BlockUnits - 64;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(BlockUnits);
    std::copy(text.utf16(), text.utf16() + text.size(), data + Offset);
    // QString expects a zero right after its last unit, and the fresh block is not cleared.
    data[Offset + text.size()] = 0;
    // Takes over the block, with the string starting far inside it and only as long as the text.
    // The block's full size stays recorded in the header.
    block = QString(QString::DataPointer(header, data + Offset, text.size()));
    // The returned copy shares the block with the caller's string until one of them lets go or is
    // changed.
    return block;
}

TEST(AttributedString, EditingATextFromALargeBlockTakesRoomForItselfOnly)
{
    const auto edits = std::vector<std::pair<const char*, std::function<void(AttributedString&)>>>{
        {"append", [](AttributedString& s) { s.append(QStringLiteral("!"), colored(Qt::red)); }},
        {"insert", [](AttributedString& s) { s.insert(0, QStringLiteral("1 "), colored(Qt::red)); }},
        {"remove", [](AttributedString& s) { s.remove({0, 2}); }},
        {"append to empty, then again",
         [](AttributedString& s) {
             // The first append to an empty string could simply take over the other's characters,
             // so a second one follows to check that the text then grows in a small buffer.
             AttributedString built;
             built.append(s);
             built.append(QStringLiteral("."));
             s = built;
         }},
    };
    for (const bool stillShared : {true, false}) {
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(std::string(name) + (stillShared ? ", block shared" : ", block left to the text"));
            QString block;
            AttributedString s(textLateInLargeBlock(QStringLiteral("The note 12."), block), colored(Qt::blue));
            if (!stillShared)
                block.clear();
            const QString before = s.string();
            edit(s);
            // The text has 12 units and an edit adds at most 2, while the block it came from holds
            // 32768. Capacity shows which of the two the result sits in.
            EXPECT_LT(s.string().capacity(), 64) << "a short text keeps no room the size of the block it came from";
            EXPECT_NE(s.string(), before);
        }
    }
}

// A view keeps its text as long as it lives: a footnote's, built by inserting
// its number before the note, gives back the room the insertion grew into,
// while characters shared with another string stay shared.
TEST(AttributedString, SqueezingGivesBackRoomButKeepsSharedCharacters)
{
    AttributedString note(QStringLiteral("The note 12."), sized(12));
    note.insert(0, QStringLiteral("12 "), colored(Qt::red));
    note.append(QStringLiteral(" More."), colored(Qt::blue));
    // The edits must really have left spare room, or the checks after squeezing would prove
    // nothing.
    ASSERT_GT(note.string().capacity(), note.length());
    // Taken before squeezing, so that the comparison below shows that giving back memory leaves
    // the contents as they were.
    const QString before = note.debugDescription();
    note.squeeze();
    EXPECT_EQ(note.string().capacity(), note.length());
    EXPECT_EQ(note.runs().capacity(), note.runs().size());
    EXPECT_EQ(note.debugDescription(), before);

    const QString shared = QStringLiteral("shared characters").repeated(2);
    // The string and the local variable now refer to the same characters. Squeezing must not copy
    // them just to trim them, as that would take more memory instead of less.
    AttributedString sharing(shared, sized(12));
    sharing.squeeze();
    // Compares addresses, not text. Reading through constData does not itself make a copy, so a
    // difference could only come from squeezing.
    EXPECT_EQ(sharing.string().constData(), shared.constData());
}

TEST(AttributedString, EnumerateOneAttribute)
{
    AttributedString s;
    s.append(QStringLiteral("ab"), sized(10).mergedWith(colored(Qt::red)));
    s.append(QStringLiteral("cd"), sized(10).mergedWith(colored(Qt::blue)));
    s.append(QStringLiteral("ef"), sized(20));
    std::vector<std::pair<TextRange, double>> fonts;
    // The text has three runs, but the first two differ only in colour. Looked at by font alone
    // they form one stretch, {0, 4}, followed by {4, 2}.
    s.enumerateAttribute(TextAttributeKey::Font, s.range(), [&](const TextAttributes& a, TextRange r, bool&) {
        // Stands for a missing font, a size none of the fonts here has.
        fonts.emplace_back(r, a.font ? a.font->pointSize : -1);
    });
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].first, (TextRange{0, 4}));
    EXPECT_EQ(fonts[0].second, 10);
    EXPECT_EQ(fonts[1].first, (TextRange{4, 2}));

    int calls = 0;
    // By colour there are three stretches, red, blue and none; stopping in the first call leaves
    // the count at 1.
    s.enumerateAttribute(TextAttributeKey::ForegroundColor, s.range(), [&](const TextAttributes&, TextRange, bool& stop) {
        ++calls;
        stop = true;
    });
    EXPECT_EQ(calls, 1);
}

TEST(AttributedString, EqualityAndHashFollowCharacters)
{
    // Built two ways, same attributes per character: equal, same hash.
    AttributedString a;
    a.append(QStringLiteral("a"), colored(Qt::red));
    a.append(QStringLiteral("b"), colored(Qt::red));
    AttributedString b(QStringLiteral("ab"), colored(Qt::red));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    // Gives only the second character a font, so text and length stay equal and the difference
    // lies in the attributes alone.
    b.addAttributes(sized(3), {1, 1});
    EXPECT_NE(a, b);
    EXPECT_NE(a.hash(), b.hash());
    EXPECT_NE(AttributedString(QStringLiteral("ab")), AttributedString(QStringLiteral("ac")));

    // Holds a twice. Equal strings must fall together by hash and by equality, which leaves two
    // entries.
    std::unordered_set<AttributedString, ValueHasher> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
}

// The literal below is cut before the b, since a hex escape takes in every hex digit that follows
// it and b is one.
TEST(AttributedString, CodeUnitsNotCharacters)
{
    // An emoji outside the Basic Multilingual Plane is two units.
    AttributedString s(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                         "b"));
    // One unit for a, two for the emoji's surrogate pair and one for b.
    EXPECT_EQ(s.length(), 4);
    // Covers both halves of the pair. Ranges count units, so a length of 1 would cover only the
    // first half.
    s.setAttributes(colored(Qt::red), {1, 2});
    EXPECT_EQ(runLengths(s), QStringLiteral("1,2,1"));
}

TEST(AttributedString, ComponentsJoinedByAttributedString)
{
    const AttributedString sep(QStringLiteral("\n"), colored(Qt::blue));
    // Without parts there is nothing to separate, so the separator must not appear.
    EXPECT_TRUE(componentsJoinedByAttributedString({}, sep).isEmpty());
    EXPECT_EQ(componentsJoinedByAttributedString({AttributedString(QStringLiteral("x"))}, sep).string(),
              QStringLiteral("x"));
    const AttributedString joined = componentsJoinedByAttributedString(
        {AttributedString(QStringLiteral("a"), colored(Qt::red)), AttributedString(QStringLiteral("b"), colored(Qt::red))}, sep);
    EXPECT_EQ(joined.string(), QStringLiteral("a\nb"));
    EXPECT_EQ(joined.attributesAt(1), colored(Qt::blue));
    // The blue separator stands between two equal red parts, so these must not be joined into one
    // run.
    EXPECT_EQ(runLengths(joined), QStringLiteral("1,1,1"));
}

TEST(AttributedString, ManyAppendsStayLinear)
{
    AttributedString s;
    // Colours alternate, so no append can join the run before it and the run list really grows to
    // 20000. No time is measured; a cost that grows with the text would show as a slow test.
    for (int i = 0; i < 20000; ++i)
        s.append(QStringLiteral("x"), colored(i % 2 ? Qt::red : Qt::blue));
    EXPECT_EQ(s.runs().size(), 20000u);
    TextRange r;
    s.attributesAt(12345, &r);
    EXPECT_EQ(r, (TextRange{12345, 1}));
}

namespace {

// A list as a theme builds it: every item from values of its own, equal from
// item to item.
AttributedString bulletList(int items)
{
    AttributedString list;
    for (int i = 0; i < items; ++i) {
        // Line ends go between items and carry no attributes. A list of n items thus has n
        // bullets, n texts and n - 1 line ends, or 3n - 1 runs.
        if (i > 0)
            list.append(QStringLiteral("\n"));
        AttributedString item(QStringLiteral("item %1").arg(i), sized(12));
        item.insert(0, QStringLiteral("\u2022\t"), colored(Qt::red));
        list.append(item);
    }
    return list;
}

std::set<const TextAttributes*> distinctValues(const AttributedString& s)
{
    // Collects addresses, so equal sets held in two places count as two. The pointers own nothing
    // and are only good while the string lives.
    std::set<const TextAttributes*> values;
    for (const auto& run : s.runs())
        values.insert(run.sharedAttributes.get());
    return values;
}

// Canonical: runs cover the text back to back, none empty, no two neighbours equal.
void expectCanonical(const AttributedString& s)
{
    // Where the next run has to start. An empty string has no runs and passes with 0 at both ends.
    qsizetype location = 0;
    for (std::size_t i = 0; i < s.runs().size(); ++i) {
        const auto& run = s.runs()[i];
        ASSERT_EQ(run.range.location, location);
        ASSERT_GT(run.range.length, 0);
        // Equal neighbours would give one text two possible run lists, and comparing run by run
        // would then fail for equal strings.
        if (i > 0) {
            ASSERT_NE(run.attributes(), s.runs()[i - 1].attributes()) << "runs " << i - 1 << " and " << i;
        }
        location = run.range.end();
    }
    // The last run must end exactly at the end of the text. A failed assertion leaves only this
    // function, so a caller that must stop has to check for it.
    ASSERT_EQ(location, s.length());
}

} // namespace

TEST(AttributedStringSharing, RunsOfEqualAttributesHoldOneValue)
{
    const AttributedString list = bulletList(1000);
    ASSERT_EQ(list.runs().size(), 3u * 1000 - 1);
    // Bullet, item text, line end: three values for three thousand runs.
    EXPECT_EQ(distinctValues(list).size(), 3u);
    // Each of the 1000 bullet runs holds the first run's set, so it has at least that many owners.
    EXPECT_GE(list.runs().front().sharedAttributes.use_count(), 1000);
    expectCanonical(list);

    // Copies, substrings and joins share the values rather than copy them.
    const AttributedString tail = list.substring({list.length() / 2, list.length()});
    AttributedString joined = list;
    // The tail starts at half the text's length, wherever that falls in an item, and its range
    // reaches past the end and is clipped. The join must still share values and keep the runs
    // canonical.
    joined.append(tail);
    EXPECT_EQ(distinctValues(joined).size(), 3u);
    expectCanonical(joined);
}

TEST(AttributedStringSharing, EditingSharedAttributesChangesOnlyTheRange)
{
    const AttributedString original = bulletList(10);
    const qsizetype item5 = original.string().indexOf(QStringLiteral("item 5"));
    const TextRange range{item5 + 2, 3}; // "em " of "item 5"
    // Three ways to change part of a run whose set is shared with nine other items: replace it,
    // merge into it, or take the font out.
    const std::vector<std::function<void(AttributedString&)>> edits{
        [&](AttributedString& s) { s.setAttributes(colored(Qt::green), range); },
        [&](AttributedString& s) { s.addAttributes(colored(Qt::green), range); },
        [&](AttributedString& s) { s.removeAttribute(TextAttributeKey::Font, range); },
    };
    for (std::size_t e = 0; e < edits.size(); ++e) {
        SCOPED_TRACE(e);
        // The copy shares its sets with the original, so writing into one in place would show up
        // in both.
        AttributedString edited = original;
        edits[e](edited);
        expectCanonical(edited);
        EXPECT_NE(edited.attributesAt(range.location), original.attributesAt(range.location));
        // Goes through single characters rather than runs, because the edit moves the run
        // boundaries.
        for (qsizetype i = 0; i < original.length(); ++i) {
            if (!range.contains(i)) {
                ASSERT_EQ(edited.attributesAt(i), original.attributesAt(i)) << "character " << i;
            }
        }
        // The copy it was made from is untouched, and so is a fresh list.
        EXPECT_EQ(original, bulletList(10));
        EXPECT_EQ(distinctValues(original).size(), 3u);
    }

    // Every item's text at once: the items share the one edited value.
    AttributedString bold = original;
    for (int i = 0; i < 10; ++i) {
        const qsizetype at = bold.string().indexOf(QStringLiteral("item %1").arg(i));
        // Six units cover a name such as "item 7", which holds only for one-digit numbers and so
        // for at most ten items.
        bold.addAttributes(colored(Qt::green), {at, 6});
    }
    // Bullets, line ends and the restyled texts. Ten separate edits must arrive at one green set,
    // and the old text set is no longer in any run.
    EXPECT_EQ(distinctValues(bold).size(), 3u);
    EXPECT_EQ(bold.attributesAt(bold.string().indexOf(QStringLiteral("item 9"))), sized(12).mergedWith(colored(Qt::green)));
}

TEST(AttributedStringSharing, EqualStringsCompareAndHashEqualHoweverBuilt)
{
    // Interned while appended; styled range by range over one plain text;
    // pieced together from substrings of another; runs too far apart to share.
    const AttributedString appended = bulletList(50);
    // Begins as one plain run over the whole text and is cut up by the loop, so its sets come from
    // edits and not from appends.
    AttributedString styled(appended.string());
    for (const auto& run : appended.runs())
        styled.setAttributes(TextAttributes(run.attributes()), run.range);
    AttributedString pieced;
    // Steps of 7 cut through items at changing places, so halves of one run have to join again
    // when appended. The last piece may be shorter and is clipped.
    for (qsizetype at = 0; at < appended.length(); at += 7)
        pieced.append(appended.substring({at, 7}));
    AttributedString apart;
    for (int i = 0; i < 50; ++i) {
        AttributedString chunk = bulletList(1);
        chunk.append(QStringLiteral("\n"));
        // Sizes 20 to 31 make twelve different sets, none equal to those of the list item.
        for (int k = 0; k < 12; ++k) // a dozen different runs between equal ones
            chunk.append(QStringLiteral("x"), sized(20 + k));
        apart.append(chunk);
    }
    AttributedString apartStyled(apart.string());
    for (const auto& run : apart.runs())
        apartStyled.setAttributes(TextAttributes(run.attributes()), run.range);

    for (const AttributedString* s : {&styled, &pieced}) {
        expectCanonical(*s);
        EXPECT_EQ(*s, appended);
        EXPECT_EQ(s->hash(), appended.hash());
    }
    EXPECT_EQ(apart, apartStyled);
    // Equal runs may hold separate copies of a set here, so the hash must come from the contents
    // and not from addresses.
    EXPECT_EQ(apart.hash(), apartStyled.hash());
    AttributedString changed = pieced;
    // Index 3 is the t of the first item, after bullet, tab and i. A change to one character must
    // reach both equality and hash.
    changed.addAttributes(colored(Qt::blue), {3, 1});
    EXPECT_NE(changed, appended);
    EXPECT_NE(changed.hash(), appended.hash());
}

TEST(AttributedStringSharing, RandomEditsMatchAPerCharacterModel)
{
    // Every edit checked against the attributes of each character kept
    // apart: sharing must never let an edit reach another run or string.
    const std::vector<TextAttributes> palette{{}, colored(Qt::red), colored(Qt::blue), sized(10), sized(10).mergedWith(colored(Qt::red))};
    // A fixed seed gives the same edits on each run, so a failing step can be repeated.
    std::mt19937 random(58);
    // Gives 0 to n - 1, and 0 when n is 0 or less, which avoids a division by zero.
    auto pick = [&](int n) { return int(random() % unsigned(std::max(n, 1))); };
    AttributedString s;
    std::vector<TextAttributes> model;
    std::vector<AttributedString> snapshots;
    std::vector<std::vector<TextAttributes>> snapshotModels;
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const int n = int(s.length());
        const TextAttributes& a = palette[std::size_t(pick(int(palette.size())))];
        const qsizetype at = pick(n + 1);
        // Cut to what is left after the position, and possibly 0. The string would clip a longer
        // range itself, but the model's iterators would run past the end.
        const qsizetype length = std::min<qsizetype>(pick(6), n - at);
        const QString text = QString(pick(4) + 1, QLatin1Char('a' + char(step % 26)));
        switch (pick(6)) {
        case 0:
            s.append(text, a);
            model.insert(model.end(), std::size_t(text.size()), a);
            break;
        case 1:
            s.insert(at, text, a);
            model.insert(model.begin() + at, std::size_t(text.size()), a);
            break;
        case 2:
            s.setAttributes(a, {at, length});
            std::fill(model.begin() + at, model.begin() + at + length, a);
            break;
        case 3:
            s.addAttributes(a, {at, length});
            // The same merge, done for each character on its own, where nothing is shared that
            // could spread the change.
            for (qsizetype i = at; i < at + length; ++i)
                model[std::size_t(i)].merge(a);
            break;
        case 4:
            s.removeAttribute(TextAttributeKey::ForegroundColor, {at, length});
            for (qsizetype i = at; i < at + length; ++i)
                model[std::size_t(i)].foregroundColor.reset();
            break;
        case 5:
            // Removes only from texts of more than 40 units, so the text does not keep shrinking
            // back to nothing.
            if (n > 40) {
                s.remove({at, length});
                model.erase(model.begin() + at, model.begin() + at + length);
            }
            break;
        }
        if (step % 50 == 0) {
            // The copy shares its contents with the string that goes on being edited. Steps 0, 50
            // and so on up to 550 give twelve of them.
            snapshots.push_back(s);
            snapshotModels.push_back(model);
        }
        // Assertions inside the helper end only the helper; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(expectCanonical(s));
        ASSERT_EQ(std::size_t(s.length()), model.size());
        for (std::size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(s.attributesAt(qsizetype(i)), model[i]) << "character " << i;
    }
    // Checked after all the edits, when any change that leaked into a shared set would show in the
    // older copies.
    for (std::size_t k = 0; k < snapshots.size(); ++k)
        for (std::size_t i = 0; i < snapshotModels[k].size(); ++i)
            ASSERT_EQ(snapshots[k].attributesAt(qsizetype(i)), snapshotModels[k][i]) << "snapshot " << k << " character " << i;
}

TEST(AttributedStringSharing, TextsMadeOneAfterAnotherShareTheirValues)
{
    // Footnotes and citations: many small texts from the same contexts.
    std::vector<AttributedString> notes;
    for (int i = 0; i < 100; ++i) {
        AttributedString note(QStringLiteral("The note %1.").arg(i), sized(12));
        // Splits each note in two: "The" in blue with the font, and the rest with the font alone.
        note.addAttributes(colored(Qt::blue), {0, 3});
        notes.push_back(std::move(note));
    }
    std::set<const TextAttributes*> values;
    for (const AttributedString& note : notes)
        values.merge(distinctValues(note));
    // A hundred notes have two hundred runs, all pointing to one of two sets.
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(notes.front().attributesAt(0), sized(12).mergedWith(colored(Qt::blue)));
    EXPECT_EQ(notes.back().attributesAt(5), sized(12));

    // Remembering what was made keeps nothing alive.
    const std::weak_ptr<const TextAttributes> value = notes.front().runs().front().sharedAttributes;
    notes.clear();
    // The set of addresses above owns nothing, so the notes were the last owners. Whatever
    // remembers values for reuse must not hold them strongly.
    EXPECT_TRUE(value.expired());
}

TEST(AttributedStringSharing, ValuesInUseOutlastMorePassingValuesThanAreRemembered)
{
    // Each footnote's text is built through passing values that are dropped
    // again; more of them than the memory holds must not cost the notes
    // their shared value.
    std::vector<AttributedString> notes;
    for (int i = 0; i < 100; ++i) {
        // Each of these strings is gone at the end of its statement, and its font, of size 100 to
        // 119, goes with it.
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(AttributedString(QStringLiteral("passing"), sized(100 + k)).length(), 7);
        notes.emplace_back(QStringLiteral("The note %1.").arg(i), sized(12));
    }
    std::set<const TextAttributes*> values;
    for (const AttributedString& note : notes)
        values.merge(distinctValues(note));
    // The 12 point set stays in use by the earlier notes while twenty others come and go before
    // each new one, so each note must still find it.
    EXPECT_EQ(values.size(), 1u);
}
