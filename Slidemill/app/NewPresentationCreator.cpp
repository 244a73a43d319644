/*
 * Makes a new presentation file from a template and opens it. newDocument() runs the steps in a
 * fixed order: choose a destination, copy a template, mark the file with a theme, open it, hand it
 * to the editor. The first failure or cancellation ends the run with false. Dialogs, opening and
 * alerts come in as hooks, and an empty chooseDestination, open, edit or alert hook is skipped.
 */
#include "app/NewPresentationCreator.h"

#include "analytics/Analytics.h"
#include "foundation/PresentationFileAttributes.h"
#include "foundation/Services.h"
#include "platform/Log.h"
#include "themes/ThemeManager.h"
#include "themes/ThemeResources.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace sm {

NewPresentationCreator::NewPresentationCreator(Hooks hooks, Sources sources)
    : m_hooks(std::move(hooks))
    , m_sources(std::move(sources))
{
    if (m_sources.templatesFolder.isEmpty())
        m_sources.templatesFolder = ThemeResources::resourcePath(QStringLiteral("new files"));
    // Callers check that their list is not empty first, so the source is not asked for a number
    // below 0.
    if (!m_sources.random)
        m_sources.random = [](std::size_t bound) { return std::size_t(QRandomGenerator::global()->bounded(quint64(bound))); };
}

QStringList NewPresentationCreator::templateFiles() const
{
    QStringList files;
    const QDir folder(m_sources.templatesFolder);
    // Sorted by name, so a given random number picks the same template for the same folder.
    for (const QString& name : folder.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

bool NewPresentationCreator::newDocument(const QObject* sender)
{
    const std::optional<QUrl> destination = m_hooks.chooseDestination ? m_hooks.chooseDestination() : std::nullopt;
    if (!destination || !destination->isLocalFile())
        return false;
    // Logged once a place is chosen, so a cancelled dialog is not counted but a failed write is.
    Analytics& analytics = m_sources.analytics ? *m_sources.analytics : Services::current().analytics();
    analytics.logNewDocument(sender);

    const QString path = destination->toLocalFile();
    const QStringList templates = templateFiles();
    QString failure;
    QByteArray bytes;
    if (templates.isEmpty()) {
        failure = QStringLiteral("No presentation templates were found in %1.").arg(m_sources.templatesFolder);
    } else {
        QFile source(templates[qsizetype(m_sources.random(std::size_t(templates.size())))]);
        if (!source.open(QIODevice::ReadOnly))
            failure = source.errorString();
        else
            bytes = source.readAll();
    }
    // QSaveFile writes to a temporary file and replaces the destination at commit(), so a failed
    // write leaves a file already there as it was.
    if (failure.isEmpty()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            failure = file.errorString();
    }
    if (!failure.isEmpty()) {
        logError(QStringLiteral("Could not write the new presentation %1: %2").arg(path, failure));
        if (m_hooks.alert)
            m_hooks.alert(QStringLiteral("The new presentation could not be written to %1: %2").arg(path, failure));
        return false;
    }

    ThemeManager& themes = m_sources.themeManager ? *m_sources.themeManager : Services::current().themeManager();
    const auto variants = themes.allThemesWithAllVariants();
    // The attributes are set after commit() has put the new file in place and before it is opened.
    // A theme without a variant gets only its identifier.
    if (!variants.empty()) {
        const Theme::Ptr& theme = variants[m_sources.random(variants.size())];
        SlidemillAttributes::setSlidemillTheme(*destination, theme->identifier());
        if (theme->variant())
            SlidemillAttributes::setSlidemillVariant(*destination, theme->variant()->identifier());
    }

    Document* document = m_hooks.open ? m_hooks.open(*destination) : nullptr;
    if (document && m_hooks.edit)
        m_hooks.edit(*document);
    return document != nullptr;
}

} // namespace sm
