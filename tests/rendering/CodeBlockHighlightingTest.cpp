// Code blocks of the slide model highlighted through the registered
// highlighter, and coloured by a rendering context's syntax colours.
#include "foundation/Services.h"
#include "model/CodeHighlighting.h"
#include "model/SlideDisplayMode.h"
#include "model/SlideElementKinds.h"
#include "model/SlideElementRenderingContext.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

// Builds code blocks from source text and an info string, draws them through a fake rendering
// context, and checks colours, fonts, dimming, warnings and statistics character by character. The
// highlighter lives in the process-wide Services, so a global test environment registers it once
// before the first test. The blocks find it there by themselves; nothing passes it to them. The
// context supplies only the base style and the colour list, which makes each expected colour
// traceable to one or the other.
class RegisteredHighlighter : public ::testing::Environment {
public:
    void SetUp() override { HighlighterCodeHighlighting::registerSharedHighlighter(); }
};
// The variable exists only so that the call runs during static initialization, ahead of
// RUN_ALL_TESTS. GoogleTest takes ownership of the environment, so it must not be deleted here.
const auto* const registeredHighlighter = ::testing::AddGlobalTestEnvironment(new RegisteredHighlighter);

// A context with a code style and a list of syntax colours; it keeps itself
// for every element and wraps code in "[" and "]".
class CodeContext : public SlideElementRenderingContext {
public:
    explicit CodeContext(std::optional<std::vector<QColor>> colors)
        : m_colors(std::move(colors))
    {
        TextAttributes base;
        base.foregroundColor = QColor(QStringLiteral("#cccccc"));
        base.font = FontDescriptor{QStringLiteral("Fira Mono"), QString(), 5, 0, 20.0};
        // Filled for every context, which foregroundColor() relies on when it dereferences the
        // optional without a check.
        m_attributes = base;
    }
    std::shared_ptr<const SlideElementRenderingContext> contextForSlideElement(const SlideElement&) const override { return nullptr; }
    std::optional<QColor> foregroundColor() const override { return m_attributes->foregroundColor; }
    const std::optional<TextAttributes>& attributes() const override { return m_attributes; }
    std::optional<std::vector<QColor>> syntaxHighlightColors() const override { return m_colors; }
    // Adds exactly one character on each side. drawn() cuts off exactly that many, so a longer
    // prefix or suffix would shift every index the tests use.
    AttributedString addPrefixAndSuffixToAttributedString(AttributedString string, const SlideElement&) const override
    {
        AttributedString result(QStringLiteral("["));
        result.append(string);
        result.append(QStringLiteral("]"));
        return result;
    }

private:
    std::optional<std::vector<QColor>> m_colors;
    std::optional<TextAttributes> m_attributes;
};

// The position in the list is the highlighter's bucket number, so reordering the colours changes
// what the tests expect.
const std::vector<QColor> fiveColors = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::cyan), QColor(Qt::magenta)};
// Must equal the foreground set in CodeContext's constructor, since the tests use it to recognise
// text that got no syntax colour.
const QColor baseColor(QStringLiteral("#cccccc"));

std::shared_ptr<const SlideElementCodeBlock> codeBlock(const QString& code, const std::optional<QString>& info)
{
    // The cast gives null if the factory returns another kind of element; the callers dereference
    // the result unchecked.
    return std::dynamic_pointer_cast<const SlideElementCodeBlock>(SlideElement::codeBlockWithString(code, info));
}

// The drawn text without the context's "[" and "]".
AttributedString drawn(const SlideElementCodeBlock& block, const CodeContext& context)
{
    const AttributedString all = *block.attributedStringWithContext(context, nullptr, SlideDisplayMode::Thumbnail);
    // The range is a start and a length: 18 characters of code come back as 20 with the brackets,
    // and {1, 18} selects the code again.
    return all.substring({1, all.length() - 2});
}

// A character without a foreground gives an invalid QColor, which differs from every colour the
// tests expect.
QColor colorAt(const AttributedString& text, qsizetype index) { return text.attributesAt(index).foregroundColor.value_or(QColor()); }

TEST(CodeBlockHighlightingTest, WarningsNameTheLanguageOrSuggestOne)
{
    // The language is matched regardless of case, and a near miss gets a suggestion in place of
    // the plain warning. A highlight directive is not part of the language: after "foo" it leaves
    // the warning unchanged, and alone it counts as no language, which is supported.
    const struct {
        std::optional<QString> info;
        QStringList warnings;
        bool supported;
    } cases[] = {
        {QStringLiteral("ruby"), {}, true},
        {QStringLiteral("Ruby"), {}, true},
        {QStringLiteral("pyhton"), {QStringLiteral("Did you mean 'python'?")}, false},
        {QStringLiteral("foo"), {QStringLiteral("Unsupported language: foo")}, false},
        {QStringLiteral("foo, [.highlight: 1]"), {QStringLiteral("Unsupported language: foo")}, false},
        {std::nullopt, {}, true},
        {QStringLiteral("[.highlight: 2]"), {}, true},
    };
    for (const auto& c : cases) {
        const auto block = codeBlock(QStringLiteral("x = 1"), c.info);
        EXPECT_EQ(block->warningsWithAssetProvider(nullptr), c.warnings) << c.info.value_or("(none)").toStdString();
        EXPECT_EQ(block->languageIsSupported(), c.supported) << c.info.value_or("(none)").toStdString();
    }
}

TEST(CodeBlockHighlightingTest, BucketsTakeTheContextsSyntaxColours)
{
    // "def" is a keyword (bucket 4), "greet" a title (bucket 0), "42" a number (bucket 2).
    const auto block = codeBlock(QStringLiteral("def greet\n  42\nend"), QStringLiteral("ruby"));
    // A bucket beyond the end of the list falls back to the base colour. With four colours,
    // indexes 0 to 3 exist, so only the keyword in bucket 4 loses its colour while title and
    // number keep theirs.
    const struct {
        const char* what;
        std::optional<std::vector<QColor>> colors;
        QColor keyword, title, number, space;
    } cases[] = {
        {"five colours", fiveColors, fiveColors[4], fiveColors[0], fiveColors[2], baseColor},
        {"four colours", std::vector<QColor>(fiveColors.begin(), fiveColors.begin() + 4), baseColor, fiveColors[0], fiveColors[2], baseColor},
        {"no colours", std::nullopt, baseColor, baseColor, baseColor, baseColor},
    };
    for (const auto& c : cases) {
        const CodeContext context(c.colors);
        const AttributedString text = drawn(*block, context);
        EXPECT_EQ(text.string(), QStringLiteral("def greet\n  42\nend")) << c.what;
        EXPECT_EQ(colorAt(text, 0), c.keyword) << c.what;
        EXPECT_EQ(colorAt(text, 4), c.title) << c.what;
        // "def greet" and its newline take indexes 0 to 9 and the indent 10 and 11, so the number
        // starts at 12.
        EXPECT_EQ(colorAt(text, 12), c.number) << c.what;
        EXPECT_EQ(colorAt(text, 3), c.space) << c.what;
        // The code style's font everywhere, whatever the highlighter gave.
        EXPECT_EQ(text.attributesAt(4).font, context.attributes()->font) << c.what;
    }
}

TEST(CodeBlockHighlightingTest, CodeWithoutLanguageIsInTheBaseStyle)
{
    // The text has words and a number that many languages would colour, so a guessed language
    // would show up as extra runs.
    const auto block = codeBlock(QStringLiteral("if x < 3 { return }"), std::nullopt);
    const CodeContext context(fiveColors);
    const AttributedString text = drawn(*block, context);
    // Stops the test here on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs().front().attributes(), *context.attributes());
    const AttributedString whole = *block->attributedStringWithContext(context, nullptr, SlideDisplayMode::Thumbnail);
    EXPECT_EQ(whole.string(), QStringLiteral("[if x < 3 { return }]"));
}

TEST(CodeBlockHighlightingTest, LinesOutsideTheHighlightRangesAreDimmed)
{
    const QString code = QStringLiteral("a = 1\nb = 2\nc = 3\nd = 4\ne = 5\nf = 6\ng = 7");
    const bool dimmed[] = {true, false, true, false, false, false, true}; // lines 2 and 4-6 stay
    // Dimming must work with and without a language, so the ranges cannot depend on highlighting
    // having produced any runs.
    for (const char* info : {"python, [.highlight: 2, 4-6]", "[.highlight: 2, 4-6]"}) {
        const CodeContext context(fiveColors);
        const AttributedString text = drawn(*codeBlock(code, QString::fromUtf8(info)), context);
        for (int line = 0; line < 7; ++line)
            for (qsizetype column = 0; column < 5; ++column) {
                const QColor color = colorAt(text, line * 6 + column);
                // The tolerance is needed because QColor stores alpha as a 16-bit integer, which
                // cannot hold 0.3 exactly.
                EXPECT_NEAR(color.alphaF(), dimmed[line] ? 0.3 : 1.0, 1e-3) << info << " line " << line + 1 << " column " << column;
            }
    }
    // Without ranges nothing is dimmed.
    const AttributedString plain = drawn(*codeBlock(code, QStringLiteral("python")), CodeContext(fiveColors));
    for (const auto& run : plain.runs())
        EXPECT_NEAR(run.attributes().foregroundColor->alphaF(), 1.0, 1e-3);
}

TEST(CodeBlockHighlightingTest, StatisticsHoldTheParsedLanguage)
{
    EXPECT_EQ(codeBlock(QStringLiteral("x"), QStringLiteral("swift, [.highlight: 2]"))->statistics().value("language"), "swift");
    // A missing language is recorded as an empty string, whether the info string holds only a
    // directive or is absent.
    EXPECT_EQ(codeBlock(QStringLiteral("x"), QStringLiteral("[.highlight: 2]"))->statistics().value("language"), "");
    EXPECT_EQ(codeBlock(QStringLiteral("x"), std::nullopt)->statistics().value("language"), "");
}

TEST(CodeBlockHighlightingTest, WithoutAHighlighterNoLanguageIsSupported)
{
    // Holding the shared pointer keeps the highlighter alive while the service slot is empty; the
    // environment registers it only once.
    const std::shared_ptr<const CodeHighlighting> registered = Services::current().codeHighlighting();
    Services::current().setCodeHighlighting(nullptr);
    const auto block = codeBlock(QStringLiteral("def x; end"), QStringLiteral("ruby"));
    EXPECT_FALSE(block->languageIsSupported());
    // Even a language known elsewhere gets the plain warning, with no suggestion.
    EXPECT_EQ(block->warningsWithAssetProvider(nullptr), QStringList{QStringLiteral("Unsupported language: ruby")});
    const AttributedString text = drawn(*block, CodeContext(fiveColors));
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs().front().attributes().foregroundColor, baseColor);
    // A block that names no language has nothing to look up, so it gives no warning even now.
    EXPECT_TRUE(codeBlock(QStringLiteral("x"), std::nullopt)->warningsWithAssetProvider(nullptr).isEmpty());
    Services::current().setCodeHighlighting(registered);
}

} // namespace
} // namespace sm
