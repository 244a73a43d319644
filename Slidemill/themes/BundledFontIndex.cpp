#include "themes/BundledFontIndex.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace sm {

namespace {

// Columns of BundledFonts.tsv.
enum Column { FamilyColumn, FaceColumn, WeightColumn, StyleColumn, SourceColumn, ColumnCount };

// Faces from this weight up (on the 0-15 weight scale the themes write)
// report the bold trait.
constexpr int kBoldWeight = 9;

} // namespace

QString BundledFontIndex::bundledFontsFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../resources/fonts"));
}

BundledFontIndex BundledFontIndex::load(const QString& folder)
{
    BundledFontIndex index;
    const QString indexPath = QDir(folder).absoluteFilePath(QStringLiteral("BundledFonts.tsv"));
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(QStringLiteral("Fonts: cannot read %1: %2").arg(indexPath, file.errorString()));
        return index;
    }
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool weightOk = false;
        const int weight = fields.size() == ColumnCount ? fields[WeightColumn].toInt(&weightOk) : 0;
        const QString style = fields.value(StyleColumn);
        if (!weightOk || weight < 0 || weight > 15 || (style != u"upright" && style != u"italic")
            || fields[FamilyColumn].isEmpty() || fields[FaceColumn].isEmpty()) {
            logError(QStringLiteral("Fonts: %1 line %2: not a face row").arg(indexPath).arg(lineNumber));
            continue;
        }
        FontFace face;
        face.family = fields[FamilyColumn];
        face.faceName = fields[FaceColumn];
        face.weight = weight;
        face.traits = (style == u"italic" ? FontTrait::Italic : 0) | (weight >= kBoldWeight ? FontTrait::Bold : 0);
        face.fileName = QFileInfo(fields[SourceColumn]).fileName();

        if (!index.m_files.contains(face.fileName)) {
            const QString path = QDir(folder).absoluteFilePath(face.fileName);
            const int id = QFontDatabase::addApplicationFont(path);
            const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            const QRawFont raw(path, 12.0);
            if (families.isEmpty() || !raw.isValid()) {
                logError(QStringLiteral("Fonts: %1 line %2: cannot load %3").arg(indexPath).arg(lineNumber).arg(path));
                continue;
            }
            index.m_files.insert(face.fileName,
                LoadedFile{families.first(), raw.styleName(), raw.weight(), raw.style() != QFont::StyleNormal});
        }
        // One face name, one face: later rows under another family reuse the
        // name for lookups by family only.
        if (!index.m_faceByName.contains(face.faceName))
            index.m_faceByName.insert(face.faceName, qsizetype(index.m_faces.size()));
        index.m_faces.push_back(face);
    }
    return index;
}

const FontFace* BundledFontIndex::faceNamed(const QString& faceName) const
{
    const auto it = m_faceByName.constFind(faceName);
    return it == m_faceByName.constEnd() ? nullptr : &m_faces[size_t(*it)];
}

std::vector<const FontFace*> BundledFontIndex::facesOfFamily(const QString& family) const
{
    std::vector<const FontFace*> result;
    for (const FontFace& face : m_faces) {
        if (face.family == family)
            result.push_back(&face);
    }
    return result;
}

const FontFace* BundledFontIndex::faceForFamily(const QString& family, FontTraits traits, qint64 weight) const
{
    const bool italic = (traits & FontTrait::Italic) != 0;
    const FontFace* best = nullptr;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const FontFace* face : facesOfFamily(family)) {
        if (face->isItalic() != italic)
            continue;
        if ((traits & FontTrait::Bold) && !face->isBold())
            continue;
        if ((traits & FontTrait::Unbold) && face->isBold())
            continue;
        // Clamped so that weights far outside 0-15 cannot overflow.
        const qint64 distance = std::abs(std::clamp<qint64>(weight, -100, 100) - face->weight);
        if (distance < bestDistance || (distance == bestDistance && face->weight < best->weight)) {
            best = face;
            bestDistance = distance;
        }
    }
    return best;
}

const FontFace* BundledFontIndex::faceForName(const QString& name) const
{
    if (const FontFace* face = faceNamed(name))
        return face;
    return faceForFamily(name, 0, 5);
}

QFont BundledFontIndex::qFont(const FontFace& face, double pointSize) const
{
    const LoadedFile file = m_files.value(face.fileName);
    QFont font(file.qtFamily);
    // The style name picks the file's face among the family's. Weight and
    // slant are the file's own as Qt reads them, never more, so that Qt has
    // no reason to thicken or slant the face itself.
    font.setStyleName(file.styleName);
    font.setWeight(QFont::Weight(file.qtWeight));
    font.setItalic(file.italic);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    // Kerning and ligatures as the font defines them; no hinting, so that
    // measurements scale exactly with the size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace sm
