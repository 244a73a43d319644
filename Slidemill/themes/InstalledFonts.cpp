/*
 * Turns fontconfig's list of installed fonts into FontFace records. installedFontFaces skips a
 * font without a PostScript name or file, converts its weight through weightForWeightClass,
 * derives the traits from slant and weight, and adds one record per family name before sorting
 * them all.
 */
#include "themes/InstalledFonts.h"

#include "platform/Log.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>

namespace sm {

namespace {

QString stringAt(FcPattern* pattern, const char* object, int n = 0)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

} // namespace

int weightForWeightClass(int weightClass)
{
    // Class:  100 200 300 400 500 600 700 800 900
    // Weight:   1   2   3   5   6   8   9  10  11
    static constexpr std::array<int, 9> weights = {1, 2, 3, 5, 6, 8, 9, 10, 11};
    // Rounds to the nearest hundred: 349 gives step 3 and weight 3, 350 gives step 4 and weight 5.
    // The clamp keeps the table index valid, so 0 counts as 100 and 1000 as 900.
    const int step = std::clamp((weightClass + 50) / 100, 1, 9);
    return weights[std::size_t(step - 1)];
}

std::vector<FontFace> installedFontFaces()
{
    std::vector<FontFace> faces;
    if (!FcInit()) {
        logError(QStringLiteral("Fonts: fontconfig could not be initialised; installed fonts are not available"));
        return faces;
    }
    // An empty pattern restricts nothing, so every font in the current configuration is listed.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(), &FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, FC_FILE, FC_WEIGHT, FC_SLANT, nullptr), &FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(FcFontList(nullptr, all.get(), objects.get()), &FcFontSetDestroy);
    if (!set)
        return faces;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        const QString faceName = stringAt(pattern, FC_POSTSCRIPT_NAME);
        const QString file = stringAt(pattern, FC_FILE);
        if (faceName.isEmpty() || file.isEmpty())
            continue;
        // The preset stays when the pattern holds no integer weight, so such a face counts as
        // regular.
        int fcWeight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &fcWeight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
        const int weight = weightForWeightClass(int(FcWeightToOpenTypeDouble(fcWeight)));
        // Bold starts at weight 9, class 700: a semibold face of class 600 gets weight 8 and no
        // bold trait.
        const FontTraits traits = (slant != FC_SLANT_ROMAN ? FontTrait::Italic : 0) | (weight >= 9 ? FontTrait::Bold : 0);
        const QString qtFamily = stringAt(pattern, FC_FAMILY);
        const QString style = stringAt(pattern, FC_STYLE);
        // A missing or empty name ends the loop; qtFamily stays the first name in every record.
        for (int n = 0;; ++n) {
            const QString family = stringAt(pattern, FC_FAMILY, n);
            if (family.isEmpty())
                break;
            faces.push_back(FontFace{family, faceName, weight, traits, file, qtFamily, style});
        }
    }
    // fontconfig lists in no promised order; ties between faces are decided
    // by index order, so make it the same on every run.
    std::stable_sort(faces.begin(), faces.end(), [](const FontFace& a, const FontFace& b) {
        return std::tie(a.family, a.faceName, a.filePath) < std::tie(b.family, b.faceName, b.filePath);
    });
    return faces;
}

} // namespace sm
