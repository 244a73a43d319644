/*
 * Runs pdfinfo, pdftotext or qpdf on a file and turns the printed output into Qt values that tests
 * can compare. The readers share runTool, which returns standard output as text; page sizes,
 * fields and words are then picked out by regular expressions, and links by walking JSON. Nothing
 * is kept between calls, so each one starts the tool again and sees the file as it is then. Output
 * that doesn't match gives empty results rather than an error, so tests should check counts before
 * they index. Page numbers start at 1.
 */
#pragma once
// Reading exported PDFs back the way a reader would, with the command-line
// tools of poppler and qpdf: page sizes, document information, words with
// their boxes, and link annotations with their targets.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sm::test {

// Blocks for up to 60 seconds. The exit code and error output are not passed on, and a program
// that can't be started gives an empty string.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Page    3 size: 1280 x 720 pts" for every page.
inline std::vector<QSizeF> pdfPageSizes(const QString& path)
{
    std::vector<QSizeF> sizes;
    // Without a page range pdfinfo prints a single size; the large last page stands for the end of
    // the document.
    const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("100000"), path});
    const QRegularExpression line(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = line.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

// A field of the document information ("Creator", "Author").
inline QString pdfInfoField(const QString& path, const QString& field)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // The multiline option lets ^ and $ match at each line instead of only at the ends of the
    // output. The field goes into the pattern as it is, so it should be a plain word. No match
    // gives an empty string.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

struct PdfWord {
    QString text;
    QRectF box; // points, y down from the page's top
};

// The words of one page (from 1).
inline std::vector<PdfWord> pdfWords(const QString& path, int page)
{
    // The same page as first and last limits the output to it, and the final dash sends it to
    // standard output, where runTool reads it.
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                               QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    std::vector<PdfWord> words;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// The words in the tool's order with one space between them, so line breaks and wider gaps are
// lost.
inline QString pdfPageText(const QString& path, int page)
{
    QStringList text;
    for (const PdfWord& word : pdfWords(path, page))
        text << word.text;
    return text.join(QLatin1Char(' '));
}

struct PdfLink {
    int page = 0;            // from 1
    QRectF rect;             // as written: points, y up
    QString uri;             // empty for a jump
    int destinationPage = 0; // from 1; 0 for none
    QJsonArray destination;
};

// Every link annotation, page by page, as qpdf's JSON shows them.
inline std::vector<PdfLink> pdfLinks(const QString& path)
{
    const QJsonObject json = QJsonDocument::fromJson(runTool(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), path}).toUtf8()).object();
    // The "qpdf" entry is an array with a header first and the objects second, under keys such as
    // "obj:4 0 R". If the tool gave nothing, the missing entry becomes an empty object and the
    // result is an empty list.
    const QJsonObject objects = json.value(QStringLiteral("qpdf")).toArray().at(1).toObject();
    // A value may be written in place or as a reference such as "4 0 R". This follows one
    // reference and returns other values as they are, so callers needn't know which form the file
    // uses.
    const auto resolve = [&](const QJsonValue& value) -> QJsonValue {
        if (value.isString() && value.toString().endsWith(QLatin1String(" R")))
            return objects.value(QStringLiteral("obj:") + value.toString()).toObject().value(QStringLiteral("value"));
        return value;
    };
    // The references in page order, so a position plus one is the page number.
    QStringList pageRefs;
    for (const QJsonValue& page : json.value(QStringLiteral("pages")).toArray())
        pageRefs << page.toObject().value(QStringLiteral("object")).toString();
    // qpdf marks Unicode strings with a leading "u:", which isn't part of the text. A missing
    // value gives an empty string.
    const auto text = [](const QJsonValue& value) {
        QString s = value.toString();
        return s.startsWith(QLatin1String("u:")) ? s.mid(2) : s;
    };
    std::vector<PdfLink> links;
    for (int p = 0; p < pageRefs.size(); ++p) {
        const QJsonObject page = resolve(pageRefs[p]).toObject();
        for (const QJsonValue& annotationValue : resolve(page.value(QStringLiteral("/Annots"))).toArray()) {
            const QJsonObject annotation = resolve(annotationValue).toObject();
            if (annotation.value(QStringLiteral("/Subtype")).toString() != QLatin1String("/Link"))
                continue;
            PdfLink link;
            link.page = p + 1;
            const QJsonArray rect = resolve(annotation.value(QStringLiteral("/Rect"))).toArray();
            // A PDF rectangle may name any two opposite corners, so it is normalized to a positive
            // width and height.
            link.rect = QRectF(QPointF(rect.at(0).toDouble(), rect.at(1).toDouble()), QPointF(rect.at(2).toDouble(), rect.at(3).toDouble()))
                            .normalized();
            const QJsonObject action = resolve(annotation.value(QStringLiteral("/A"))).toObject();
            link.uri = text(action.value(QStringLiteral("/URI")));
            link.destination = resolve(annotation.value(QStringLiteral("/Dest"))).toArray();
            // A destination starts with a reference to its page. The third page is found at 2 and
            // gives 3; a reference to no known page is found at -1 and gives 0, the value for
            // none.
            if (!link.destination.isEmpty())
                link.destinationPage = int(pageRefs.indexOf(link.destination.at(0).toString())) + 1;
            links.push_back(link);
        }
    }
    return links;
}

} // namespace sm::test
