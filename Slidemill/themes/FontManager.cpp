/*
 * Resolves a family, traits and a weight to a font face, and measures fonts. A request goes to the
 * family's provider if there is one; otherwise the index is asked by family, then by name, and
 * last a built-in table names a face. In the other direction, faceForDescriptor finds the face
 * behind a descriptor, and the weight, traits, family name and QFont queries rest on it. Metrics
 * are measured from that QFont and cached under a mutex. Providers must be registered before the
 * shared manager is made, because a manager builds its providers in its constructor.
 */
#include "themes/FontManager.h"

#include "foundation/Services.h"
#include "themes/SystemInterfaceFontProvider.h"

#include <QFontMetricsF>
#include <QImage>

#include <array>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace sm {

namespace {

// One choice of a table row: the first choice whose conditions hold names
// the face (an empty name: the row has no face for that request).
struct FaceChoice {
    // Set needs the trait present, Clear needs it absent, and Any ignores it.
    enum class Trait { Any,
                       Set,
                       Clear };
    // Lies outside the 0-15 weight scale, so it cannot be mistaken for a requested weight.
    static constexpr qint64 AnyWeight = -1;

    qint64 weight = AnyWeight;
    Trait bold = Trait::Any;
    Trait italic = Trait::Any;
    const char* face = "";

    bool matches(FontTraits traits, qint64 requestedWeight) const
    {
        // For Clear, t == Set is false, so the test holds only when the trait is off.
        auto holds = [](Trait t, bool set) { return t == Trait::Any || (t == Trait::Set) == set; };
        // The bool parameter turns a masked bit such as 2 for bold into true, which the comparison
        // in holds relies on.
        return (weight == AnyWeight || weight == requestedWeight) && holds(bold, traits & FontTrait::Bold)
               && holds(italic, traits & FontTrait::Italic);
    }
};

struct FamilyRow {
    const char* family;
    std::vector<FaceChoice> choices;
};

using T = FaceChoice::Trait;
constexpr qint64 Any = FaceChoice::AnyWeight;

// The choices every family with four faces makes.
std::vector<FaceChoice> fourFaces(const char* boldItalic, const char* bold, const char* italic, const char* regular)
{
    // The order matters: the bold row also accepts italic requests, so bold italic must stand
    // before it, and the regular row accepts everything, so it must be last.
    return {{Any, T::Set, T::Set, boldItalic}, {Any, T::Set, T::Any, bold}, {Any, T::Any, T::Set, italic}, {Any, T::Any, T::Any, regular}};
}

std::vector<FaceChoice> always(const char* face) { return {{Any, T::Any, T::Any, face}}; }

// Families whose faces the family lookup does not find by family, weight and
// traits alone. Weights select a face only where a row names them exactly.
const std::vector<FamilyRow>& familyTable()
{
    // The first match wins, so rows with a weight must stand before those without. Lato at weight
    // 9 with italic gives Lato-BoldItalic and at 11 without italic Lato-Black; at weight 7 with
    // only bold set it gives Lato-Regular, since no Lato row looks at the bold trait. A family
    // with no catch-all row can match nothing, as Apercu does without bold.
    static const std::vector<FamilyRow> table = {
        {"Trim Mono", always("TrimMono-Regular")},
        {"Trim Poster",
         {{14, T::Any, T::Any, "TrimPosterExpanded"}, {10, T::Any, T::Any, "TrimPosterExtraCompressed"}, {Any, T::Any, T::Any, "TrimPosterSemiCondensed"}}},
        {"Trim Poster SemiCondensed", always("TrimPosterSemiCondensed")},
        {"Trim Poster Expanded", always("TrimPosterExpanded")},
        {"Trim Poster ExtraCompressed", always("TrimPosterExtraCompressed")},
        {"PT Mono", {{Any, T::Set, T::Any, "PTMono-Bold"}, {Any, T::Any, T::Any, "PTMono-Regular"}}},
        {"PT Sans", {{Any, T::Set, T::Set, "PTSans-BoldItalic"}, {Any, T::Set, T::Any, "PTSans-Bold"}}},
        {"PT Serif", fourFaces("PTSerif-BoldItalic", "PTSerif-Bold", "PTSerif-Italic", "PTSerif-Regular")},
        {"Helvetica Neue", fourFaces("HelveticaNeue-BoldItalic", "HelveticaNeue-Bold", "HelveticaNeue-Italic", "HelveticaNeue")},
        {"Droid Sans Mono", always("DroidSansMono")},
        {"League Gothic", always("LeagueGothic-Regular")},
        {"Reklame Script", always("ReklameScript-Regular")},
        {"Source Sans Pro", always("SourceSansPro-Semibold")},
        {"Amatic", {{Any, T::Set, T::Any, "Amatic-Bold"}}},
        {"Source Code Pro", {{7, T::Any, T::Any, "SourceCodePro-Semibold"}, {Any, T::Any, T::Any, "SourceCodePro-Regular"}}},
        {"Anonymous Pro", {{Any, T::Set, T::Any, "AnonymousPro-Bold"}, {Any, T::Any, T::Any, "AnonymousPro"}}},
        {"Franziska FF",
         {{11, T::Any, T::Set, "FranziskaFF-BlackItalic"}, {11, T::Any, T::Any, "FranziskaFF-Black"}, {3, T::Any, T::Any, "FranziskaFF-Light"}, {2, T::Any, T::Set, "FranziskaFF-HairItalic"}, {2, T::Any, T::Any, "FranziskaFF-Hair"}}},
        {"Sketchnote Text",
         {{Any, T::Any, T::Set, "SketchnoteText-Italic"}, {Any, T::Set, T::Any, "SketchnoteText-Bold"}, {Any, T::Any, T::Any, "SketchnoteText"}}},
        {"Sketchnote Square", always("SketchnoteSquare")},
        {"Sketchnote Dingbats", always("SketchnoteDingbats")},
        {"Apercu", {{Any, T::Set, T::Any, "Apercu-Bold"}}},
        {"Monaco", always("Monaco")},
        {"Lato",
         {{9, T::Any, T::Set, "Lato-BoldItalic"}, {9, T::Any, T::Any, "Lato-Bold"}, {11, T::Any, T::Set, "Lato-BlackItalic"}, {11, T::Any, T::Any, "Lato-Black"}, {Any, T::Any, T::Set, "Lato-Italic"}, {Any, T::Any, T::Any, "Lato-Regular"}}},
        {"Lato Black", {{Any, T::Any, T::Set, "Lato-BlackItalic"}, {Any, T::Any, T::Any, "Lato-Black"}}},
        {"OliveGreen Mono",
         fourFaces("OliveGreenMono-BoldItalic", "OliveGreenMono-Bold", "OliveGreenMono-Italic", "OliveGreenMono-Regular")},
        {"Merriweather",
         {{9, T::Any, T::Set, "Merriweather-BoldItalic"}, {9, T::Any, T::Any, "Merriweather-Bold"}, {Any, T::Any, T::Set, "Merriweather-LightItalic"}, {Any, T::Any, T::Any, "Merriweather-Light"}}},
        {"Fira Sans",
         {{10, T::Any, T::Set, "FiraSans-HeavyItalic"}, {10, T::Any, T::Any, "FiraSans-Heavy"}, {7, T::Any, T::Set, "FiraSans-SemiBoldItalic"}, {7, T::Any, T::Any, "FiraSans-SemiBold"}, {3, T::Any, T::Set, "FiraSans-LightItalic"}, {3, T::Any, T::Any, "FiraSans-Light"}}},
        {"Fira Mono", always("FiraMono-Regular")},
        {"Titillium",
         {{11, T::Any, T::Any, "Titillium-Black"}, {Any, T::Set, T::Set, "Titillium-BoldItalic"}, {Any, T::Set, T::Any, "Titillium-Bold"}, {Any, T::Any, T::Set, "Titillium-RegularItalic"}, {Any, T::Any, T::Any, "Titillium-Regular"}}},
    };
    return table;
}

// The family whose faces the index's family lookup never serves: the
// table alone decides (its black face is chosen by weight, not by traits).
const QString kTableOnlyFamily = QStringLiteral("Titillium");

// The providers registered for every manager, in registration order.
struct RegisteredProviders {
    // Guards both fields below.
    std::mutex mutex;
    std::vector<std::pair<QString, FontManager::FontProviderFactory>> factories;
    bool programManagerMade = false;
};

RegisteredProviders& registeredProviders()
{
    // Made on first use, so a provider can be registered even from the static initialisers of
    // other source files.
    static RegisteredProviders registered;
    return registered;
}

} // namespace

FontManager& Services::fontManager()
{
    return made(m_fontManager, [] {
        // The manager is made before the lock is taken, because its constructor locks the same
        // mutex, which is not recursive.
        auto manager = std::make_shared<FontManager>(BundledFontIndex::load(BundledFontIndex::bundledFontsFolder(), /*includeInstalledFonts*/ true));
        RegisteredProviders& registered = registeredProviders();
        const std::lock_guard lock(registered.mutex);
        // From here on registerFontProvider stops the program, as a new factory would no longer
        // reach this manager.
        registered.programManagerMade = true;
        return manager;
    });
}

std::optional<FontDescriptor> FontManager::fontWithFamily(const QString& family, FontTraits traits, qint64 weight, double size)
{
    return Services::current().fontManager().lookUpFont(family, traits, weight, size);
}

FontManager::FontManager(BundledFontIndex index)
    : m_index(std::move(index))
{
    // The lambda keeps this, so the manager must stay at its address while the provider is in use.
    // It asks the index directly: lookUpFont would send a request for this family back to the
    // provider.
    m_providers.emplace(QStringLiteral("San Francisco"),
                        std::make_shared<SystemInterfaceFontProvider>(
                            [this](const QString& family, FontTraits traits, qint64 weight, double size) {
                                return fontWithFamilyInIndex(family, traits, weight, size);
                            }));
    RegisteredProviders& registered = registeredProviders();
    // Held while the factories run, so a factory must not register another provider.
    const std::lock_guard lock(registered.mutex);
    // Going in registration order, insert_or_assign lets a later factory replace an earlier one
    // for the same family, and also the San Francisco provider above. A factory receives this
    // manager while its constructor is still running, with the index already in place.
    for (const auto& [family, makeProvider] : registered.factories)
        m_providers.insert_or_assign(family, makeProvider(*this));
}

void FontManager::registerFontProvider(const QString& family, FontProviderFactory makeProvider)
{
    RegisteredProviders& registered = registeredProviders();
    const std::lock_guard lock(registered.mutex);
    if (registered.programManagerMade)
        qFatal("FontManager::registerFontProvider called after the shared font manager was made");
    registered.factories.emplace_back(family, std::move(makeProvider));
}

std::optional<FontDescriptor> FontManager::lookUpFont(const QString& family, FontTraits traits, qint64 weight, double size) const
{
    if (const auto provider = m_providers.find(family); provider != m_providers.end())
        return provider->second->fontWithTraits(traits, weight, size);
    // The table is the last resort: a family listed there is still looked for in the index first,
    // as a family and then as a name. Only kTableOnlyFamily skips both steps.
    if (family != kTableOnlyFamily) {
        if (auto font = fontWithFamilyInIndex(family, traits, weight, size))
            return font;
        // Here the family text is tried as a font name; the requested traits and weight have no
        // influence on the result.
        if (auto font = fontWithName(family, size))
            return font;
    }
    const std::optional<QString> faceName = tableFaceName(family, traits, weight);
    if (!faceName)
        return std::nullopt;
    // The table may name a face that the index does not hold; the request then ends without a
    // font.
    const FontFace* face = m_index.faceNamed(*faceName);
    if (!face)
        return std::nullopt;
    // No traits are passed on, so the descriptor has just the face's own and asks for nothing to
    // be synthesised.
    return descriptorForFace(*face, size);
}

std::optional<QString> FontManager::tableFaceName(const QString& family, FontTraits traits, qint64 weight)
{
    for (const FamilyRow& row : familyTable()) {
        if (family != QLatin1String(row.family))
            continue;
        for (const FaceChoice& choice : row.choices) {
            if (choice.matches(traits, weight))
                return QString::fromLatin1(choice.face);
        }
        // Each family has one row, so the search can stop here. Amatic without bold ends this way.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<FontDescriptor> FontManager::fontWithFamilyInIndex(const QString& family, FontTraits traits, qint64 weight, double size) const
{
    const FontFace* face = m_index.faceForFamily(family, traits, weight);
    if (!face)
        return std::nullopt;
    // Bold or italic that the nearest face lacks is kept in the request, for
    // Qt to synthesise.
    return descriptorForFace(*face, size, traits);
}

std::optional<FontDescriptor> FontManager::fontWithName(const QString& name, double size) const
{
    const FontFace* face = m_index.faceForName(name);
    if (!face)
        return std::nullopt;
    return descriptorForFace(*face, size);
}

FontDescriptor FontManager::descriptorForFace(const FontFace& face, double size, FontTraits synthesised)
{
    FontDescriptor font;
    font.family = face.family;
    font.faceName = face.faceName;
    font.weight = face.weight;
    // Requested traits are only added, never removed: a face with traits 0 asked for bold and
    // italic gets 3, while a bold face asked for none stays bold. The weight remains the face's
    // own even when bold is added.
    font.traits = face.traits | (synthesised & (FontTrait::Bold | FontTrait::Italic));
    font.pointSize = size;
    return font;
}

const FontFace* FontManager::faceForDescriptor(const FontDescriptor& font) const
{
    // A face name decides alone, without regard to traits or weight. If it is not found the answer
    // is null; the family lookup below is not tried.
    if (!font.faceName.isEmpty())
        return m_index.faceNamed(font.faceName, font.family);
    std::optional<FontDescriptor> resolved;
    // The system font goes by its own family name in descriptors, and is mapped here to the name
    // its provider is registered under.
    if (font.family == FontDescriptor::systemFontFamily())
        resolved = lookUpFont(QStringLiteral("San Francisco"), font.traits, font.weight, font.pointSize);
    else
        resolved = lookUpFont(font.family, font.traits, font.weight, font.pointSize);
    // lookUpFont gives a descriptor, so its names are used to get back to the index entry. The
    // result is null when nothing was resolved or the index lacks the resolved face.
    return resolved ? m_index.faceNamed(resolved->faceName, resolved->family) : nullptr;
}

int FontManager::weightOfFont(const FontDescriptor& font) const
{
    const FontFace* face = faceForDescriptor(font);
    // A font that resolves to no face answers with the weight it was asked for.
    return face ? face->weight : font.weight;
}

FontTraits FontManager::traitsOfFont(const FontDescriptor& font) const
{
    // A synthesised bold or italic counts as the face's own.
    const FontFace* face = faceForDescriptor(font);
    // For a regular face with traits 0 and a request for italic, 1, the answer is 1.
    return face ? face->traits | (font.traits & (FontTrait::Bold | FontTrait::Italic)) : font.traits;
}

QString FontManager::familyNameOfFont(const FontDescriptor& font) const
{
    const FontFace* face = faceForDescriptor(font);
    return face ? face->family : font.family;
}

QFont FontManager::qFont(const FontDescriptor& font) const
{
    if (const FontFace* face = faceForDescriptor(font))
        return m_index.qFont(*face, font.pointSize, font.traits);
    QFont fallback;
    // QFont refuses sizes of 0 or less with a warning, so the default size stays in that case.
    if (font.pointSize > 0)
        fallback.setPointSizeF(font.pointSize);
    return fallback;
}

FontMetrics FontManager::metrics(const FontDescriptor& font) const
{
    {
        // The lock covers the lookup and, later, the insertion, but not the measuring between
        // them. Two threads may thus measure the same font at once; the second emplace then leaves
        // the first entry in place.
        const std::lock_guard lock(m_metricsMutex);
        if (const auto found = m_metrics.find(font); found != m_metrics.end())
            return found->second;
    }
    // At the device's 72 dpi one pixel is one point, so the metrics come out in points whatever
    // the screen's resolution.
    const QFontMetricsF m(qFont(font), typesettingDevice());
    const FontMetrics measured{m.ascent(), m.descent(), m.leading(), m.capHeight(), m.xHeight()};
    // Text fitted to its box tries many sizes: the kept ones are bounded.
    constexpr std::size_t MaximumKept = 4096;
    const std::lock_guard lock(m_metricsMutex);
    // The whole cache is emptied, not just its oldest entries: with 4096 kept, the next new font
    // leaves a single one.
    if (m_metrics.size() >= MaximumKept)
        m_metrics.clear();
    // NaN is unequal even to itself and so cannot serve as part of a key; infinite sizes are left
    // out as well.
    if (std::isfinite(font.pointSize))
        m_metrics.emplace(font, measured);
    return measured;
}

QPaintDevice* FontManager::typesettingDevice()
{
    // 72 dpi: 72 / 0.0254 dots per metre, which Qt rounds back to 72.
    static QImage device = [] {
        // One pixel is enough, as the image serves only for its resolution.
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 / 0.0254 is about 2834.6, set as 2835; back again, 2835 × 0.0254 is 72.009, which
        // rounds to 72.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    // The image is static and stays owned here, so callers must not delete it.
    return &device;
}

} // namespace sm
