// Every named operation gives its collection, event name and exact
// properties; the descriptions of presentations, senders and export types.
#include "AnalyticsTestSupport.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsSource.h"
#include "foundation/PresentationFileAttributes.h"

#include <QAction>
#include <QFile>
#include <QJsonObject>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace sm;
using namespace sm::test;

namespace {

// Expected and logged maps are compared as JSON, so an integer matches by its value whichever
// integer type the variant holds.
QJsonObject json(const QVariantMap& map) { return QJsonObject::fromVariantMap(map); }

// Both bases are needed: sourceNameForSender takes a QObject pointer, and AnalyticsSource supplies
// the name.
class GridController : public QObject, public AnalyticsSource {
public:
    QString analyticsSourceName() const override { return QStringLiteral("slidesView"); }
};
class LibraryController : public QObject, public AnalyticsSource {
public:
    QString analyticsSourceName() const override { return QStringLiteral("libraryView"); }
};
// Overrides nothing, so it has to be reported under the name it inherits.
class SpecialGridController : public GridController {};
class SpecialAction : public QAction {};

class Catalogue : public SettingsFixture {
protected:
    void SetUp() override
    {
        settings = std::make_unique<UserDefaults>(settingsPath());
        // The hub gets a clock that returns the fixture's now, which makes durations exact instead
        // of dependent on how fast the test runs.
        analytics = std::make_unique<Analytics>(fixtureContext(), settings.get(), [this] { return now; });
        // From here on each logged operation reaches the recorder, where only() picks it up.
        analytics->registerService(recorder);
        // A presentation file with a stored identifier, where the file
        // system keeps extended attributes.
        const QString path = filePath(QStringLiteral("talk.md"));
        QFile file(path);
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# Talk\n");
        file.close();
        presentation.fileURL = QUrl::fromLocalFile(path);
        SlidemillAttributes::setSlidemillIdentifier(presentation.fileURL, QStringLiteral("ID-1"));
        // Reads the identifier back instead of assuming ID-1. Where the file system keeps no
        // extended attributes this becomes "unknown", and the expected maps built from it still
        // match.
        identifier = SlidemillAttributes::slidemillIdentifier(presentation.fileURL).value_or(QStringLiteral("unknown"));
    }

    // Takes the recorded events and expects exactly one. The rows depend on taken() handing over
    // just what came in since the last call, so an operation that logs twice is caught at its own
    // row.
    LoggedEvent only()
    {
        auto events = recorder->taken();
        EXPECT_EQ(events.size(), 1u);
        // The size check above is not fatal, and front() on an empty vector is undefined. The
        // blank event makes the caller's comparisons of collection and name fail instead.
        return events.empty() ? LoggedEvent{AnalyticsEvent({}, {}), nullptr} : events.front();
    }

    // The description expected for the fixture's presentation with its default theme, scheme and
    // aspect ratio. A test that changes those values needs its own expected map.
    QVariantMap description() const
    {
        return {{QStringLiteral("theme"), QVariantMap{{QStringLiteral("name"), QStringLiteral("zurich")},
                                                      {QStringLiteral("variant"), QStringLiteral("scheme3")}}},
                {QStringLiteral("aspectRatio"), QStringLiteral("16by9")},
                {QStringLiteral("identifier"), identifier}};
    }

    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    // Declared before analytics, which is given a raw pointer to it. Members are destroyed in
    // reverse order, so the settings outlive the hub.
    std::unique_ptr<UserDefaults> settings;
    std::unique_ptr<Analytics> analytics;
    // Shared with the hub, while the fixture keeps its own reference in order to read the events.
    std::shared_ptr<RecordingService> recorder = std::make_shared<RecordingService>();
    FakePresentation presentation;
    QString identifier;
};

} // namespace

TEST_F(Catalogue, EachOperationGivesItsCollectionNameAndProperties)
{
    QAction menuItem;
    // Ninety seconds before the fixed clock, which gives the duration of 90.0 expected for the
    // finished presentation.
    const QDateTime started = now.addSecs(-90);
    const QVariantMap desc = description();
    // The mode is reported as the number 1 or 0, not as a boolean.
    const QVariantMap rehearsal{{QStringLiteral("presentation"), desc}, {QStringLiteral("rehearsal"), 1}};
    const QVariantMap presenting{{QStringLiteral("presentation"), desc}, {QStringLiteral("rehearsal"), 0}};
    // A finished presentation carries the same properties as a running one, plus the duration.
    QVariantMap finished = presenting;
    finished.insert(QStringLiteral("duration"), 90.0);
    const QVariantMap fromMenu{{QStringLiteral("source"), QStringLiteral("menu")}};
    const QVariantMap slideWindow{{QStringLiteral("source"), QStringLiteral("menu")}, {QStringLiteral("presentation"), desc}};

    struct Row {
        const char* operation;
        std::function<void()> call;
        QString collection;
        QString name;
        // No value means that the event carries no property map at all, which is checked
        // separately from the contents.
        std::optional<QVariantMap> properties;
    };
    Analytics& a = *analytics;
    // Some names are not what the operation suggests: a new document is logged as openDocument,
    // just like an opened one, and the last argument of the blackscreen call chooses between the
    // enabled and disabled names. A null sender gives the source "unknown". An entry opened from
    // recents or updated on disk is known by its URL alone, so its map has the identifier but no
    // theme or aspect ratio.
    const Row rows[] = {
        {"logNewDocument", [&] { a.logNewDocument(&menuItem); }, "Generic", "openDocument", fromMenu},
        {"logOpenDocument", [&] { a.logOpenDocument(&menuItem); }, "Generic", "openDocument", fromMenu},
        {"logHelpOpened", [&] { a.logHelpOpened(); }, "Generic", "openHelpbook", std::nullopt},
        {"logClearCache", [&] { a.logClearCache(&menuItem, true); }, "Generic", "clearCache",
         QVariantMap{{"source", "menu"}, {"accepted", true}}},
        {"logVisitSlidemillWebsite", [&] { a.logVisitSlidemillWebsite(); }, "Generic", "visitWebsite", std::nullopt},
        {"logVisitSlidemillTutorialsWebsite", [&] { a.logVisitSlidemillTutorialsWebsite(); }, "Generic",
         "visitTutorials", std::nullopt},
        {"logDisplayAboutWindow", [&] { a.logDisplayAboutWindow(); }, "Generic", "openAbout", std::nullopt},
        {"logWindowEnteredFullscreen", [&] { a.logWindowEnteredFullscreen(nullptr); }, "Generic",
         "windowEnteredFullscreen", QVariantMap{{"source", "unknown"}}},
        {"logExportOfPresentation", [&] { a.logExportOfPresentation(presentation, true, false, ExportType::PDFWithLowQualityPhotos); }, "Export", "export",
         QVariantMap{{"options", QVariantMap{{"printBuildSteps", true},
                                             {"includePresenterNotes", false},
                                             {"type", "compressedPdf"},
                                             {"presentation", desc}}}}},
        {"logExportCancelled", [&] { a.logExportCancelled(); }, "Export", "exportCancelled", std::nullopt},
        {"logPresentationStarted", [&] { a.logPresentationStarted(presentation, PresentationMode::Rehearsing); }, "Presentation",
         "presentationStarted", rehearsal},
        {"logPresentationFinished", [&] { a.logPresentationFinished(presentation, PresentationMode::Presenting, started); }, "Presentation",
         "presentationFinished", finished},
        {"logFlippedDisplaysForPresentation", [&] { a.logFlippedDisplaysForPresentation(presentation, PresentationMode::Presenting); },
         "Presentation", "displaysFlipped", presenting},
        {"logBlackscreenEnabled (shown)", [&] { a.logBlackscreenEnabledForPresentation(presentation, PresentationMode::Presenting, true); },
         "Presentation", "blackscreenEnabled", presenting},
        {"logBlackscreenEnabled (hidden)", [&] { a.logBlackscreenEnabledForPresentation(presentation, PresentationMode::Rehearsing, false); },
         "Presentation", "blackscreenDisabled", rehearsal},
        {"logOpenPreferences", [&] { a.logOpenPreferences(); }, "Preferences", "open", std::nullopt},
        {"logEditorChooserSelectedEditor", [&] { a.logEditorChooserSelectedEditor(QStringLiteral("Kate")); },
         "Preferences", "selectedEditor", QVariantMap{{"editor", "Kate"}}},
        {"logEditorChooserCancelled", [&] { a.logEditorChooserCancelled(); }, "Preferences", "cancelled", std::nullopt},
        {"logCopySlideEvent", [&] { a.logCopySlideEventForPresentation(presentation, &menuItem); }, "SlideWindow", "copy",
         slideWindow},
        {"logExportEvent", [&] { a.logExportEventForPresentation(presentation, &menuItem); }, "SlideWindow", "export",
         slideWindow},
        {"logShowInFileManagerEvent", [&] { a.logShowInFileManagerEventForPresentation(presentation, &menuItem); },
         "SlideWindow", "reveal", slideWindow},
        {"logEditEvent", [&] { a.logEditEventForPresentation(presentation, &menuItem); }, "SlideWindow", "edit",
         slideWindow},
        {"logSlideWindowOpened", [&] { a.logSlideWindowOpenedForPresentation(presentation); }, "SlideWindow",
         "windowOpened", QVariantMap{{"presentation", desc}}},
        {"logLibraryWindowOpened", [&] { a.logLibraryWindowOpened(7); }, "LibraryWindow", "windowOpened",
         QVariantMap{{"numberOfRecents", 7}}},
        {"logOpenFromRecents", [&] { a.logOpenFromRecents(presentation.fileURL, true, &menuItem); }, "LibraryWindow",
         "openFromRecents",
         QVariantMap{{"source", "menu"}, {"isExamplePresentation", true}, {"presentation", QVariantMap{{"identifier", identifier}}}}},
        {"logPresentationAtURLDidUpdate", [&] { a.logPresentationAtURLDidUpdate(presentation.fileURL); },
         "PresentationUpdate", "update", QVariantMap{{"identifier", identifier}}},
        {"logGenericError", [&] { a.logGenericError(QStringLiteral("broken"), QStringLiteral("Reader.cpp"), 42); },
         "Error", "generic",
         QVariantMap{{"message", "broken"}, {"location", QVariantMap{{"file", "Reader.cpp"}, {"line", 42}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        row.call();
        // Emptied after each call, so the next row starts with no events left from this one.
        const LoggedEvent logged = only();
        EXPECT_EQ(logged.event.collection(), row.collection);
        EXPECT_EQ(logged.event.name(), row.name);
        // Fatal, because the comparison below dereferences both optionals.
        ASSERT_EQ(logged.event.properties().has_value(), row.properties.has_value());
        if (row.properties) {
            EXPECT_EQ(json(*logged.event.properties()), json(*row.properties));
        }
    }
}

TEST_F(Catalogue, PresentationDescription)
{
    const auto& factory = analytics->presentationAnalyicsFactory();
    FakePresentation p;
    // The file does not exist, so there is no stored identifier to read and each row expects
    // "unknown".
    p.fileURL = QUrl::fromLocalFile(filePath(QStringLiteral("no-such-file.md")));
    struct Row {
        const char* name;
        std::optional<QString> theme, scheme;
        qint64 aspect;
        QJsonObject expected;
    };
    // The theme map is filled only when theme and scheme are both present; if either is missing it
    // stays empty instead of holding half the pair. Ratio 0 gives 16by9, while 1 and the arbitrary
    // 7 both give 4by3.
    const Row rows[] = {
        {"theme and scheme, 16:9", QStringLiteral("zurich"), QStringLiteral("scheme3"), 0,
         json({{"theme", QVariantMap{{"name", "zurich"}, {"variant", "scheme3"}}},
               {"aspectRatio", "16by9"},
               {"identifier", "unknown"}})},
        {"no scheme, 4:3", QStringLiteral("zurich"), std::nullopt, 1,
         json({{"theme", QVariantMap{}}, {"aspectRatio", "4by3"}, {"identifier", "unknown"}})},
        {"no theme, any other ratio", std::nullopt, QStringLiteral("scheme3"), 7,
         json({{"theme", QVariantMap{}}, {"aspectRatio", "4by3"}, {"identifier", "unknown"}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The presentation is reused, so each row sets all three values and nothing carries over
        // from the row before.
        p.theme = row.theme;
        p.scheme = row.scheme;
        p.aspectRatio = row.aspect;
        EXPECT_EQ(json(factory.analyticsInfoFromPresentation(p)), row.expected);
    }
    // The rows above do not need extended attributes and have been checked by now; the skip
    // affects just the check of the stored identifier.
    if (identifier == QLatin1String("unknown"))
        GTEST_SKIP() << "no extended attributes here: the stored identifier is not read";
    EXPECT_EQ(factory.analyticsInfoFromPresentation(presentation).value(QStringLiteral("identifier")).toString(),
              QStringLiteral("ID-1"));
}

TEST_F(Catalogue, SourceNames)
{
    QToolBar toolBar;
    QAction shared(QStringLiteral("Export"));
    // The toolbar makes its own button for the action. The same command can thus come from two
    // senders, the action itself or that button, and the source name has to tell them apart.
    toolBar.addAction(&shared);
    QPushButton button;
    GridController grid;
    LibraryController library;
    SpecialGridController specialGrid;
    SpecialAction specialAction;
    QObject other;
    struct Row {
        const char* name;
        const QObject* sender;
        const char* expected;
    };
    // Subclasses of actions and buttons must match as their base classes do, so comparing exact
    // class names would not be enough. An object of no known kind and a missing sender both give
    // "unknown".
    const Row rows[] = {
        {"menu action", &shared, "menu"},
        {"action subclass", &specialAction, "menu"},
        {"the toolbar's button for the shared action", toolBar.widgetForAction(&shared), "toolbar"},
        {"button subclass", &button, "toolbar"},
        {"slides grid", &grid, "slidesView"},
        {"grid subclass", &specialGrid, "slidesView"},
        {"library", &library, "libraryView"},
        {"other object", &other, "unknown"},
        {"no sender", nullptr, "unknown"},
    };
    // Without a real button here the toolbar row would pass null and fail as "unknown", hiding the
    // actual cause.
    ASSERT_TRUE(qobject_cast<QToolButton*>(toolBar.widgetForAction(&shared)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(analytics->sourceNamesProvider().sourceNameForSender(row.sender), QLatin1String(row.expected));
    }
}

TEST_F(Catalogue, ExportTypes)
{
    const auto& factory = analytics->presentationAnalyicsFactory();
    // 7 and -1 lie outside the known export types and give an empty string instead of the text of
    // some neighbouring type.
    const std::pair<int, const char*> rows[] = {{0, "pdf"}, {1, "compressedPdf"}, {2, "jpeg"}, {3, "png"}, {7, ""}, {-1, ""}};
    for (const auto& [type, text] : rows)
        EXPECT_EQ(factory.exportTypeStringFromExportType(ExportType(type)), QLatin1String(text)) << type;
}

TEST_F(Catalogue, AppInstallOnceInTwoRunsOnOneSettingsFile)
{
    // On fresh settings the first launch logs one install event and leaves a mark in the settings.
    analytics->logAppLaunched();
    auto first = recorder->taken();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].event.name(), QStringLiteral("appInstall"));
    EXPECT_EQ(first[0].event.collection(), QStringLiteral("Generic"));
    EXPECT_FALSE(first[0].event.properties());
    // A second run: new settings object and hub over the same file.
    UserDefaults again(settingsPath());
    // The first settings object is still alive at this point, so the mark must already have
    // reached the file for this hub to find it.
    Analytics second(fixtureContext(), &again);
    auto recorder2 = std::make_shared<RecordingService>();
    second.registerService(recorder2);
    second.logAppLaunched();
    // The mark is found, so the second launch logs nothing.
    EXPECT_TRUE(recorder2->taken().empty());
}

TEST_F(Catalogue, AppInstallWithoutServiceStoresNothing)
{
    UserDefaults store(filePath(QStringLiteral("unused.conf")));
    // No service is registered with this hub, so there is nobody to receive an install event.
    Analytics bare(fixtureContext(), &store);
    bare.logAppLaunched();
    // Storing the mark here would use up the install event without anyone having received it.
    // Since it stays unset, a later launch with a service can still report it.
    EXPECT_FALSE(store.hasStoredValue(Analytics::InstallKey));
    // Checking for the mark must not create the settings file either.
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("unused.conf"))));
}
