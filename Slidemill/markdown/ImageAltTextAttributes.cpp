/*
 * Turns an image's alternative text into layout and playback fields. parse() calls scanAttribute()
 * until the text ends; words go to applyKeyword(), percentages set the scale, and other characters
 * are stepped over. Tokens are applied in order, so the last one to set a field wins.
 */
#include "markdown/ImageAltTextAttributes.h"

#include "SlidemillLib/TextScanner.h"

namespace sm {

void ImageAltTextAttributes::parse(const QString& altText)
{
    TextScanner scanner(altText);
    while (!scanner.isAtEnd())
        scanAttribute(scanner);
    // Runs after all tokens, because "inline" may follow "left": "left" alone gives position 2,
    // while "left inline" keeps 1.
    if (position == 0 && (alignment == 4 || alignment == 8))
        position = 2;
}

void ImageAltTextAttributes::scanAttribute(TextScanner& scanner)
{
    // Takes the whole run of letters, so "leftmost" is one unknown word and not "left".
    if (const auto word = scanner.scanCharacters([](QChar c) { return c.isLetter(); })) {
        applyKeyword(word->toLower());
        return;
    }
    if (const auto number = scanner.scanDouble()) {
        if (scanner.scanString(QStringLiteral("%"))) {
            // A negative size means nothing; the token is ignored.
            if (!(*number < 0)) {
                // 50% gives 0.5. The division is done in single precision before widening, so 10%
                // is stored as the float nearest 0.1.
                scale = double(float(*number) / 100.0f);
                fillMode = 3;
            }
            return;
        }
    }
    // Step over one unit from where the scan stopped: after a number that is not a size this is the
    // white space before the next word, which must not be eaten along with that word's first letter.
    if (!scanner.isAtEnd())
        scanner.setPosition(scanner.position() + 1);
}

void ImageAltTextAttributes::applyKeyword(const QString& word)
{
    if (word == u"fill") {
        fillMode = 1;
        // Drops the size of an earlier percentage: "50% fill" ends as a plain fill, while "fill
        // 50%" ends at scale 0.5.
        scale = -1;
    } else if (word == u"fit") {
        fillMode = 2;
        scale = -1;
    } else if (word == u"left") {
        alignment = 4;
    } else if (word == u"right") {
        alignment = 8;
    } else if (word == u"center") {
        alignment = 0;
    } else if (word == u"inline") {
        position = 1;
    } else if (word == u"filtered") {
        forceFilter = true;
    } else if (word == u"original") {
        preventFilter = true;
    } else if (word == u"mute") {
        mute = true;
    } else if (word == u"autoplay") {
        autoplay = true;
    } else if (word == u"loop") {
        loop = true;
    } else if (word == u"overlay") {
        fillMode = 1;
        position = 3;
    }
}

Hash ImageAltTextAttributes::hash() const
{
    // Folds in the same nine fields that operator== compares, each in a fixed place.
    Hash h = hashValue(scale);
    for (Hash field : {Hash(position), Hash(fillMode), Hash(alignment), Hash(forceFilter), Hash(preventFilter),
                       Hash(autoplay), Hash(mute), Hash(loop)})
        h = combineHash(h, field);
    return h;
}

QString ImageAltTextAttributes::description() const
{
    return QStringLiteral("<ImageAltTextAttributes: self.scale=%1, self.position=%2, self.fillMode=%3, "
                          "self.alignment=%4, self.forceFilter=%5, self.preventFilter=%6, self.autoplay=%7, "
                          "self.mute=%8, self.loop=%9>")
        .arg(QString::number(scale, 'f', 6))
        .arg(position)
        .arg(fillMode)
        .arg(alignment)
        .arg(int(forceFilter))
        .arg(int(preventFilter))
        .arg(int(autoplay))
        .arg(int(mute))
        .arg(int(loop));
}

} // namespace sm
