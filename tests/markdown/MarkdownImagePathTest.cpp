/*
 * Checks how the link of a Markdown image becomes the encoded URL string kept in its element. A
 * table of links is resolved against a base URL and compared as text, and a second test covers
 * paths that start with a tilde.
 */
#include "markdown/MarkdownImagePath.h"

#include "foundation/URLExtras.h"

#include <gtest/gtest.h>

#include <QDir>

namespace sm {
namespace {

TEST(MarkdownImagePath, ResolvesAgainstTheBase)
{
    // The final slash matters: relative links replace what follows the last slash of the base, so
    // without it "img/a.png" would land beside talk instead of inside it.
    const QUrl talk(QStringLiteral("file:///talk/"));
    struct Case {
        const char* link;
        QUrl base;
        const char* path;
    };
    // Links are decoded first and then encoded anew, which is why "x%2Fy.png" ends as "x/y.png"
    // and a plain space as "%20". A link that gives no valid URL yields an empty string.
    const Case cases[] = {
        {"img/my%20logo.png", talk, "file:///talk/img/my%20logo.png"},
        {"b c/ä.png", talk, "file:///talk/b%20c/%C3%A4.png"},
        {"/abs/p.png", talk, "file:///abs/p.png"},
        {"../up.png", talk, "file:///up.png"},
        {"a.svg#part", talk, "file:///talk/a.svg#part"},
        {"://example.com/a.png", talk, "http://example.com/a.png"},
        {"https://example.com/x%2Fy.png", talk, "https://example.com/x/y.png"},
        {"", talk, ""},
        {"a b.png", QUrl(), "a%20b.png"},
        // Escapes that do not decode are taken literally.
        {"100%.png", talk, "file:///talk/100%25.png"},
        {"%FF.png", talk, "file:///talk/%25FF.png"},
        {"http://[broken/a.png", talk, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const QString resolved = resolvedImagePath(QString::fromUtf8(c.link), c.base);
        EXPECT_EQ(resolved.toStdString(), std::string(c.path));
        // The picture's element keeps the path for the deck's life: no spare room.
        if (!resolved.isEmpty()) {
            EXPECT_EQ(resolved.capacity(), resolved.size());
        }
    }
}

TEST(MarkdownImagePath, ExpandsTheHomeFolder)
{
    const auto home = URLExtras::brk_homeURLWithoutSandboxContainer();
    ASSERT_TRUE(home);
    // Built from the home folder of whoever runs the test, so the result does not depend on the
    // machine. The base plays no part in it.
    const QString expected = QUrl::fromLocalFile(QDir::cleanPath(home->toLocalFile() + QStringLiteral("/pics/a.png")))
                                 .toString(QUrl::FullyEncoded);
    EXPECT_EQ(resolvedImagePath(QStringLiteral("~/pics/a.png"), QUrl(QStringLiteral("file:///talk/"))), expected);
}

} // namespace
} // namespace sm
