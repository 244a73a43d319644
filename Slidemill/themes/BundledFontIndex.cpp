/*
 * Reads a tab-separated index of font faces, finds faces by name, family or traits, and turns the
 * chosen one into a QFont with fallbacks for characters it lacks. The bundled tables are filled
 * once by load, and lookups try them before the installed fonts. Installed fonts and font files
 * are loaded on first need into caches guarded by one recursive mutex, because methods that hold
 * it call others that lock it again. Faces are handed out as pointers into the index's own
 * vectors, so they must not outlive it.
 */
#include "themes/BundledFontIndex.h"

#include "foundation/EmojiPresentation.h"
#include "platform/Log.h"
#include "themes/InstalledFonts.h"
#include "themes/ThemeResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace sm {

namespace {

// Columns of BundledFonts.tsv.
enum Column { FamilyColumn,
              // The name that faceNamed looks up; the family only groups faces.
              FaceColumn,
              // A whole number from 0 to 15; load rejects a row with anything else.
              WeightColumn,
              // Either "upright" or "italic", spelled exactly so.
              StyleColumn,
              // Where the font comes from. fileNameForSource turns it into the name of a file in
              // the fonts folder.
              SourceColumn,
              // Not a column but the exact number of fields a face row must have.
              ColumnCount };

// Faces from this weight up (on the 0-15 weight scale the themes write)
// report the bold trait.
constexpr int kBoldWeight = 9;

} // namespace

// A font file as Qt registered it.
struct BundledFontIndex::LoadedFile {
    // The family as Qt knows it, which can differ from the family in the index. A QFont has to ask
    // for this one.
    QString qtFamily;
    QString styleName;
    // On Qt's own weight scale, where 400 is normal, not on the 0-15 scale of the index.
    int qtWeight = 400;
    bool italic = false;
    // A large file mapped into memory for the raw font, which reads its
    // tables from there: only the pages it touches are read, where reading
    // the file would copy all of it (the colour emoji face is megabytes of
    // pictures). Small files are read, so that they hold no descriptor
    // open. Declared before the raw font, so that it is unmapped after.
    mutable std::unique_ptr<QFile> mapped;
    // Read on the first question about characters.
    mutable std::optional<QRawFont> raw;

    // The raw font of the file, at 12 pixels.
    QRawFont rawFontOfFile(const QString& filePath) const
    {
        constexpr qint64 MappedFileSize = 256 * 1024;
        auto file = std::make_unique<QFile>(filePath);
        if (file->open(QIODevice::ReadOnly) && file->size() >= MappedFileSize) {
            if (const uchar* bytes = file->map(0, file->size())) {
                // fromRawData does not copy, so the bytes must stay mapped for as long as the raw
                // font lives.
                const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(file->size()));
                // Keeps the QFile, and with it the mapping, alive past this call. Only the pointer
                // moves, so the mapped address stays the same.
                mapped = std::move(file);
                return QRawFont(data, 12.0);
            }
        }
        // Also reached when the file cannot be opened or mapped; the caller tells failure by
        // isValid().
        return QRawFont(filePath, 12.0);
    }
};

// The mutex sits behind a pointer because a QRecursiveMutex cannot be moved, while load returns
// the index by value.
BundledFontIndex::BundledFontIndex()
    : m_mutex(std::make_unique<QRecursiveMutex>())
{
}
// The mutex leaves with the contents and the moved-from index has none, so an index may be moved
// only while no other thread uses it.
BundledFontIndex::BundledFontIndex(BundledFontIndex&&) noexcept = default;
BundledFontIndex& BundledFontIndex::operator=(BundledFontIndex&&) noexcept = default;
BundledFontIndex::~BundledFontIndex() = default;

QString BundledFontIndex::bundledFontsFolder()
{
    return QDir(ThemeResources::resourceFolder()).absoluteFilePath(QStringLiteral("fonts"));
}

// "npm:some-font/700-italic" becomes "some-font-700-italic.ttf", and
// "deb:/usr/share/fonts/Some.ttf" becomes "Some.ttf". Any other form gives an empty string, which
// makes load reject the row.
QString BundledFontIndex::fileNameForSource(const QString& source)
{
    static const QRegularExpression npmFace(QStringLiteral("^npm:([a-z0-9-]+)/([0-9]+-(normal|italic))$"));
    if (const auto match = npmFace.match(source); match.hasMatch())
        return match.captured(1) + QLatin1Char('-') + match.captured(2) + QStringLiteral(".ttf");
    if (source.startsWith(QLatin1String("deb:/")))
        return QFileInfo(source.mid(4)).fileName();
    return {};
}

// Errors are logged and do not stop loading: a bad row is skipped, and an unreadable index leaves
// the bundled tables empty. Lookups can then still reach the installed fonts if those are
// included.
BundledFontIndex BundledFontIndex::load(const QString& folder, bool includeInstalledFonts)
{
    BundledFontIndex index;
    index.m_includesInstalledFonts = includeInstalledFonts;
    const QString indexPath = QDir(folder).absoluteFilePath(QStringLiteral("BundledFonts.tsv"));
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(QStringLiteral("Fonts: cannot read %1: %2").arg(indexPath, file.errorString()));
        return index;
    }
    QTextStream in(&file);
    int lineNumber = 0;
    struct OtherName {
        QString name;
        QString faceName;
        int lineNumber;
    };
    // Resolved once every face is read.
    std::vector<OtherName> otherNames;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty fields are kept, so a blank column still counts and does not shift the ones after
        // it.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 2 && fields[0] == u"symbols") {
            index.m_symbolFaceName = fields[1];
            continue;
        }
        if (fields.size() == 2 && fields[0] == u"emoji") {
            index.m_emojiFaceName = fields[1];
            continue;
        }
        // Set aside because the face it refers to may stand further down.
        if (fields.size() == 3 && fields[0] == u"name" && !fields[1].isEmpty() && !fields[2].isEmpty()) {
            otherNames.push_back({fields[1], fields[2], lineNumber});
            continue;
        }
        bool weightOk = false;
        // A row with the wrong number of fields leaves weightOk false. The condition below tests
        // that first, so fields is never indexed beyond its end.
        const int weight = fields.size() == ColumnCount ? fields[WeightColumn].toInt(&weightOk) : 0;
        const QString style = fields.value(StyleColumn);
        const QString fileName = fileNameForSource(fields.value(SourceColumn));
        if (!weightOk || weight < 0 || weight > 15 || (style != u"upright" && style != u"italic")
            || fields[FamilyColumn].isEmpty() || fields[FaceColumn].isEmpty() || fileName.isEmpty()) {
            logError(QStringLiteral("Fonts: %1 line %2: not a face row").arg(indexPath).arg(lineNumber));
            continue;
        }
        FontFace face;
        face.family = fields[FamilyColumn];
        face.faceName = fields[FaceColumn];
        face.weight = weight;
        face.traits = (style == u"italic" ? FontTrait::Italic : 0) | (weight >= kBoldWeight ? FontTrait::Bold : 0);
        face.filePath = QDir(folder).absoluteFilePath(fileName);
        // The first row with a face name owns it. A later one with the same name can still be
        // reached through its family.
        if (!index.m_faceByName.contains(face.faceName))
            index.m_faceByName.insert(face.faceName, qsizetype(index.m_faces.size()));
        // The size before the push_back is the position the face is about to take, so this must
        // come first.
        index.m_facesByFamily[face.family].push_back(qsizetype(index.m_faces.size()));
        index.m_faces.push_back(face);
    }
    for (const OtherName& other : otherNames) {
        const auto face = index.m_faceByName.constFind(other.faceName);
        // An extra name may not replace a face's own name or an extra name accepted earlier. It
        // may refer to an earlier extra name, since those are in the same table by then.
        if (face == index.m_faceByName.constEnd() || index.m_faceByName.contains(other.name)) {
            logError(QStringLiteral("Fonts: %1 line %2: \"%3\" cannot name %4").arg(indexPath).arg(other.lineNumber).arg(other.name, other.faceName));
            continue;
        }
        index.m_faceByName.insert(other.name, *face);
    }
    // faceNamed also searches the installed fonts when they are included, so the face need not be
    // bundled. If it is not found, the name is kept and symbolFace returns null.
    if (!index.m_symbolFaceName.isEmpty() && !index.faceNamed(index.m_symbolFaceName))
        logError(QStringLiteral("Fonts: %1 names the symbol face %2, which it does not hold").arg(indexPath, index.m_symbolFaceName));
    if (!index.m_emojiFaceName.isEmpty() && !index.faceNamed(index.m_emojiFaceName))
        logError(QStringLiteral("Fonts: %1 names the emoji face %2, which it does not hold").arg(indexPath, index.m_emojiFaceName));
    return index;
}

// Filled once, on the first call, and not changed afterwards. That is why the reference can be
// used after the lock is released.
const std::vector<FontFace>& BundledFontIndex::installedFaces() const
{
    QMutexLocker lock(m_mutex.get());
    if (!m_installed) {
        // Without installed fonts an empty vector is stored, so the optional is set and this block
        // does not run again.
        m_installed = m_includesInstalledFonts ? installedFontFaces() : std::vector<FontFace>();
        for (qsizetype i = 0; i < qsizetype(m_installed->size()); ++i) {
            if (!m_installedByName.contains((*m_installed)[size_t(i)].faceName))
                m_installedByName.insert((*m_installed)[size_t(i)].faceName, i);
            m_installedByFamily[(*m_installed)[size_t(i)].family].push_back(i);
        }
    }
    return *m_installed;
}

const FontFace* BundledFontIndex::faceNamed(const QString& faceName) const
{
    if (const auto it = m_faceByName.constFind(faceName); it != m_faceByName.constEnd())
        return &m_faces[size_t(*it)];
    // Must come before the search in m_installedByName, because this call fills that table.
    const std::vector<FontFace>& installed = installedFaces();
    const auto it = m_installedByName.constFind(faceName);
    return it == m_installedByName.constEnd() ? nullptr : &installed[size_t(*it)];
}

// Prefers the face inside the given family, as two families can hold faces of the same name. If
// the family has no such face, the name alone decides.
const FontFace* BundledFontIndex::faceNamed(const QString& faceName, const QString& family) const
{
    for (const FontFace* face : facesOfFamily(family)) {
        if (face->faceName == faceName)
            return face;
    }
    return faceNamed(faceName);
}

// A bundled family hides an installed one of the same name completely; their faces are never
// mixed.
std::vector<const FontFace*> BundledFontIndex::facesOfFamily(const QString& family) const
{
    std::vector<const FontFace*> result;
    if (const auto bundled = m_facesByFamily.constFind(family); bundled != m_facesByFamily.constEnd()) {
        for (const qsizetype i : *bundled)
            result.push_back(&m_faces[size_t(i)]);
        return result;
    }
    // Returns before installedFaces(), so an empty name does not cause the installed fonts to be
    // listed.
    if (family.isEmpty())
        return result;
    const std::vector<FontFace>& installed = installedFaces();
    if (const auto found = m_installedByFamily.constFind(family); found != m_installedByFamily.constEnd()) {
        for (const qsizetype i : *found)
            result.push_back(&installed[size_t(i)]);
    }
    return result;
}

// Returns null only if the family has no faces; otherwise the nearest one is returned, even
// without the wanted traits. Callers that need a trait must check it on the result.
const FontFace* BundledFontIndex::faceForFamily(const QString& family, FontTraits traits, qint64 weight) const
{
    const bool bold = (traits & FontTrait::Bold) != 0;
    const bool italic = (traits & FontTrait::Italic) != 0;
    // Clamped so that weights far outside 0-15 cannot overflow.
    const qint64 wanted = std::clamp<qint64>(weight, -100, 100);
    // Lower is nearer: bold kept, slant kept, weight distance, lighter.
    const auto distance = [&](const FontFace* face) {
        // Tuples compare from left to right. For bold at weight 5, a bold face of weight 9 beats a
        // regular one of weight 5, since false sorts before true. For regular at weight 5, faces
        // of weights 4 and 6 are equally far and the lighter 4 wins. On a full tie the first face
        // stays.
        return std::make_tuple(bold && !face->isBold(), face->isItalic() != italic, std::abs(wanted - face->weight), face->weight);
    };
    const FontFace* best = nullptr;
    for (const FontFace* face : facesOfFamily(family)) {
        if (!best || distance(face) < distance(best))
            best = face;
    }
    return best;
}

// The name may be a face's or a family's. A family name gives its upright face nearest to weight
// 5.
const FontFace* BundledFontIndex::faceForName(const QString& name) const
{
    if (const FontFace* face = faceNamed(name))
        return face;
    return faceForFamily(name, 0, 5);
}

const FontFace* BundledFontIndex::symbolFace() const
{
    return m_symbolFaceName.isEmpty() ? nullptr : faceNamed(m_symbolFaceName);
}

const FontFace* BundledFontIndex::symbolFace(bool bold) const
{
    const FontFace* symbols = symbolFace();
    if (!symbols || !bold || symbols->isBold())
        return symbols;
    // faceForFamily can return a regular face when the family has no bold one, hence the check
    // below. The regular symbol face is then used, so a symbol is still drawn.
    const FontFace* boldSymbols = faceForFamily(symbols->family, FontTrait::Bold, kBoldWeight);
    return boldSymbols && boldSymbols->isBold() ? boldSymbols : symbols;
}

const FontFace* BundledFontIndex::emojiFace() const
{
    return m_emojiFaceName.isEmpty() ? nullptr : faceNamed(m_emojiFaceName);
}

// Only the last suffix is replaced: "dir/a.b.ttf" gives "dir/a.b-outlines.ttf". The file is not
// looked for here.
QString BundledFontIndex::outlineTwinPath(const QString& colorFontPath)
{
    const QFileInfo file(colorFontPath);
    return file.dir().absoluteFilePath(file.completeBaseName() + QStringLiteral("-outlines.ttf"));
}

// Loads each path at most once. The table holds shared pointers, so the address returned stays the
// same when the table grows.
const BundledFontIndex::LoadedFile* BundledFontIndex::loadedFile(const FontFace& face) const
{
    QMutexLocker lock(m_mutex.get());
    if (const auto it = m_files.constFind(face.filePath); it != m_files.constEnd())
        return it->get();
    auto loaded = std::make_shared<LoadedFile>();
    // The raw font is left unset here; supportsCharacter opens it when first asked.
    if (!face.qtFamily.isEmpty()) {
        // Installed: Qt's font database has it already.
        loaded->qtFamily = face.qtFamily;
        loaded->styleName = face.qtStyleName;
        loaded->qtWeight = QFont::Normal;
        loaded->italic = face.isItalic();
    } else {
        const int id = QFontDatabase::addApplicationFont(face.filePath);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        QRawFont raw = loaded->rawFontOfFile(face.filePath);
        if (families.isEmpty() || !raw.isValid()) {
            logError(QStringLiteral("Fonts: cannot load %1 for %2").arg(face.filePath, face.faceName));
            // The failure is remembered as a null entry, so later calls return null without trying
            // again or logging the error again.
            m_files.insert(face.filePath, nullptr);
            return nullptr;
        }
        loaded->qtFamily = families.first();
        loaded->styleName = raw.styleName();
        loaded->qtWeight = raw.weight();
        // Oblique counts as italic too.
        loaded->italic = raw.style() != QFont::StyleNormal;
        loaded->raw = std::move(raw);
    }
    m_files.insert(face.filePath, loaded);
    return loaded.get();
}

bool BundledFontIndex::supportsCharacter(const FontFace& face, char32_t character) const
{
    // Held to the end, because the raw font may be created and then used here. loadedFile locks
    // the same mutex again.
    QMutexLocker lock(m_mutex.get());
    const LoadedFile* file = loadedFile(face);
    if (!file)
        return false;
    if (!file->raw)
        file->raw = file->rawFontOfFile(face.filePath);
    return file->raw->isValid() && file->raw->supportsCharacter(uint(character));
}

// Tries the face itself, then the symbol face of its boldness, then the emoji face. If none has
// the character, the given face is returned although it cannot draw it, so the caller always gets
// a face.
const FontFace& BundledFontIndex::textFaceDrawing(const FontFace& face, char32_t character) const
{
    if (supportsCharacter(face, character))
        return face;
    if (const FontFace* symbols = symbolFace(face.isBold()); symbols && supportsCharacter(*symbols, character))
        return *symbols;
    const FontFace* emoji = emojiFace();
    return emoji && supportsCharacter(*emoji, character) ? *emoji : face;
}

// A character with emoji presentation goes to the emoji face even if the text face has it. All
// others follow the text order.
const FontFace& BundledFontIndex::faceDrawing(const FontFace& face, char32_t character) const
{
    const FontFace* emoji = emojiFace();
    if (emoji && EmojiPresentation::hasEmojiPresentation(character) && supportsCharacter(*emoji, character))
        return *emoji;
    return textFaceDrawing(face, character);
}

// The whole cluster decides whether it is an emoji, but only its first character is checked for
// support. For "e" followed by a combining accent, only "e" is looked up. An empty cluster keeps
// the face.
const FontFace& BundledFontIndex::faceDrawing(const FontFace& face, QStringView cluster) const
{
    const QList<uint> characters = cluster.toUcs4();
    if (characters.isEmpty())
        return face;
    const FontFace* emoji = emojiFace();
    if (emoji && EmojiPresentation::isEmojiCluster(cluster) && supportsCharacter(*emoji, characters.first()))
        return *emoji;
    return textFaceDrawing(face, characters.first());
}

// If the file cannot be loaded, the result is a default QFont that still gets the size, hinting
// and synthesised traits.
QFont BundledFontIndex::qFont(const FontFace& face, double pointSize, FontTraits synthesised) const
{
    const LoadedFile* file = loadedFile(face);
    QFont font;
    if (file) {
        QStringList families = {file->qtFamily};
        // What the face lacks is drawn by the symbol face of its boldness,
        // then by the emoji face.
        const bool bold = face.isBold() || (synthesised & FontTrait::Bold);
        // The face itself, a missing fallback and one that fails to load are all skipped. The
        // family check keeps a name from being listed twice.
        for (const FontFace* fallback : {symbolFace(bold), emojiFace()})
            if (const LoadedFile* fallbackFile = fallback && fallback != &face ? loadedFile(*fallback) : nullptr)
                if (!families.contains(fallbackFile->qtFamily))
                    families.append(fallbackFile->qtFamily);
        font.setFamilies(families);
        // The style name picks the file's face among the family's. Weight
        // and slant are the file's own as Qt reads them, so that Qt has no
        // reason to thicken or slant the face itself, unless asked to.
        font.setStyleName(file->styleName);
        font.setWeight(QFont::Weight(file->qtWeight));
        font.setItalic(file->italic);
    }
    if ((synthesised & FontTrait::Bold) && !face.isBold()) {
        // A style name left in place would keep asking for the file's regular face and work
        // against the new weight. A face that is already bold is not touched.
        font.setStyleName(QString());
        font.setWeight(QFont::Bold);
    }
    if ((synthesised & FontTrait::Italic) && !face.isItalic()) {
        font.setStyleName(QString());
        font.setItalic(true);
    }
    // Qt accepts only sizes above zero, so zero or less keeps the default size.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    // Kerning and ligatures as the font defines them; no hinting, so that
    // measurements scale exactly with the size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Puts the emoji family in front, so that it is tried before the text's own families. Size and
// other settings are kept, and without a loadable emoji face the font comes back unchanged.
QFont BundledFontIndex::emojiQFont(const QFont& font) const
{
    const FontFace* emoji = emojiFace();
    const LoadedFile* file = emoji ? loadedFile(*emoji) : nullptr;
    if (!file)
        return font;
    QStringList families = font.families();
    // qFont may already have listed the family as a fallback; removing it first avoids a second
    // entry.
    families.removeAll(file->qtFamily);
    families.prepend(file->qtFamily);
    QFont emojiFont = font;
    emojiFont.setFamilies(families);
    // The style name picks a face of the text's family; the emoji face has
    // one face only.
    emojiFont.setStyleName(QString());
    return emojiFont;
}

} // namespace sm
