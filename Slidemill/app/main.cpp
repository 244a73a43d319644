// The Slidemill program.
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
    QTextStream(stderr) << "Slidemill " << QCoreApplication::applicationVersion()
                        << ": the slides window is not built yet; use slidemill-dump to see a deck.\n";
    return 0;
}
