#pragma once
// The fonts Slidemill ships, indexed under the family and face names the
// themes use, followed by the fonts installed on the machine.
//
// Qt never answers "no such font": asked for a family it does not know it
// silently substitutes another. Themes, however, must be able to hear "none"
// (the text then keeps its current font), and their hooks compare exact face
// names, family names, weights (0-15) and traits. So every face is looked up
// here, in our own index, and only a face found here is handed to Qt, by the
// file it comes from.
//
// The bundled part is read from BundledFonts.tsv (one face a line: family,
// face name, weight, upright or italic, source). Families that no open font
// provides are rows that put a close open look-alike under the theme's
// family and face names; one file may serve several rows, and one face name
// may stand in several families. A line "symbols<TAB>face name" names the
// face that draws the characters a chosen face lacks; a line
// "name<TAB>other name<TAB>face name" lets a lookup by name find the face
// under another name too (a full name such as "Work Sans Black").
//
// Reading the index opens no font file: a file is registered with Qt when a
// face of it is first turned into a QFont, and its character map is read
// when first asked. The installed fonts are asked of fontconfig when a name
// is not bundled, once.

#include "platform/TextAttributes.h"

#include <QFont>
#include <QHash>
#include <QRecursiveMutex>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

struct FontFace {
    QString family;
    // The face's PostScript-style name ("Lato-BoldItalic").
    QString faceName;
    // The font manager's 0-15 scale: 5 regular, 9 bold, 11 black.
    int weight = 5;
    // Italic from the index; bold whenever the weight is 9 or more.
    FontTraits traits = 0;
    // The font file, absolute.
    QString filePath;
    // An installed face as Qt's font database knows it (family and style
    // name); empty for a bundled face, which Qt learns from its file.
    QString qtFamily;
    QString qtStyleName;

    bool isItalic() const { return (traits & FontTrait::Italic) != 0; }
    bool isBold() const { return (traits & FontTrait::Bold) != 0; }
};

class BundledFontIndex {
public:
    BundledFontIndex();
    BundledFontIndex(BundledFontIndex&&) noexcept;
    BundledFontIndex& operator=(BundledFontIndex&&) noexcept;
    ~BundledFontIndex();

    // Reads "BundledFonts.tsv" in the folder. Rows that cannot be read are
    // logged as errors and left out; the rest of the index still works.
    // With includeInstalledFonts, names that no bundled face answers are
    // looked up among the fonts fontconfig knows.
    static BundledFontIndex load(const QString& folder, bool includeInstalledFonts = false);
    // The folder the build puts the fonts into: resources/fonts beside the
    // folder of the executable.
    static QString bundledFontsFolder();
    // The file a row's source becomes in the fonts folder: an npm face
    // ("npm:PACKAGE/WEIGHT-STYLE") is all of its package's subsets of that
    // weight and style merged into "PACKAGE-WEIGHT-STYLE.ttf"; an installed
    // file ("deb:PATH") is copied under its own name.
    static QString fileNameForSource(const QString& source);

    // The bundled faces, in index order.
    const std::vector<FontFace>& faces() const { return m_faces; }
    // The face registered under the name or one of its other names (bundled
    // first), or none.
    const FontFace* faceNamed(const QString& faceName) const;
    // The face of that name in that family when there is one, else faceNamed.
    const FontFace* faceNamed(const QString& faceName, const QString& family) const;
    // The faces of one family (exact, case-sensitive): the bundled ones when
    // the family is bundled, else the installed ones.
    std::vector<const FontFace*> facesOfFamily(const QString& family) const;

    // The family's face nearest to the request: a bold face when bold is
    // asked for, then a face of the asked slant, then the closest weight (the
    // lighter one on a tie). A face without the asked bold or italic is still
    // the answer when the family has none with it (Qt then synthesises the
    // rest, see qFont). Traits not asked for forbid nothing: the weight
    // alone decides between bold and regular faces. None for a family with
    // no face.
    const FontFace* faceForFamily(const QString& family, FontTraits traits, qint64 weight) const;
    // A face by its name, or else by its family's name (that family's upright
    // face closest to regular weight), as a font is found by name.
    const FontFace* faceForName(const QString& name) const;

    // The face that draws the characters other faces lack; none when the
    // index names none.
    const FontFace* symbolFace() const;
    // True when the face's file maps the character to a glyph.
    bool supportsCharacter(const FontFace& face, char32_t character) const;
    // The face that draws the character: the face itself when it has it,
    // else the symbol face when that has it, else the face.
    const FontFace& faceDrawing(const FontFace& face, char32_t character) const;

    // A Qt font that selects exactly this face's file, at the point size,
    // falling back to the symbol face for characters it lacks. Bold and
    // italic in `synthesised` that the face does not have are asked of Qt,
    // which thickens or slants the face.
    QFont qFont(const FontFace& face, double pointSize, FontTraits synthesised = 0) const;

private:
    struct LoadedFile;
    const LoadedFile* loadedFile(const FontFace& face) const;
    const std::vector<FontFace>& installedFaces() const;

    std::vector<FontFace> m_faces;
    QHash<QString, qsizetype> m_faceByName;
    QString m_symbolFaceName;
    bool m_includesInstalledFonts = false;

    // Filled on demand: files registered with Qt, installed faces.
    mutable std::unique_ptr<QRecursiveMutex> m_mutex;
    mutable QHash<QString, std::shared_ptr<LoadedFile>> m_files;
    mutable std::optional<std::vector<FontFace>> m_installed;
    mutable QHash<QString, qsizetype> m_installedByName;
};

} // namespace sm
