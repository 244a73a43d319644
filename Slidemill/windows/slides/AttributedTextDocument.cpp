/*
 * Converts text attributes into Qt character and block formats and writes the text into a document
 * through a cursor. Both overloads first empty the document and set its measuring device, so they
 * replace earlier content. One walks the runs of an attributed string and splits them at newlines;
 * the other inserts a single string in one style.
 */
#include "windows/slides/AttributedTextDocument.h"

#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "toolkit/InterfaceText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace sm {

namespace {

QTextCharFormat charFormat(const TextAttributes& attributes)
{
    QTextCharFormat format;
    // The font goes in before the decorations: copying all font properties also writes underline
    // and strike-out, which would overwrite those set below.
    if (attributes.font) {
        QFont font = Services::current().fontManager().qFont(*attributes.font);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        format.setFont(font, QTextCharFormat::FontPropertiesAll);
    }
    if (attributes.foregroundColor)
        format.setForeground(*attributes.foregroundColor);
    if (attributes.underlineStyle && *attributes.underlineStyle != UnderlineStyle::None)
        format.setFontUnderline(true);
    if (attributes.strikethroughStyle && *attributes.strikethroughStyle != UnderlineStyle::None)
        format.setFontStrikeOut(true);
    if (attributes.link) {
        format.setAnchor(true);
        format.setAnchorHref(attributes.link->toString());
    }
    return format;
}

QTextBlockFormat blockFormat(const TextAttributes& attributes)
{
    QTextBlockFormat format;
    // Text without a paragraph style gets the default one, so the block format is always filled
    // in.
    const ParagraphStyle& style = attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle::defaultStyle();
    format.setAlignment(interfaceAlignment(style.alignment));
    format.setLeftMargin(style.headIndent);
    // Qt counts the first-line indent from the left margin. A head indent of 20 with a first-line
    // indent of 5 gives -15, so the first line starts at 5 and the others at 20.
    format.setTextIndent(style.firstLineHeadIndent - style.headIndent);
    format.setTopMargin(style.paragraphSpacingBefore);
    format.setBottomMargin(style.paragraphSpacing);
    // A multiple of zero leaves the line height unset; 1.2 becomes 120 per cent.
    if (style.lineHeightMultiple > 0)
        format.setLineHeight(style.lineHeightMultiple * 100, QTextBlockFormat::ProportionalHeight);
    return format;
}

void prepare(QTextDocument& document)
{
    document.clear();
    document.setDocumentMargin(0);
    document.documentLayout()->setPaintDevice(FontManager::typesettingDevice());
}

} // namespace

void setAttributedText(QTextDocument& document, const AttributedString& text)
{
    prepare(document);
    QTextCursor cursor(&document);
    // Kept across runs, so a run that carries on within a paragraph adds its text and leaves the
    // block format as it was set.
    bool atParagraphStart = true;
    for (const AttributedString::Run& run : text.runs()) {
        const QString piece = text.string().mid(run.range.location, run.range.length);
        const QTextCharFormat format = charFormat(run.attributes());
        qsizetype start = 0;
        // Each pass inserts the text up to the next newline. For "ab\ncd" the first pass inserts
        // "ab" and opens a new block, start becomes 3, and the second finds no newline, inserts
        // "cd" and leaves the loop.
        while (start <= piece.size()) {
            qsizetype end = piece.indexOf(QLatin1Char('\n'), start);
            const qsizetype stop = end < 0 ? piece.size() : end;
            if (atParagraphStart) {
                cursor.setBlockFormat(blockFormat(run.attributes()));
                atParagraphStart = false;
            }
            cursor.insertText(piece.mid(start, stop - start), format);
            if (end < 0)
                break;
            cursor.insertBlock();
            atParagraphStart = true;
            start = end + 1;
        }
    }
}

void setAttributedText(QTextDocument& document, const QString& text, const AppTextAttributes& attributes)
{
    prepare(document);
    QTextCursor cursor(&document);
    cursor.setBlockFormat(blockFormat(attributes.attributes));
    QTextCharFormat format = charFormat(attributes.attributes);
    // Replaces the font that charFormat looked up with the interface font, at system size 13 when
    // the attributes name none.
    format.setFont(interfaceFont(attributes.attributes.font.value_or(FontDescriptor::systemFont(13))), QTextCharFormat::FontPropertiesAll);
    cursor.insertText(text, format);
}

} // namespace sm
