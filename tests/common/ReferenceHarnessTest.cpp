// The reference-file and golden-picture comparers themselves: what passes,
// what fails, what a failure writes, and what update mode does.
#include "common/GoldenImages.h"
#include "common/JsonChanges.h"
#include "common/ReferenceFiles.h"
#include "common/ReferenceJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace sm::test {
namespace {

// Runs a test with update mode on or off, whatever the caller's environment
// says (scripts/update-references runs these tests in update mode too).
class UpdateMode {
public:
    // Both members are filled before the body overwrites the variable. Use it as a named local: a
    // temporary would put the old value back at the end of its own statement.
    explicit UpdateMode(bool on)
        : m_saved(qgetenv("SLIDEMILL_UPDATE_REFERENCES"))
        , m_wasSet(qEnvironmentVariableIsSet("SLIDEMILL_UPDATE_REFERENCES"))
    {
        qputenv("SLIDEMILL_UPDATE_REFERENCES", on ? "1" : "0");
    }
    ~UpdateMode()
    {
        // A variable set to an empty value and one not set at all give the same bytes in m_saved,
        // so the flag decides whether to restore or to unset.
        if (m_wasSet)
            qputenv("SLIDEMILL_UPDATE_REFERENCES", m_saved);
        else
            qunsetenv("SLIDEMILL_UPDATE_REFERENCES");
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};

QImage filled(int width, int height, QRgb color)
{
    // A fresh QImage has undefined pixels, so all of them are filled. The format is not
    // premultiplied, which keeps the colour values of a translucent pixel exactly as given.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Gives an empty array for a file that cannot be read, so a comparison with any expected text
// fails instead of passing by accident.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE leaves just this function, not the calling test, and needs it to return void. The
// bytes are surely on disk only when the QFile goes out of scope at the end.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CompareImages, CountsThePixelsBeyondTheChannelDifference)
{
    const QImage golden = filled(100, 100, qRgba(40, 80, 120, 255));
    // Nine pixels, three by three, whose blue is 220 instead of 120: a difference of 100, far
    // beyond the tolerance of 16.
    QImage block = golden;
    for (int y = 10; y < 13; ++y)
        for (int x = 20; x < 23; ++x)
            block.setPixel(x, y, qRgba(40, 80, 220, 255));
    // The tenth pixel differs in alpha alone, by 255 - 200 = 55. That is beyond the tolerance but
    // below the block's 100, so the largest difference stays at 100.
    QImage oneMore = block;
    oneMore.setPixel(0, 0, qRgba(40, 80, 120, 200));

    // The second row moves red and blue up and green down by exactly 16, which must not count: a
    // pixel differs only beyond the limit. The third moves red alone by 17, and all 10000 pixels
    // count.
    const struct {
        const char* name;
        QImage actual;
        qint64 differing;
        int largest;
        bool matches;
    } rows[] = {
        {"identical", golden, 0, 0, true},
        {"every pixel off by the tolerance", filled(100, 100, qRgba(56, 64, 136, 255)), 0, 16, true},
        {"every pixel off by one more", filled(100, 100, qRgba(57, 80, 120, 255)), 10000, 17, false},
        {"nine pixels of ten thousand beyond (at most ten may)", block, 9, 100, true},
        {"alpha counts like a colour", oneMore, 10, 100, true},
    };
    // A share of 0.001 allows 10 of the 10000 pixels, so the last row sits right on the limit and
    // still matches.
    const ImageTolerance tolerance{16, 0.001};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ImageComparison comparison = compareImages(row.actual, golden, tolerance.channelDifference);
        EXPECT_TRUE(comparison.sameSize);
        EXPECT_EQ(comparison.totalPixels, 10000);
        EXPECT_EQ(comparison.differingPixels, row.differing);
        EXPECT_EQ(comparison.largestDifference, row.largest);
        EXPECT_EQ(comparison.matches(tolerance), row.matches);
    }
    // Eleven pixels of ten thousand are beyond a share of one in a thousand.
    oneMore.setPixel(99, 99, qRgba(0, 0, 0, 255));
    EXPECT_FALSE(compareImages(oneMore, golden, 16).matches(tolerance));
}

TEST(CompareImages, ASizeMismatchNeverMatches)
{
    // The limits are as wide as they go, a channel difference of 255 and a share of 1.0, so
    // nothing but the size can make these two black pictures fail to match.
    const ImageComparison comparison = compareImages(filled(10, 11, qRgb(0, 0, 0)), filled(10, 10, qRgb(0, 0, 0)), 255);
    EXPECT_FALSE(comparison.sameSize);
    EXPECT_FALSE(comparison.matches(ImageTolerance{255, 1.0}));
    EXPECT_TRUE(comparison.differenceImage.isNull());
}

TEST(CompareImages, PremultipliedAndStraightPicturesOfTheSameColoursMatch)
{
    // At alpha 128 the way through premultiplied values rounds: 200 becomes about 100 and comes
    // back as about 199. The tolerance of 2 takes up that loss.
    const QImage straight = filled(4, 4, qRgba(200, 100, 50, 128));
    EXPECT_EQ(compareImages(straight.convertToFormat(QImage::Format_ARGB32_Premultiplied), straight, 2).differingPixels, 0);
}

TEST(GoldenImage, AFailureWritesThePictureAndItsDifferences)
{
    const UpdateMode off(false);
    QTemporaryDir folder;
    const QString golden = folder.filePath(QStringLiteral("harness-golden.png"));
    ASSERT_TRUE(filled(8, 6, qRgb(255, 255, 255)).save(golden));
    QImage actual = filled(8, 6, qRgb(255, 255, 255));
    actual.setPixel(3, 2, qRgb(0, 0, 0));
    // For an absolute path the output keeps just the file name, so files of an earlier run lie at
    // the same place. They are removed so that what is read below was written by this run.
    QFile::remove(testOutputPath(golden));
    QFile::remove(differenceImagePath(golden));

    // One of 48 pixels differs, a share of about 0.021: within 0.05, which allows 2.4 pixels, but
    // not within 0.0, which allows none.
    EXPECT_TRUE(matchesGoldenImage(actual, golden, ImageTolerance{16, 0.05}));
    const ::testing::AssertionResult strict = matchesGoldenImage(actual, golden, ImageTolerance{16, 0.0});
    ASSERT_FALSE(strict);
    EXPECT_NE(std::string(strict.message()).find("1 of 48 pixels differ"), std::string::npos) << strict.message();

    // Both are brought to one format first, since a PNG may load in another format than the
    // picture had when it was saved.
    EXPECT_EQ(QImage(testOutputPath(golden)).convertToFormat(QImage::Format_RGB32), actual.convertToFormat(QImage::Format_RGB32));
    const QImage difference(differenceImagePath(golden));
    ASSERT_EQ(difference.size(), actual.size());
    // The differing pixel is red, with no green and a strong red channel, while an equal pixel is
    // grey, with red and green alike.
    EXPECT_EQ(qGreen(difference.pixel(3, 2)), 0);
    EXPECT_GT(qRed(difference.pixel(3, 2)), 128);
    EXPECT_EQ(qRed(difference.pixel(0, 0)), qGreen(difference.pixel(0, 0)));

    // Width and height are swapped, so both pictures have 48 white pixels and the size alone tells
    // them apart.
    const ::testing::AssertionResult size = matchesGoldenImage(filled(6, 8, qRgb(255, 255, 255)), golden);
    ASSERT_FALSE(size);
    EXPECT_NE(std::string(size.message()).find("is 8×6, the picture 6×8"), std::string::npos) << size.message();
    EXPECT_FALSE(matchesGoldenImage(actual, folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(matchesGoldenImage(QImage(), golden));
}

TEST(GoldenImage, UpdateModeWritesTheGoldenPicture)
{
    const UpdateMode on(true);
    QTemporaryDir folder;
    // The folder "sub" does not exist yet, so update mode has to make it before it can save the
    // picture.
    const QString golden = folder.filePath(QStringLiteral("sub/new.png"));
    const QImage actual = filled(5, 5, qRgba(10, 20, 30, 255));
    EXPECT_TRUE(matchesGoldenImage(actual, golden));
    EXPECT_EQ(QImage(golden).convertToFormat(QImage::Format_ARGB32), actual);
}

TEST(ReferenceFile, AMismatchShowsAUnifiedDiffAndWritesTheOutput)
{
    const UpdateMode off(false);
    QTemporaryDir folder;
    const QString reference = folder.filePath(QStringLiteral("harness-reference.txt"));
    write(reference, "one\ntwo\nthree\n");

    EXPECT_TRUE(matchesReference(QStringLiteral("one\ntwo\nthree\n"), reference));
    const ::testing::AssertionResult result = matchesReference(QStringLiteral("one\n2\nthree\n"), reference);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("@@ -1,3 +1,3 @@\n one\n-two\n+2\n three"), std::string::npos) << message;
    EXPECT_EQ(contents(testOutputPath(reference)), "one\n2\nthree\n");
    // With update mode off, a mismatch leaves the reference as it was.
    EXPECT_EQ(contents(reference), "one\ntwo\nthree\n");

    // A missing final line feed is a difference too.
    EXPECT_FALSE(matchesReference(QStringLiteral("one\ntwo\nthree"), reference));
    const ::testing::AssertionResult missing = matchesReference(QStringLiteral("x"), folder.filePath(QStringLiteral("none.txt")));
    ASSERT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no reference file"), std::string::npos) << missing.message();
}

TEST(ReferenceFile, UpdateModeWritesTheReference)
{
    const UpdateMode on(true);
    QTemporaryDir folder;
    const QString reference = folder.filePath(QStringLiteral("new/reference.txt"));
    // The first call creates the file along with its folder, and the "ä" shows that the text is
    // stored as UTF-8. The second call replaces a file that already exists.
    EXPECT_TRUE(matchesReference(QStringLiteral("ä\n"), reference));
    EXPECT_EQ(contents(reference), QStringLiteral("ä\n").toUtf8());
    EXPECT_TRUE(matchesReference(QStringLiteral("b\n"), reference));
    EXPECT_EQ(contents(reference), "b\n");
}

TEST(ReferenceFile, StrayReferencesFailAndUpdateModeRemovesThem)
{
    QTemporaryDir folder;
    write(folder.filePath(QStringLiteral("kept.json")), "{}\n");
    write(folder.filePath(QStringLiteral("stray.json")), "{}\n");
    {
        // The block ends this mode before the next one begins, so the later UpdateMode saves the
        // caller's setting and not the "0" set here.
        const UpdateMode off(false);
        // The macro catches the failure and wants exactly one with this text, so it also shows
        // that kept.json is not reported.
        EXPECT_NONFATAL_FAILURE(expectNoStrayReferences(folder.path(), {QStringLiteral("kept.json")}), "stray.json belongs to no fixture");
    }
    const UpdateMode on(true);
    // Runs without a catching macro: if the stray file were reported instead of removed, this test
    // would fail.
    expectNoStrayReferences(folder.path(), {QStringLiteral("kept.json")});
    EXPECT_EQ(fixtureNames(folder.path(), {QStringLiteral("*.json")}), QStringList{QStringLiteral("kept.json")});
    EXPECT_EQ(testNameOf(QStringLiteral("work:scheme1 16x9.json")), "work_scheme1_16x9_json");
}

// The update script picks the tests to run by name; a comparison in a test
// it would skip fails, even when the stored file matches, and even in update
// mode, where it would otherwise pass without renewing anything.
TEST(UpdateScriptNaming, AComparisonInATestTheScriptSkipsFails)
{
    // Neither the suite nor the test name may contain "Reference" or "Golden", or the comparisons
    // below would pass. Keep this in mind when renaming.
    QTemporaryDir folder;
    const QString reference = folder.filePath(QStringLiteral("same.txt"));
    write(reference, "same\n");
    const QString golden = folder.filePath(QStringLiteral("same.png"));
    const QImage picture = filled(4, 4, qRgb(0, 128, 255));
    ASSERT_TRUE(picture.save(golden));
    // Both stored files equal what is compared with them, so the name check alone can cause these
    // failures.
    for (const bool update : {false, true}) {
        const UpdateMode mode(update);
        const ::testing::AssertionResult text = matchesReference(QStringLiteral("same\n"), reference);
        EXPECT_FALSE(text);
        EXPECT_NE(std::string(text.message()).find("scripts/update-references"), std::string::npos) << text.message();
        EXPECT_FALSE(matchesGoldenImage(picture, golden));
    }
    EXPECT_EQ(contents(reference), "same\n");
}

// Takes an object at the top. An array or a text that does not parse gives an empty object, so a
// typing mistake in a table row does not show up as a parse error.
QJsonValue json(const char* text) { return QJsonDocument::fromJson(text).object(); }

// The changes from one value to another give back exactly the other, and
// name only what differs.
TEST(JsonChanges, ChangesFromAValueGiveBackTheOther)
{
    // In the last row the object's key "0" gives the path "/a/0" and the array's item "/a[0]/0",
    // so one is removed and the other added. The key "x/y" is written "x~1y" and "[1]" is written
    // "~21]", the closing bracket staying as it is.
    const struct {
        const char* what;
        const char* from;
        const char* to;
        const char* changes;
    } cases[] = {
        {"equal values", R"({"a": [1, 2], "b": {"c": "x"}})", R"({"a": [1, 2], "b": {"c": "x"}})",
         R"({"changed": {}, "removed": []})"},
        {"one value deep down", R"({"s": [{"t": [{"color": "#FFF", "size": 9}]}]})",
         R"({"s": [{"t": [{"color": "#555", "size": 9}]}]})", R"({"changed": {"/s[0]/t[0]/color": "#555"}, "removed": []})"},
        {"an array of numbers is one value", R"({"range": [0, 14]})", R"({"range": [0, 15]})",
         R"({"changed": {"/range": [0, 15]}, "removed": []})"},
        {"an item more and a key less", R"({"l": [{"a": 1}], "k": true})", R"({"l": [{"a": 1}, {"a": 2}]})",
         R"({"changed": {"/l[1]/a": 2}, "removed": ["/k"]})"},
        {"an object becomes a number", R"({"a": {"b": 1, "c": {}}})", R"({"a": 5})",
         R"({"changed": {"/a": 5}, "removed": ["/a/b", "/a/c"]})"},
        {"keys that look like paths", R"({"a": {"0": 1}, "x/y": {"[1]": null}})", R"({"a": [{"0": 1}], "x/y": {"[1]": 0}})",
         R"({"changed": {"/a[0]/0": 1, "/x~1y/~21]": 0}, "removed": ["/a/0"]})"},
    };
    for (const auto& c : cases) {
        const QJsonObject changes = jsonChanges(json(c.from), json(c.to));
        EXPECT_EQ(changes, json(c.changes).toObject()) << c.what << ": " << referenceJson(changes).toStdString();
        // Applying gives a flat map, so the target is flattened too before the two are compared.
        EXPECT_EQ(applyJsonChanges(json(c.from), changes), flattenJson(json(c.to))) << c.what;
    }
    // An array of one object and an object with the key "0" differ.
    EXPECT_NE(flattenJson(json(R"({"a": {"0": {"b": 1}}})")), flattenJson(json(R"({"a": [{"b": 1}]})")));
}

TEST(ReferenceJson, SmallContainersAndContainersOfScalarsStayOnOneLine)
{
    // Forty entries are far more than a small container holds. The numbers are still expected in
    // one row, being scalars, and the objects one to a line.
    QJsonArray numbers, objects;
    for (int i = 0; i < 40; ++i) {
        numbers.append(i * 1000);
        objects.append(QJsonObject{{"n", i}});
    }
    const QJsonObject value{{"small", QJsonObject{{"b", 1.5}, {"a", "x\"y"}}},
                            {"empty", QJsonArray{}},
                            {"numbers", numbers},
                            {"objects", objects},
                            {"nested", QJsonArray{QJsonObject{{"k", true}}, QJsonValue::Null}}};
    const QString text = referenceJson(value);
    // QJsonObject keeps its keys sorted, so "empty" and "nested" come first and "small" last,
    // whatever the order in the initialiser.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\n    \"empty\": [],\n    \"nested\": [{\"k\": true}, null],\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n    \"numbers\": [0, 1000, 2000, "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n    \"objects\": [\n        {\"n\": 0},\n        {\"n\": 1},\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n    ],\n    \"small\": {\"a\": \"x\\\"y\", \"b\": 1.5}\n}\n"))) << text.toStdString();
    // Reading the text back must give the same value, so the layout loses nothing, the escaped
    // quote and the 1.5 included.
    EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).object(), value);
}

} // namespace
} // namespace sm::test
