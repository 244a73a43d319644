/*
 * Turns the signals of a followed document into JSON lines. startWatching connects the document's
 * two signals to one callback and starts the reading; runWatchDump supplies the callback that
 * prints and then runs the event loop, which keeps the process alive. The caller must hold on to
 * the returned document, because the connections end with it.
 */
#include "WatchDump.h"

#include "document/Document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <cmath>
#include <time.h>

namespace sm::dump {

namespace {
QJsonValue indexList(const std::optional<std::vector<std::size_t>>& indexes)
{
    // Null means there was nothing to compare with, while an empty list means a comparison that
    // found no such slides.
    if (!indexes)
        return QJsonValue::Null;
    QJsonArray list;
    for (std::size_t index : *indexes)
        list.append(qint64(index));
    return list;
}

// Uses the wall clock because the result is subtracted from a file modification time, which counts
// from the same epoch. Seconds are widened before multiplying so that the product is computed in
// 64 bits.
qint64 realTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

QJsonObject watchDeckLine(const SlideDeck& deck, const SlideDeckDiff& diff, double msSinceSave)
{
    return QJsonObject{
        {QStringLiteral("event"), QStringLiteral("deck")},
        {QStringLiteral("slides"), qint64(deck.numberOfSlides())},
        {QStringLiteral("inserted"), indexList(diff.insertedIndexes())},
        {QStringLiteral("deleted"), indexList(diff.deletedIndexes())},
        {QStringLiteral("optionsChanged"), diff.slideDeckOptionsChanged()},
        {QStringLiteral("themeChanged"), diff.defaultThemeChanged()},
        {QStringLiteral("msSinceSave"), std::round(msSinceSave * 10) / 10},
    };
}

QJsonObject watchProblemLine(const QString& message)
{
    return QJsonObject{{QStringLiteral("event"), QStringLiteral("problem")}, {QStringLiteral("message"), message}};
}

std::unique_ptr<Document> startWatching(const QString& path, std::function<void(const QJsonObject& line)> line)
{
    auto document = std::make_unique<Document>(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    // Connected before read() so that no signal of the first read is missed. The lambdas copy the
    // callback, as the parameter is gone once this function returns.
    QObject::connect(document.get(), &Document::slideDeckApplied,
                     [line](const SlideDeckPtr& deck, const SlideDeckDiff& diff, qint64 modificationTimeNs) {
                         // The subtraction is done in integers, since nanoseconds since the epoch
                         // exceed what a double holds exactly. A difference of 12340000 ns becomes
                         // 12.34 ms and is printed as 12.3.
                         line(watchDeckLine(*deck, diff, double(realTimeNs() - modificationTimeNs) / 1e6));
                     });
    QObject::connect(document.get(), &Document::readFailed, [line](const QString& problem) { line(watchProblemLine(problem)); });
    document->read();
    document->followFile();
    return document;
}

int runWatchDump(const QStringList& args)
{
    QTextStream err(stderr);
    QStringList rest = args;
    std::optional<int> count;
    const qsizetype countAt = rest.indexOf(QStringLiteral("--count"));
    if (countAt >= 0) {
        bool ok = false;
        // When --count is the last argument, ok stays false, so the missing value is refused like
        // a malformed one.
        count = countAt + 1 < rest.size() ? rest.at(countAt + 1).toInt(&ok) : 0;
        if (!ok || *count < 1) {
            err << "slidemill-dump watch: --count takes a positive number\n";
            return 2;
        }
        // Removes the option with its value, so --count may stand on either side of the file.
        rest.remove(countAt, 2);
    }
    if (rest.size() != 1 || rest.first().startsWith(QLatin1String("--"))) {
        err << "slidemill-dump watch: usage: watch FILE [--count N]\n";
        return 2;
    }
    int printed = 0;
    QTextStream out(stdout);
    // The callback refers to count, printed and out, so they are declared before the document and
    // outlive it.
    const auto document = startWatching(rest.first(), [&](const QJsonObject& line) {
        out << QJsonDocument(line).toJson(QJsonDocument::Compact) << "\n";
        // Flushed per line so that a program reading through a pipe gets each line as it happens.
        out.flush();
        if (count && ++printed >= *count)
            QCoreApplication::exit(0);
    });
    return QCoreApplication::exec();
}

} // namespace sm::dump
