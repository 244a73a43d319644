// Keeping the display awake while presenting: the screen saver on the
// session bus is asked to Inhibit when presenting starts and to UnInhibit
// with its cookie on every way out; without a bus or a service presenting
// goes on and a warning is logged.
//
// The ScreenSaverTest cases need a session bus: the ctest entry
// PresentingOnSessionBus runs them under dbus-run-session.
#include "desktop/SleepInhibition.h"

#include "PresentingTestSupport.h"

#include "platform/Log.h"
#include "windows/presenting/DisplaysChangedNotification.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// A screen saver on the bus that writes down what it was asked.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QList<QStringList> inhibited;
    QList<uint> released;
    uint lastCookie = 40;
public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        inhibited << QStringList{application, reason};
        return ++lastCookie;
    }
    void UnInhibit(uint cookie) { released << cookie; }
};

class Warnings {
public:
    Warnings() { Log::shared().addLogger(m_logger); }
    ~Warnings() { Log::shared().removeLogger(m_logger); }
    QStringList messages;

private:
    std::shared_ptr<Logger> m_logger = std::make_shared<FunctionLogger>([this](LogLevel level, const QString& message) {
        if (level == LogLevel::Warning)
            messages << message;
    });
};

TEST(SleepInhibitionTest, WithoutABusItOnlyWarns)
{
    Warnings warnings;
    const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus"));
    ASSERT_FALSE(none.isConnected());
    SleepInhibition inhibition(QStringLiteral("Presentation Mode"), none);
    EXPECT_FALSE(inhibition.cookie());
    ASSERT_EQ(warnings.messages.size(), 1);
    EXPECT_TRUE(warnings.messages.front().contains(QStringLiteral("no session bus")));
    inhibition.release();
    inhibition.release();
    EXPECT_EQ(warnings.messages.size(), 1);
}

TEST(SleepInhibitionTest, PresentingStartsWhateverTheBusSays)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    Warnings warnings;
    OpenTalk talk(talkWithSlides(3));
    talk.controller->startSlideshow();
    ASSERT_NE(talk.presenting(), nullptr);
    EXPECT_NE(talk.audienceContainer(), nullptr);
    EXPECT_NE(talk.presenterContainer(), nullptr);
    const SleepInhibition* inhibition = talk.presenting()->presentationActivityToken();
    ASSERT_NE(inhibition, nullptr);
    // No bus, or a bus without a screen saver: a warning, sooner or later
    // (a desktop's own screen saver may answer instead).
    ASSERT_TRUE(waitUntil([&] { return !warnings.messages.isEmpty() || inhibition->cookie(); }));
    if (!inhibition->cookie()) {
        EXPECT_TRUE(warnings.messages.front().startsWith(QStringLiteral("The display may go to sleep")));
    }
    EXPECT_NE(talk.presenting(), nullptr);
}

class ScreenSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (the ctest entry PresentingOnSessionBus runs this with one)";
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-screen-saver"));
        ASSERT_TRUE(bus.registerObject(SleepInhibition::objectPath, &screenSaver, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(SleepInhibition::serviceName));
    }
    void TearDown() override
    {
        if (!bus.isConnected())
            return;
        bus.unregisterService(SleepInhibition::serviceName);
        bus.unregisterObject(SleepInhibition::objectPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-screen-saver"));
    }
    // Presents, and waits until the screen saver has given its cookie.
    void present()
    {
        talk = std::make_unique<OpenTalk>(talkWithSlides(3));
        talk->controller->startSlideshow();
        ASSERT_NE(talk->presenting(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return talk->presenting()->presentationActivityToken()->cookie().has_value(); }));
        ASSERT_EQ(screenSaver.inhibited.size(), 1);
        EXPECT_EQ(screenSaver.inhibited.front(), (QStringList{QStringLiteral("Slidemill"), QStringLiteral("Presentation Mode")}));
        EXPECT_TRUE(screenSaver.released.isEmpty());
    }

    QDBusConnection bus{QString()};
    FakeScreenSaver screenSaver;
    std::unique_ptr<OpenTalk> talk;
};

TEST_F(ScreenSaverTest, EveryWayOutGivesTheCookieBack)
{
    struct Row {
        const char* way;
        std::function<void(OpenTalk&)> leave;
    };
    const Row rows[] = {
        {"Esc", [](OpenTalk& talk) { QTest::keyClick(talk.audienceContainer(), Qt::Key_Escape); }},
        {"a change of screens", [](OpenTalk&) { NotificationCenter::defaultCenter().post(DisplaysChangedNotification); }},
        {"the document closed", [this](OpenTalk&) { talk.reset(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        screenSaver.inhibited.clear();
        screenSaver.released.clear();
        present();
        const uint cookie = screenSaver.lastCookie;
        row.leave(*talk);
        ASSERT_TRUE(waitUntil([&] { return !screenSaver.released.isEmpty(); }));
        EXPECT_EQ(screenSaver.released, QList<uint>{cookie});
        talk.reset();
    }
}

TEST_F(ScreenSaverTest, EndingBeforeTheAnswerStillGivesTheCookieBack)
{
    SleepInhibition inhibition(QStringLiteral("Presentation Mode"));
    inhibition.release();
    ASSERT_TRUE(waitUntil([&] { return !screenSaver.released.isEmpty(); }));
    EXPECT_EQ(screenSaver.released, QList<uint>{screenSaver.lastCookie});
    EXPECT_FALSE(inhibition.cookie());
}

} // namespace

#include "SleepInhibitionTest.moc"
