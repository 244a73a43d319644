#include "MarkdownDump.h"

#include "DeckDump.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "markdown/MarkdownTreeDump.h"
#include "model/SlideDeckParser.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace sm::dump {

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "slidemill-dump markdown: " << message << "\n";
    return 1;
}

} // namespace

int runMarkdownDump(const QStringList& args)
{
    QString path;
    QUrl baseURL;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--base-url") {
            if (i + 1 >= args.size())
                return fail(QStringLiteral("--base-url needs a URL"));
            baseURL = QUrl::fromUserInput(args[++i], QDir::currentPath(), QUrl::AssumeLocalFile);
            if (!baseURL.isValid())
                return fail(QStringLiteral("\"%1\" is not a URL").arg(args[i]));
            // A folder is the base of the files in it, not of its siblings.
            if (baseURL.isLocalFile() && QFileInfo(baseURL.toLocalFile()).isDir() && !baseURL.path().endsWith(u'/'))
                baseURL.setPath(baseURL.path() + u'/');
        } else if (path.isEmpty() && !args[i].startsWith(u"--")) {
            path = args[i];
        } else {
            return fail(QStringLiteral("unexpected argument \"%1\"; usage: markdown FILE [--base-url URL]").arg(args[i]));
        }
    }
    if (path.isEmpty())
        return fail(QStringLiteral("usage: markdown FILE [--base-url URL]"));

    QString problem;
    const std::optional<QString> text = readTalkText(path, &problem);
    if (!text)
        return fail(problem);
    if (baseURL.isEmpty())
        baseURL = QUrl::fromLocalFile(QFileInfo(path).absolutePath() + u'/');

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << markdownDump(*text, baseURL);
    return 0;
}

QString markdownDump(const QString& text, const QUrl& baseURL)
{
    // The deck parser as the program makes it: the user's switches (tables,
    // slide commands, code-fence metadata, theme overrides) over the
    // registered defaults, exactly as `deck` reads them.
    static const bool registered = [] {
        RezovadorIdeConfiguration().registerStandardUserDefaults();
        return true;
    }();
    Q_UNUSED(registered);
    SlideDeckParser parser;
    return dumpMarkdownTree(parser.parseMarkdownString(text, baseURL));
}

} // namespace sm::dump
