// Entry point of every Qt-using test executable: a QGuiApplication (a
// QApplication for the layers that use widgets) on the offscreen platform,
// and private XDG folders so that settings, caches and runtime files written
// by the code under test never touch the user's own, and the machine's
// desktop entries and defaults never change a result. Test executables of the
// theme layers and above make the shared services and register the built-in
// themes as the program does.
#ifdef SLIDEMILL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#ifdef SLIDEMILL_TEST_BUILTIN_THEMES
#include "foundation/Services.h"
#include "themes/builtin/BuiltInThemes.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// A death test's child runs this program again and dies without cleaning up:
// it keeps the private folders of its parent, named in its environment.
bool isDeathTestChild(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}

void usePrivateFolders(const QTemporaryDir& home)
{
    const QByteArray root = home.path().toLocal8Bit();
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QByteArray folder = root + "/" + QByteArray(name).toLower();
        QDir().mkpath(QString::fromLocal8Bit(folder));
        setenv(name, folder.constData(), 1);
    }
    QFile::setPermissions(QString::fromLocal8Bit(root + "/xdg_runtime_dir"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The machine's own desktop entries, default applications and menus
    // differ from machine to machine: tests see none of them, only the
    // shared MIME database, which Qt reads from the data folders too.
    const QByteArray dataDirs = root + "/xdg_data_dirs";
    const QByteArray configDirs = root + "/xdg_config_dirs";
    QDir().mkpath(QString::fromLocal8Bit(dataDirs));
    QDir().mkpath(QString::fromLocal8Bit(configDirs));
    QFile::link(QStringLiteral("/usr/share/mime"), QString::fromLocal8Bit(dataDirs + "/mime"));
    setenv("XDG_DATA_DIRS", dataDirs.constData(), 1);
    setenv("XDG_CONFIG_DIRS", configDirs.constData(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<QTemporaryDir> home;
    if (!isDeathTestChild(argc, argv)) {
        home.emplace();
        if (!home->isValid())
            return 2;
        usePrivateFolders(*home);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The web engine's sandbox cannot start as root, which is how CI runs.
    // Set here, not as a test property: each discovered test gets only the
    // first entry of a list of environment variables.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);

    // As the program does: the web engine of the online-video player
    // shares its OpenGL contexts, which must be said before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef SLIDEMILL_TEST_BUILTIN_THEMES
    // As the program does: the shared services, made before the application
    // so that they go after it.
    sm::Services services;
#endif
    TestApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("SlidemillTests"));
    QCoreApplication::setApplicationName(QStringLiteral("SlidemillTests"));
#ifdef SLIDEMILL_TEST_BUILTIN_THEMES
    sm::registerBuiltInThemes();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
