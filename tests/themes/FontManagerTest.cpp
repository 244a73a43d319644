#include "themes/FontManager.h"

#include <QDir>
#include <QRawFont>

#include <gtest/gtest.h>

using namespace sm;

namespace {

FontManager& fonts() { return FontManager::sharedInstance(); }

} // namespace

// Every face of the index must reach Qt as exactly the file it was loaded
// from; otherwise Qt substituted another face (or synthesised one) and the
// weights and names the themes compare would be wrong.
TEST(BundledFontIndex, EveryFaceSelectsItsOwnFileInQt)
{
    const BundledFontIndex& index = fonts().index();
    ASSERT_GT(index.faces().size(), 100u);
    const QDir folder(BundledFontIndex::bundledFontsFolder());
    for (const FontFace& face : index.faces()) {
        SCOPED_TRACE(face.faceName.toStdString() + " (" + face.family.toStdString() + ")");
        const QRawFont expected(folder.absoluteFilePath(face.fileName), 40.0);
        ASSERT_TRUE(expected.isValid());
        const QRawFont actual = QRawFont::fromFont(index.qFont(face, 40.0));
        EXPECT_EQ(actual.familyName(), expected.familyName());
        EXPECT_EQ(actual.styleName(), expected.styleName());
        EXPECT_EQ(actual.weight(), expected.weight());
        EXPECT_EQ(actual.style(), expected.style());
    }
}
