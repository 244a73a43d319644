/*
 * Loads a theme package's stylesheet file and keeps the parsed objects that describe the theme. A
 * reload starts watching the package, then reads, parses and picks out the objects. A detected
 * change starts a timer, and when that fires the document reloads itself and tells its delegate.
 * The watchers and the timer refer back to the document weakly, through the shared pointer that
 * create hands out.
 */
#include "themes/StylesheetDocument.h"

#include "foundation/RegularFile.h"
#include "foundation/StringExtras.h"
#include "platform/Log.h"

#include "Orvex/StylesheetParser.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace sm {

const QString StylesheetDocumentError::domain = QStringLiteral("zid.ozodoreduzod");

QString StylesheetDocumentError::description() const
{
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"").arg(domain).arg(code).arg(localizedDescription);
}

const QString StylesheetDocument::stylesheetFileName = QStringLiteral("stylesheet.smstyle");

std::shared_ptr<StylesheetDocument> StylesheetDocument::create(QString packagePath)
{
    return std::shared_ptr<StylesheetDocument>(new StylesheetDocument(std::move(packagePath)));
}

StylesheetDocument::StylesheetDocument(QString packagePath)
    : m_packagePath(std::move(packagePath))
{
}

StylesheetDocument::~StylesheetDocument() = default;

QString StylesheetDocument::themeName() const
{
    // With a trailing slash QFileInfo would see an empty file name, so the path is cleaned first.
    // Only the last suffix is dropped: "My.Dark.pkg" gives "My.Dark".
    return QFileInfo(QDir::cleanPath(m_packagePath)).completeBaseName();
}

std::optional<QString> StylesheetDocument::stylesheetSource(QString* problem) const
{
    // Only a regular file, opened without waiting: a named pipe would wait
    // for a writer, a device would never end.
    const std::optional<QByteArray> bytes = readRegularFile(QDir(m_packagePath).filePath(stylesheetFileName), kMaxSourceBytes, problem);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts only when its result is assigned to a QString. Declared with auto, text
    // would still be unconverted when hasError is asked below.
    QString text = decoder.decode(*bytes);
    if (decoder.hasError()) {
        if (problem)
            *problem = QStringLiteral("not UTF-8 text");
        return std::nullopt;
    }
    return text;
}

void StylesheetDocument::addFileObservers()
{
    // A package that is not owned by a shared pointer cannot be told of
    // changes (watchers hold their delegate weakly); it still reads.
    const std::weak_ptr<StylesheetDocument> self = weak_from_this();
    // Each call replaces both watchers and destroys the former ones.
    m_observer = std::make_unique<FileWatcher>(QUrl::fromLocalFile(m_packagePath));
    m_observer->setDelegate(self);
    m_sourceObserver = std::make_unique<FileWatcher>(QUrl::fromLocalFile(QDir(m_packagePath).filePath(stylesheetFileName)));
    m_sourceObserver->setDelegate(self);
}

bool StylesheetDocument::reload(StylesheetDocumentError* error)
{
    const auto fail = [error](int code, const QString& description) {
        if (error)
            *error = StylesheetDocumentError{code, description};
        return false;
    };

    // Watching starts before anything can fail, so a package with a missing or broken file can
    // still recover once the file changes.
    addFileObservers();

    // A file that is there but refused says why.
    QString problem;
    const std::optional<QString> source = stylesheetSource(&problem);
    if (!source && !problem.isEmpty() && QFileInfo::exists(QDir(m_packagePath).filePath(stylesheetFileName)))
        return fail(StylesheetDocumentError::EmptyOrUnparsable, QStringLiteral("Empty or no stylesheet file (%1)").arg(problem));
    if (!source || source->isEmpty())
        return fail(StylesheetDocumentError::EmptyOrUnparsable, QStringLiteral("Empty or no stylesheet file"));

    orvex::ParseError parseError;
    const std::optional<orvex::StylesheetObjectList> objects = orvex::StylesheetParser(*source).parse(&parseError);
    if (!objects)
        return fail(StylesheetDocumentError::EmptyOrUnparsable,
                    QStringLiteral("Couldn't parse stylesheet: %1 at location %2")
                        .arg(parseError.message,
                             StringExtras::brk_readableLocationAtPosition(*source, parseError.location)));

    const auto firstNamed = [&objects](const QString& name) -> orvex::StylesheetObjectPtr {
        for (const orvex::StylesheetObjectPtr& object : *objects)
            if (object && object->name() == name)
                return object;
        return nullptr;
    };
    // Failures before this point leave the previously loaded objects in place; from here they are
    // replaced, by null if the name is not found. The colour scheme may be absent, the stylesheet
    // may not. If a name occurs twice, the first object wins.
    m_stylesheet = firstNamed(QStringLiteral("stylesheet"));
    m_colorScheme = firstNamed(QStringLiteral("colorScheme"));
    if (!m_stylesheet)
        return fail(StylesheetDocumentError::Broken, QStringLiteral("Broken stylesheet file"));
    return true;
}

void StylesheetDocument::fileWatcherDidDetectChange(FileWatcher&)
{
    // One save makes several events, on the file and on the folder; they
    // are handled together once they have settled.
    if (!m_settlingTimer) {
        m_settlingTimer = std::make_unique<QTimer>();
        m_settlingTimer->setSingleShot(true);
        m_settlingTimer->setInterval(kChangeSettlingMilliseconds);
        // The document owns the timer, so a strong pointer captured here would keep the document
        // alive for good.
        QObject::connect(m_settlingTimer.get(), &QTimer::timeout, [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->sourceDidChange();
        });
    }
    // Starting a running timer begins its interval again, so the reload waits until the events
    // pause. It also means reload, which destroys the watchers, does not run inside a watcher's
    // own callback.
    m_settlingTimer->start();
}

void StylesheetDocument::sourceDidChange()
{
    StylesheetDocumentError error;
    if (!reload(&error))
        logError(QStringLiteral("Error: %1").arg(error.description()));
    // The delegate is told after a failed reload too, so the call alone does not mean that a new
    // stylesheet was loaded.
    if (m_delegate)
        m_delegate->themeChanged(*this);
}

} // namespace sm
