#pragma once
// The one place where a font description (family, traits, weight, size)
// becomes a concrete face of the bundled fonts or, for families we do not
// bundle, of the fonts installed on the machine.
//
// Lookup order for fontWithFamily:
//   1. a provider registered for the family answers, none included;
//   2. the index's family lookup by traits and weight (skipped for
//      "Titillium"), then a face or family of that name;
//   3. a fixed table that maps the themes' families to face names by the
//      bold and italic traits and, for some families, the exact weight;
//   4. none.
// Callers keep the text's current font when none comes back.
//
// Fonts are measured on a 72-dpi device, so a 40-point font is 40 units.

#include "platform/TextAttributes.h"
#include "themes/BundledFontIndex.h"
#include "themes/FamilyFontProvider.h"

#include <QFont>
#include <QPaintDevice>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace sm {

// A face's vertical metrics at a point size, in points.
struct FontMetrics {
    double ascent = 0.0;
    double descent = 0.0;
    // Extra space the font puts between lines.
    double leading = 0.0;
    double capHeight = 0.0;
    double xHeight = 0.0;
};

class FontManager {
public:
    // The program's manager's lookup.
    static std::optional<FontDescriptor> fontWithFamily(const QString& family, FontTraits traits, qint64 weight, double size);

    explicit FontManager(BundledFontIndex index);
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // The lookup described above.
    std::optional<FontDescriptor> lookUpFont(const QString& family, FontTraits traits, qint64 weight, double size) const;
    // Family name -> provider: the system font's family and those registered.
    const std::map<QString, std::shared_ptr<const FamilyFontProvider>>& fontProviderMapping() const { return m_providers; }
    // Makes every manager made from now on ask the provider made by
    // makeProvider for the family. Themes that bring their own faces
    // register theirs at start-up, before the program's manager is made; a
    // call after it exists is a programming error and aborts.
    using FontProviderFactory = std::function<std::shared_ptr<const FamilyFontProvider>(const FontManager&)>;
    static void registerFontProvider(const QString& family, FontProviderFactory makeProvider);

    // Step 3 alone: the table's face name for the family, traits and weight;
    // none for a family in no row, or a combination its row leaves out.
    static std::optional<QString> tableFaceName(const QString& family, FontTraits traits, qint64 weight);

    // The index's family lookup alone, without the face table: the nearest
    // face, with bold or italic it lacks left for Qt to synthesise.
    std::optional<FontDescriptor> fontWithFamilyInIndex(const QString& family, FontTraits traits, qint64 weight, double size) const;
    // A face by its name, or a family's regular face by the family's name.
    std::optional<FontDescriptor> fontWithName(const QString& name, double size) const;

    // What the font manager reports for a font: its face's weight
    // (0-15) and traits, and its family name. A descriptor that names no
    // indexed face reports its own values.
    int weightOfFont(const FontDescriptor& font) const;
    FontTraits traitsOfFont(const FontDescriptor& font) const;
    QString familyNameOfFont(const FontDescriptor& font) const;

    // The indexed face a descriptor stands for: by face name, else the system
    // font's provider for the system family, else the family lookup. Null
    // when none.
    const FontFace* faceForDescriptor(const FontDescriptor& font) const;
    // The Qt font to lay the descriptor's text out with (Qt's default font
    // at the size when no bundled face fits).
    QFont qFont(const FontDescriptor& font) const;
    // Metrics measured on the 72-dpi device, once per face and size (a
    // measurement loads the face at that size, which costs more than the
    // text it serves). Thread-safe.
    FontMetrics metrics(const FontDescriptor& font) const;
    // A paint device of 72 dots per inch: lay out and measure text on it.
    static QPaintDevice* typesettingDevice();

    // The face at the size; bold and italic of `synthesised` that the face
    // lacks are added to its traits, for Qt to synthesise.
    static FontDescriptor descriptorForFace(const FontFace& face, double size, FontTraits synthesised = 0);
    const BundledFontIndex& index() const { return m_index; }

private:
    struct DescriptorHash {
        std::size_t operator()(const FontDescriptor& d) const { return std::size_t(d.hash()); }
    };

    BundledFontIndex m_index;
    std::map<QString, std::shared_ptr<const FamilyFontProvider>> m_providers;
    mutable std::mutex m_metricsMutex;
    mutable std::unordered_map<FontDescriptor, FontMetrics, DescriptorHash> m_metrics;
};

} // namespace sm
