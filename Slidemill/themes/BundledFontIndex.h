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
// face that draws the characters a chosen face lacks (the face of its family
// nearest a bold face's weight draws for a bold one). A line
// "emoji<TAB>face name" names the colour face that draws what is drawn as an
// emoji (EmojiPresentation.h) and what no other face has. What none of them
// has, Qt looks for among the installed fonts through fontconfig. A line
// "name<TAB>other name<TAB>face name" lets a lookup by name find the face
// under another name too (a full name such as "Work Sans Black").
//
// Reading the index opens no font file: a file is registered with Qt when a
// face of it is first turned into a QFont, and its character map is read
// when first asked. The installed fonts are asked of fontconfig when a name
// is not bundled, once.

#include "platform/TextAttributes.h"
#include "themes/FontFace.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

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
    // index names none. For a bold face, the symbol face's family's face
    // nearest in weight.
    const FontFace* symbolFace() const;
    const FontFace* symbolFace(bool bold) const;
    // The colour face that draws emoji; none when the index names none.
    const FontFace* emojiFace() const;
    // The file of a colour font's outline twin, which the build puts beside
    // it: the same glyphs, each a box (scripts/prepare-outline-twin.py).
    static QString outlineTwinPath(const QString& colorFontPath);
    // True when the face's file maps the character to a glyph.
    bool supportsCharacter(const FontFace& face, char32_t character) const;
    // The face that draws the character: the emoji face for a character
    // drawn as an emoji by default when it has it, else the face itself when
    // it has it, else the symbol face (of the face's boldness) when that has
    // it, else the emoji face when that has it, else the face.
    const FontFace& faceDrawing(const FontFace& face, char32_t character) const;
    // The same for a character cluster (what a reader sees as one
    // character): the emoji face for a cluster drawn as an emoji, else as
    // for its first character drawn as text.
    const FontFace& faceDrawing(const FontFace& face, QStringView cluster) const;

    // A Qt font that selects exactly this face's file, at the point size,
    // falling back to the symbol face (of the face's boldness) and then the
    // emoji face for characters it lacks. Bold and italic in `synthesised`
    // that the face does not have are asked of Qt, which thickens or slants
    // the face.
    QFont qFont(const FontFace& face, double pointSize, FontTraits synthesised = 0) const;
    // The font that draws what is drawn as an emoji in text of `font` (a
    // font qFont made): the emoji face first, then the font's own faces;
    // the font itself when the index names no emoji face.
    QFont emojiQFont(const QFont& font) const;

private:
    struct LoadedFile;
    const LoadedFile* loadedFile(const FontFace& face) const;
    const FontFace& textFaceDrawing(const FontFace& face, char32_t character) const;
    const std::vector<FontFace>& installedFaces() const;

    std::vector<FontFace> m_faces;
    QHash<QString, qsizetype> m_faceByName;
    // The positions of each family's faces in m_faces, in index order.
    QHash<QString, std::vector<qsizetype>> m_facesByFamily;
    QString m_symbolFaceName;
    QString m_emojiFaceName;
    bool m_includesInstalledFonts = false;

    // Filled on demand: files registered with Qt, installed faces.
    mutable std::unique_ptr<QRecursiveMutex> m_mutex;
    mutable QHash<QString, std::shared_ptr<LoadedFile>> m_files;
    mutable std::optional<std::vector<FontFace>> m_installed;
    mutable QHash<QString, qsizetype> m_installedByName;
    mutable QHash<QString, std::vector<qsizetype>> m_installedByFamily;
};

} // namespace sm
