// slidemill-help-page TEMPLATE GUIDE OUTPUT: the program's local help page,
// made at build time. The guide to writing talks (Markdown) becomes HTML
// and takes the place of the template's marker line, so that the page the
// Help menu shows and the guide in docs/ say the same.
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

#include <optional>

namespace {

const QString marker = QStringLiteral("<!-- writing-talks.md -->");

std::optional<QString> readText(const QString& path, QTextStream& err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "slidemill-help-page: cannot read " << path << ": " << file.errorString() << "\n";
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// The guide as HTML: what lies inside the body of the document Qt's
// Markdown reader makes of it.
QString guideAsHtml(const QString& markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    const QString html = document.toHtml();
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = body.match(html);
    return match.hasMatch() ? match.captured(1) : html;
}

} // namespace

int main(int argc, char** argv)
{
    // Laying out text needs no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        err << "usage: slidemill-help-page TEMPLATE GUIDE OUTPUT\n";
        return 2;
    }
    const std::optional<QString> page = readText(arguments[1], err);
    const std::optional<QString> guide = readText(arguments[2], err);
    if (!page || !guide)
        return 1;
    if (!page->contains(marker)) {
        err << "slidemill-help-page: " << arguments[1] << " has no line " << marker << "\n";
        return 1;
    }
    QString result = *page;
    result.replace(marker, guideAsHtml(*guide));
    QSaveFile out(arguments[3]);
    if (!out.open(QIODevice::WriteOnly) || out.write(result.toUtf8()) < 0 || !out.commit()) {
        err << "slidemill-help-page: cannot write " << arguments[3] << ": " << out.errorString() << "\n";
        return 1;
    }
    return 0;
}
