// The Slidemill program.
#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/HighlighterCodeHighlighting.h"
#include "themes/CustomThemePackages.h"
#include "themes/ThemeManager.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Slidemill"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SLIDEMILL_VERSION));
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QLatin1String("--version"))) {
        QTextStream(stdout) << "Slidemill " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }
    sm::RezovadorIdeConfiguration().registerStandardUserDefaults();
    // Code blocks are highlighted wherever a deck is read; the script engine
    // starts loading now.
    sm::HighlighterCodeHighlighting::registerSharedHighlighter();
    // The user's own theme packages join the registry, and are watched.
    sm::CustomThemePackages::loadInstalledCustomThemes(sm::ThemeManager::sharedManager());

    QTextStream(stderr) << "Slidemill " << QCoreApplication::applicationVersion()
                        << ": the slides window is not built yet; use slidemill-dump to see a deck.\n";
    return 0;
}
