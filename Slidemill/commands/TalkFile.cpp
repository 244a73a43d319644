/*
 * Turns a path into a deck and settles the theme and aspect ratio to show it in. Callers read the
 * deck first, because talkTheme looks at its metadata before the file's attributes. The aspect
 * ratio comes from the attributes alone.
 */
#include "commands/TalkFile.h"

#include "document/SourceFile.h"
#include "foundation/PresentationFileAttributes.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/ThemeManager.h"

#include <QFileInfo>

namespace sm::app {

SlideDeckPtr readTalk(const QString& path, QString* problem, const std::function<void(const QString& text)>& beforeReading)
{
    // The switches read as the program reads them, and code is highlighted.
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    // Registered before the text is turned into slides, so that code blocks met there can be
    // highlighted.
    HighlighterCodeHighlighting::registerSharedHighlighter();
    const SourceFileRead read = readSourceFile(path);
    if (!read.isRead()) {
        *problem = read.problem;
        return nullptr;
    }
    if (beforeReading)
        beforeReading(read.text);
    // The final slash makes relative names resolve inside the folder: "a.png" against /talks/x/
    // gives /talks/x/a.png, but against /talks/x it would give /talks/a.png.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    return slideDeckFromText(read.text, folder);
}

QUrl talkURL(const QString& path) { return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()); }

Theme::Ptr talkTheme(const SlideDeck& deck, const QUrl& url)
{
    const ThemeManager& registry = Services::current().themeManager();
    if (deck.defaultThemeDescriptor())
        return registry.themeWithDescriptor(deck.defaultThemeDescriptor());
    if (const std::optional<QString> stored = SlidemillAttributes::slidemillTheme(url))
        return registry.themeWithDescriptor(ThemeDescriptor(*stored, SlidemillAttributes::slidemillVariant(url)));
    return registry.themeWithDescriptor(std::nullopt);
}

AspectRatio talkAspectRatio(const QUrl& url)
{
    // Only a stored 1 means 4:3.
    return SlidemillAttributes::slidemillAspectRatio(url) == 1 ? AspectRatio::Ratio4x3 : AspectRatio::Ratio16x9;
}

} // namespace sm::app
