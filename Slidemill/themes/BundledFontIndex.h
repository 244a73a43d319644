#pragma once
// The fonts Slidemill ships, indexed under the family and face names the
// themes use.
//
// Qt never answers "no such font": asked for a family it does not know it
// silently substitutes another. Themes, however, must be able to hear "none"
// (the text then keeps its current font), and their hooks compare exact face
// names, family names, weights (0-15) and traits. So every face is looked up
// here, in our own index, and only a face found here is handed to Qt, by the
// file it was loaded from.
//
// The index is read from BundledFonts.tsv (one face a line: family, face
// name, weight, upright or italic, source file). Families that no open font
// provides are rows that put a close open look-alike under the theme's
// family and face names; one file may serve several rows.

#include "platform/TextAttributes.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace sm {

struct FontFace {
    QString family;
    // The face's PostScript-style name ("Lato-BoldItalic"), unique in the index.
    QString faceName;
    // The font manager's 0-15 scale: 5 regular, 9 bold, 11 black.
    int weight = 5;
    // Italic from the index; bold whenever the weight is 9 or more.
    FontTraits traits = 0;
    // The file in the fonts folder.
    QString fileName;

    bool isItalic() const { return (traits & FontTrait::Italic) != 0; }
    bool isBold() const { return (traits & FontTrait::Bold) != 0; }
};

class BundledFontIndex {
public:
    // Reads "BundledFonts.tsv" in the folder and registers every font file it
    // names with Qt. Rows that cannot be read and files that Qt cannot load
    // are logged as errors and left out; the rest of the index still works.
    static BundledFontIndex load(const QString& folder);
    // The folder the build copies the fonts into: resources/fonts beside the
    // folder of the executable.
    static QString bundledFontsFolder();

    const std::vector<FontFace>& faces() const { return m_faces; }
    // The face registered under the name, or none.
    const FontFace* faceNamed(const QString& faceName) const;
    // The faces of one family (exact, case-sensitive), in index order.
    std::vector<const FontFace*> facesOfFamily(const QString& family) const;

    // The family's face that best fits traits and weight: italic must match the italic bit (Unitalic
    // forbids italic); the bold bit keeps only bold faces and Unbold only
    // faces that are not bold; among the rest the face whose weight is
    // closest wins (the lighter one on a tie). None when nothing is left.
    const FontFace* faceForFamily(const QString& family, FontTraits traits, qint64 weight) const;
    // A face by its name, or else by its family's name (that family's upright
    // face closest to regular weight), as a font is found by name.
    const FontFace* faceForName(const QString& name) const;

    // A Qt font that selects exactly this face's file, at the point size.
    QFont qFont(const FontFace& face, double pointSize) const;

private:
    struct LoadedFile {
        QString qtFamily;
        QString styleName;
        int qtWeight = 400;
        bool italic = false;
    };
    std::vector<FontFace> m_faces;
    QHash<QString, qsizetype> m_faceByName;
    QHash<QString, LoadedFile> m_files;
};

} // namespace sm
