/*
 * Compares a picture made by a test with the golden picture stored in the source tree, allowing
 * small differences. The pixels are compared first. If they match, nothing is written. Otherwise
 * the picture either becomes the new golden one, when references are being updated, or is saved to
 * the test output for a person to look at, with a second picture that marks the differences when
 * both have the same size. The result is a GoogleTest assertion, which the last function reports
 * at the caller's line.
 */
#include "common/GoldenImages.h"

#include "common/ReferenceFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace sm::test {

namespace {

// The largest difference of any one channel, alpha included, not their sum: (10, 20, 30) against
// (12, 20, 25) with equal alpha gives 5.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Creates the folders on the way. The error text is set only on failure, and the pointer must not
// be null.
bool savePicture(const QImage& image, const QString& path, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

std::string sizeText(const QImage& image) { return std::to_string(image.width()) + "×" + std::to_string(image.height()); }

} // namespace

ImageComparison compareImages(const QImage& actual, const QImage& golden, int channelDifference)
{
    ImageComparison result;
    result.sameSize = actual.size() == golden.size();
    // Widened before multiplying, so that a very large picture does not overflow an int.
    result.totalPixels = qint64(golden.width()) * golden.height();
    // Pixels can't be paired when the sizes differ, so the counts stay at their defaults and there
    // is no difference picture. Callers check sameSize before using it.
    if (!result.sameSize)
        return result;
    // The loop reads each line as QRgb values, which is right only for 32-bit pixels, so both
    // pictures are brought to the same format first.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage g = golden.convertToFormat(QImage::Format_ARGB32);
    result.differenceImage = QImage(g.size(), QImage::Format_ARGB32);
    for (int y = 0; y < g.height(); ++y) {
        const auto* actualLine = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* goldenLine = reinterpret_cast<const QRgb*>(g.constScanLine(y));
        auto* differenceLine = reinterpret_cast<QRgb*>(result.differenceImage.scanLine(y));
        for (int x = 0; x < g.width(); ++x) {
            const int distance = channelDistance(actualLine[x], goldenLine[x]);
            result.largestDifference = std::max(result.largestDifference, distance);
            // A distance equal to the tolerance still passes. The largest difference is recorded
            // either way, so it also covers pixels that pass.
            if (distance > channelDifference) {
                ++result.differingPixels;
                // Brighter red for a larger distance: 10 gives 133, and the largest possible, 255,
                // gives 128 + 127 = 255, so the channel can't overflow.
                differenceLine[x] = qRgb(128 + distance / 2, 0, 0);
            } else {
                // The rest is a pale grey copy of the golden picture, from 192 for black to 192 +
                // 63 = 255 for white, so that the red stands out while the slide can still be
                // recognised.
                const int grey = 192 + qGray(goldenLine[x]) / 4;
                differenceLine[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return result;
}

QString differenceImagePath(const QString& goldenPath)
{
    const QString output = testOutputPath(goldenPath);
    const QFileInfo info(output);
    // Only the last suffix is replaced, so "slide.dark.png" becomes "slide.dark.difference.png" in
    // the same output folder.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".difference.png");
}

::testing::AssertionResult matchesGoldenImage(const QImage& actual, const QString& goldenPath, const ImageTolerance& tolerance)
{
    if (::testing::AssertionResult named = namedForReferenceUpdates(); !named)
        return named;
    // Refused before the update below, so that an empty picture can't replace a golden one.
    if (actual.isNull())
        return ::testing::AssertionFailure() << "no picture to compare with " << goldenPath.toStdString();
    const QString goldenFile = sourcePath(goldenPath);
    const QImage golden(goldenFile);
    const ImageComparison comparison = compareImages(actual, golden, tolerance.channelDifference);
    // A picture within the tolerance ends here even during an update, so golden files are not
    // rewritten for differences that are allowed.
    if (!golden.isNull() && comparison.matches(tolerance))
        return ::testing::AssertionSuccess();

    QString error;
    if (updatingReferences()) {
        if (!savePicture(actual, goldenFile, &error))
            return ::testing::AssertionFailure() << error.toStdString();
        // The golden picture was loaded before the save, so it still tells whether there was one.
        std::cerr << (golden.isNull() ? "created " : "updated ") << goldenPath.toStdString() << "\n";
        return ::testing::AssertionSuccess();
    }

    const QString outputFile = testOutputPath(goldenPath);
    if (!savePicture(actual, outputFile, &error))
        return ::testing::AssertionFailure() << error.toStdString();
    // Has to come before the size check, because a missing golden picture is a null image and its
    // size differs too.
    if (golden.isNull())
        return ::testing::AssertionFailure() << "no golden picture " << goldenPath.toStdString() << "; the picture is in "
                                             << outputFile.toStdString() << " (scripts/update-references accepts it)";
    if (!comparison.sameSize)
        return ::testing::AssertionFailure() << goldenPath.toStdString() << " is " << sizeText(golden) << ", the picture "
                                             << sizeText(actual) << "; the picture is in " << outputFile.toStdString();
    const QString differenceFile = differenceImagePath(goldenPath);
    if (!savePicture(comparison.differenceImage, differenceFile, &error))
        return ::testing::AssertionFailure() << error.toStdString();
    // The number allowed is the share times all pixels: a share of 0.001 of 1280 x 720 pixels is
    // 921.6.
    return ::testing::AssertionFailure() << comparison.differingPixels << " of " << comparison.totalPixels << " pixels differ from "
                                         << goldenPath.toStdString() << " by more than " << tolerance.channelDifference
                                         << " (largest difference " << comparison.largestDifference << ", at most "
                                         << tolerance.differingShare * double(comparison.totalPixels)
                                         << " may); the picture is in " << outputFile.toStdString() << ", the differences in "
                                         << differenceFile.toStdString();
}

void expectMatchesGoldenImage(const QImage& actual, const QString& goldenPath, const ImageTolerance& tolerance, SourceLocation where)
{
    // Adds a failure that does not stop the test, at the place that was passed in, so the message
    // points to the test and not to this helper.
    if (const ::testing::AssertionResult result = matchesGoldenImage(actual, goldenPath, tolerance); !result)
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << result.message();
}

} // namespace sm::test
