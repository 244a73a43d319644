#pragma once
// Golden pictures: a rendered image compared with a PNG kept in the
// repository, with a tolerance, because antialiasing and font rasterising
// differ by a step here and there between machines and library versions.
// On a mismatch the test fails and writes, under the build folder
// (test-output/, same relative path as the golden picture), the actual
// picture and a difference picture; with SLIDEMILL_UPDATE_REFERENCES=1 the
// actual picture replaces the golden one instead (see ReferenceFiles.h).

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "platform/SourceLocation.h"

namespace sm::test {

struct ImageTolerance {
    // A pixel differs when one of its red, green, blue or alpha values is
    // further than this from the golden pixel's (0–255).
    int channelDifference = 16;
    // The pictures match when at most this share of the pixels differ
    // (0.001: one pixel in a thousand).
    double differingShare = 0.001;
};

struct ImageComparison {
    bool sameSize = false;
    qint64 differingPixels = 0;
    qint64 totalPixels = 0;
    // The largest difference of one channel of one pixel, 0–255.
    int largestDifference = 0;
    // The golden picture faded to grey, with the differing pixels in red
    // (brighter for larger differences); null when the sizes differ.
    QImage differenceImage;

    bool matches(const ImageTolerance& tolerance) const
    {
        return sameSize && double(differingPixels) <= tolerance.differingShare * double(totalPixels);
    }
};

// Compares pixel by pixel, both pictures as non-premultiplied ARGB.
ImageComparison compareImages(const QImage& actual, const QImage& golden, int channelDifference);

// Success when the picture matches the PNG at the path (relative to the
// source tree, or absolute) within the tolerance.
::testing::AssertionResult matchesGoldenImage(const QImage& actual, const QString& goldenPath, const ImageTolerance& tolerance = {});
// Reports a mismatch at the caller's line.
void expectMatchesGoldenImage(const QImage& actual, const QString& goldenPath, const ImageTolerance& tolerance = {},
                              SourceLocation where = SourceLocation::current());

// Where a mismatch writes the difference picture of the golden picture at
// the path (the actual picture goes to testOutputPath(goldenPath)).
QString differenceImagePath(const QString& goldenPath);

} // namespace sm::test
