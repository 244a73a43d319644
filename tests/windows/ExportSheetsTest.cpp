// The export sheets on a slides window: the options, the save dialog's
// proposal, cancelling at either sheet, the events told to the analytics,
// the written files and a destination that cannot be written.
#include "windows/export/ExportFlowController.h"

#include "windows/SlidesWindowTestSupport.h"

#include "common/LocalHttpServer.h"

#include "analytics/Analytics.h"
#include "document/Presentation.h"
#include "platform/UserDefaults.h"
#include "windows/export/ExportPanelController.h"
#include "windows/export/ExportPanelOptionsController.h"
#include "windows/slides/SlidesWindow.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Records each event with whether the watched path existed when it came.
class EventRecorder : public AnalyticsService {
public:
    // The three lists grow together, so one index describes the same event in each. The path is
    // looked up during the call, which is how a test can tell whether the event came before or
    // after the file was written.
    void logEvent(const AnalyticsEvent& event, const std::shared_ptr<const AnalyticsSession>&, const AnalyticsContextProvider&) override
    {
        names << event.name();
        // An event without properties adds an empty map; skipping it would put the lists out of
        // step.
        properties << event.properties().value_or(QVariantMap());
        watchedPathExisted << (!watchedPath.isEmpty() && QFileInfo::exists(watchedPath));
    }
    QStringList names;
    QList<QVariantMap> properties;
    QList<bool> watchedPathExisted;
    // exportTo sets it just before accepting the save dialog. While it is empty, events are
    // recorded with false.
    QString watchedPath;
};

// "Talk.md" open in its window, with an export flow telling its own
// analytics hub.
class ExportFixture {
public:
    explicit ExportFixture(int slides = 3)
        : ExportFixture(talkWithSlides(slides))
    {
    }
    explicit ExportFixture(const QString& talk)
        : settings(folder.path(QStringLiteral("settings.ini")))
        , analytics(nullptr, &settings)
        , recorder(std::make_shared<EventRecorder>())
    {
        // The hub and the fixture share the recorder, so the tests can read it while the hub goes
        // on writing to it.
        analytics.registerService(recorder);
        // The talk has to be on disk before the document is made from its URL and read.
        folder.write(talk.toUtf8(), QStringLiteral("Talk.md"));
        document = std::make_unique<Document>(folder.url(QStringLiteral("Talk.md")));
        document->read();
        controller = makeWindowControllers(*document);
        controller->showWindow();
        // Loading finishes on the event loop, so the constructor spins it here; a test can then
        // use the presentation at once.
        EXPECT_TRUE(waitUntil([&] { return document->finishedInitialLoad(); }));
        flow = std::make_unique<ExportFlowController>(&controller->slidesWindow(), &analytics);
        // Every result is kept, not just the last, so that a test can check that a flow ended
        // exactly once.
        QObject::connect(flow.get(), &ExportFlowController::exportFlowDidEnd, [this](const ExportResult& result) { ended.push_back(result); });
    }

    // Through the options sheet with the format, to the save dialog.
    QFileDialog* chooseFormat(int row)
    {
        flow->beginExportFlowWithPresentation(controller->presentation());
        ExportPanelOptionsController* options = flow->optionsController();
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns one. The failure is noted here and null handed back, which callers check with an
        // ASSERT of their own.
        EXPECT_NE(options, nullptr);
        if (!options)
            return nullptr;
        options->exportFormatButton().setCurrentIndex(row);
        // The click is handled before it returns, so the options sheet has already given way to
        // the save dialog when savePanel is read.
        options->exportButton().click();
        return flow->savePanel();
    }
    // Accepts the save dialog with the destination and waits for the end.
    void exportTo(QFileDialog& panel, const QString& destination)
    {
        recorder->watchedPath = destination;
        panel.selectFile(destination);
        // QFileDialog makes accept protected while QDialog has it public. The call through the
        // base is virtual, so the file dialog's own version still runs.
        static_cast<QDialog&>(panel).accept();
        EXPECT_TRUE(waitUntil([&] { return !ended.empty(); }, 20000));
    }

    // The order of these members matters. The settings file lies in the folder, the analytics get
    // the settings' address, and the flow gets the addresses of the window and the analytics.
    // Members are destroyed in reverse, so the flow goes before what it points to, and the
    // controller before its document.
    PresentationFolder folder;
    UserDefaults settings;
    Analytics analytics;
    std::shared_ptr<EventRecorder> recorder;
    std::unique_ptr<Document> document;
    std::shared_ptr<SlidesWindowController> controller;
    std::unique_ptr<ExportFlowController> flow;
    std::vector<ExportResult> ended;
};

// Asks the external pdfinfo tool, so the count does not rest on the code that wrote the file. A
// line such as "Pages:   3" gives 3; -1 means that the tool could not run, failed or printed no
// such line, and can match no expected count.
int pdfPageCount(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without pdfinfo ends here.
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

TEST(ExportSheetsTest, TheOptionsOfferPdfPngAndJpegWithTheirTypes)
{
    ExportFixture fixture;
    fixture.flow->beginExportFlowWithPresentation(fixture.controller->presentation());
    ExportPanelOptionsController& options = *fixture.flow->optionsController();
    EXPECT_TRUE(options.window().isVisible());
    EXPECT_EQ(options.window().windowModality(), Qt::WindowModal);
    EXPECT_EQ(options.window().parentWidget(), &fixture.controller->slidesWindow());
    const std::vector<ExportTypeItem> expected{{"PDF", ExportType::PDF}, {"PNG", ExportType::PNG}, {"JPEG", ExportType::JPEG}};
    EXPECT_EQ(options.menuItems(), expected);
    QComboBox& popUp = options.exportFormatButton();
    ASSERT_EQ(popUp.count(), 3);
    // Choosing a row must change the selected options at once. The loop leaves the third row
    // chosen, which is why the options compared after it are JPEG.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(popUp.itemText(row), expected[std::size_t(row)].title);
        popUp.setCurrentIndex(row);
        EXPECT_EQ(options.selectedOptions().exportType(), expected[std::size_t(row)].exportType);
    }
    // Both boxes off: one plain page per slide.
    EXPECT_EQ(options.selectedOptions(), ExportOptions(false, false, ExportType::JPEG));
    options.printBuildStepsButton().setChecked(true);
    options.includePresenterNotesButton().setChecked(true);
    EXPECT_EQ(options.selectedOptions(), ExportOptions(true, true, ExportType::JPEG));
}

TEST(ExportSheetsTest, TheSaveDialogProposesAPdfOrAFolderNamedAfterTheTalk)
{
    EXPECT_EQ(ExportFlowController::proposedFileName(QStringLiteral("/talks/Talk.md"), ExportType::PDF), QStringLiteral("Talk.pdf"));
    // Both kinds of PDF get the same name; image formats get no extension because their name is
    // that of a folder.
    EXPECT_EQ(ExportFlowController::proposedFileName(QStringLiteral("/talks/Talk.md"), ExportType::PDFWithLowQualityPhotos), QStringLiteral("Talk.pdf"));
    EXPECT_EQ(ExportFlowController::proposedFileName(QStringLiteral("/talks/Talk.md"), ExportType::PNG), QStringLiteral("Talk"));
    EXPECT_EQ(ExportFlowController::proposedFileName(QStringLiteral("/talks/Talk.md"), ExportType::JPEG), QStringLiteral("Talk"));
    // A value that is none of the formats gives an empty name instead of a guess.
    EXPECT_EQ(ExportFlowController::proposedFileName(QStringLiteral("/talks/Talk.md"), ExportType(7)), QString());

    ExportFixture pdf;
    QFileDialog* panel = pdf.chooseFormat(0);
    ASSERT_NE(panel, nullptr);
    // The two sheets follow each other: the options are gone once the save dialog is there.
    EXPECT_EQ(pdf.flow->optionsController(), nullptr);
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    EXPECT_EQ(panel->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(panel->labelText(QFileDialog::Accept), QStringLiteral("Export"));
    EXPECT_EQ(panel->nameFilters(), QStringList{QStringLiteral("PDF (*.pdf)")});
    // An ASSERT, because front() on an empty list in the next lines would be undefined.
    ASSERT_EQ(panel->selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(panel->selectedFiles().front()).fileName(), QStringLiteral("Talk.pdf"));
    // The proposed place is the folder of the talk itself. Both sides go through QFileInfo, so
    // they are compared in the same form.
    EXPECT_EQ(QFileInfo(panel->selectedFiles().front()).absolutePath(), QFileInfo(pdf.folder.path(QStringLiteral("Talk.md"))).absolutePath());
    panel->reject();

    ExportFixture images;
    panel = images.chooseFormat(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(QFileInfo(panel->selectedFiles().front()).fileName(), QStringLiteral("Talk"));
    // Only folders are listed.
    EXPECT_EQ(panel->filter() & (QDir::Files), QDir::Filters());
    panel->reject();
}

TEST(ExportSheetsTest, CancellingEitherSheetIsOneEventAndWritesNothing)
{
    {
        ExportFixture fixture;
        fixture.flow->beginExportFlowWithPresentation(fixture.controller->presentation());
        // The whole cancellation happens within the click: the checks below follow without
        // spinning the event loop.
        fixture.flow->optionsController()->cancelButton().click();
        EXPECT_EQ(fixture.flow->optionsController(), nullptr);
        EXPECT_EQ(fixture.recorder->names, QStringList{QStringLiteral("exportCancelled")});
        ASSERT_EQ(fixture.ended.size(), 1u);
        EXPECT_EQ(fixture.ended[0].status, ExportResult::Status::Cancelled);
        EXPECT_FALSE(fixture.flow->isRunning());
    }
    {
        ExportFixture fixture;
        QFileDialog* panel = fixture.chooseFormat(0);
        ASSERT_NE(panel, nullptr);
        panel->reject();
        // Gives a second event or a late file time to turn up. Checked at once, the expectation
        // that nothing was written could pass too early.
        spinEventLoop(50);
        EXPECT_EQ(fixture.recorder->names, QStringList{QStringLiteral("exportCancelled")});
        EXPECT_FALSE(QFileInfo::exists(fixture.folder.path(QStringLiteral("Talk.pdf"))));
        ASSERT_EQ(fixture.ended.size(), 1u);
        EXPECT_EQ(fixture.ended[0].status, ExportResult::Status::Cancelled);
    }
}

TEST(ExportSheetsTest, ExportingTellsTheAnalyticsFirstAndWritesEveryPage)
{
    ExportFixture fixture(3);
    QFileDialog* panel = fixture.chooseFormat(0);
    ASSERT_NE(panel, nullptr);
    const QString destination = fixture.folder.path(QStringLiteral("Talk.pdf"));
    fixture.exportTo(*panel, destination);
    ASSERT_EQ(fixture.ended.size(), 1u);
    EXPECT_TRUE(fixture.ended[0].ok()) << fixture.ended[0].message().toStdString();
    ASSERT_EQ(fixture.recorder->names, QStringList{QStringLiteral("export")});
    // The event came while the destination did not exist yet, so it is told before the file is
    // written.
    EXPECT_FALSE(fixture.recorder->watchedPathExisted[0]);
    const QVariantMap options = fixture.recorder->properties[0].value(QStringLiteral("options")).toMap();
    EXPECT_EQ(options.value(QStringLiteral("printBuildSteps")), false);
    EXPECT_EQ(options.value(QStringLiteral("includePresenterNotes")), false);
    // Build steps are off, so each of the three slides is one page.
    EXPECT_EQ(pdfPageCount(destination), 3);
    EXPECT_EQ(fixture.flow->exportPanelController(), nullptr);
    EXPECT_EQ(fixture.flow->failureAlert(), nullptr);

    // Images go into a folder of the chosen name.
    fixture.ended.clear();
    // The same flow is used a second time, so a finished export has to leave it ready for the next
    // one.
    panel = fixture.chooseFormat(1);
    ASSERT_NE(panel, nullptr);
    const QString images = fixture.folder.path(QStringLiteral("Talk"));
    fixture.exportTo(*panel, images);
    ASSERT_EQ(fixture.ended.size(), 1u);
    EXPECT_TRUE(fixture.ended[0].ok());
    // Pages are numbered from 1. The listing is sorted as text, which agrees with the page order
    // only up to nine pages: "10.png" would come before "2.png".
    EXPECT_EQ(QDir(images).entryList(QDir::Files, QDir::Name), (QStringList{"1.png", "2.png", "3.png"}));
}

// A picture still downloading when the destination is chosen is waited for,
// as the export command waits: the page shows it, not a placeholder.
TEST(ExportSheetsTest, APictureStillLoadingIsWaitedForBeforeThePagesAreDrawn)
{
    QImage red(64, 36, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    // The server holds its answer back until release is called, so the picture is still loading
    // when the destination is chosen.
    server.setDefaultResponse(LocalHttpServer::Response::heldWithBody(png, "image/png"));

    // A picture alone on a slide fills it as its background.
    const QUrl picture = server.url().resolved(QUrl(QStringLiteral("/late.png")));
    // The constructor waits for the initial load while the picture is held back, so that load has
    // to finish without it.
    ExportFixture fixture(QStringLiteral("![](%1)\n").arg(picture.toString()));
    QFileDialog* panel = fixture.chooseFormat(1);
    ASSERT_NE(panel, nullptr);
    QElapsedTimer elapsed;
    elapsed.start();
    // The timer fires on the event loop that exportTo spins while it waits, so it has to be set
    // before that call.
    QTimer::singleShot(1000, &server, [&server] { server.release(); });
    const QString images = fixture.folder.path(QStringLiteral("Talk"));
    fixture.exportTo(*panel, images);
    ASSERT_EQ(fixture.ended.size(), 1u);
    EXPECT_TRUE(fixture.ended[0].ok()) << fixture.ended[0].message().toStdString();
    // The release comes after 1000 ms; 100 ms of slack keep small timing differences from failing
    // the test. An export that ended sooner could not have had the picture.
    EXPECT_GE(elapsed.elapsed(), 900);
    const QImage page(QDir(images).filePath(QStringLiteral("1.png")));
    ASSERT_FALSE(page.isNull());
    const QColor middle = page.pixelColor(page.width() / 2, page.height() / 2);
    // The limits leave room for small colour shifts from scaling. Red alone would not do: a white
    // page has it at 255 too, but fails on green.
    EXPECT_GT(middle.red(), 200) << middle.name().toStdString();
    EXPECT_LT(middle.green(), 60) << middle.name().toStdString();
}

TEST(ExportSheetsTest, ADestinationThatCannotBeWrittenEndsWithAnAlertNamingIt)
{
    // A PDF is a single file and the PNG export a folder of files, so both kinds of destination
    // are tried, each with a fresh fixture.
    for (int row : {0, 1}) {
        ExportFixture fixture;
        // Below a regular file nothing can be made, whoever runs the test.
        fixture.folder.write("not a folder", QStringLiteral("plain"));
        QFileDialog* panel = fixture.chooseFormat(row);
        ASSERT_NE(panel, nullptr);
        const QString destination = fixture.folder.path(row == 0 ? QStringLiteral("plain/Talk.pdf") : QStringLiteral("plain/Talk"));
        fixture.exportTo(*panel, destination);
        ASSERT_EQ(fixture.ended.size(), 1u);
        EXPECT_EQ(fixture.ended[0].status, ExportResult::Status::Failed);
        QMessageBox* alert = fixture.flow->failureAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
        // The path of "plain" is the beginning of the destination's path, so the check holds
        // whether the alert names the destination or the file that stands in its way.
        EXPECT_TRUE(alert->informativeText().contains(fixture.folder.path(QStringLiteral("plain")))) << alert->informativeText().toStdString();
        EXPECT_TRUE(alert->informativeText().contains(fixture.ended[0].reason));
        // Every text contains the empty string, so the check before this one says something only
        // if the reason is not empty.
        EXPECT_FALSE(fixture.ended[0].reason.isEmpty());
        alert->close();
    }
}

TEST(ExportSheetsTest, TheProgressSheetFollowsTheRendererToTheEnd)
{
    ExportFixture fixture(4);
    QWidget& window = fixture.controller->slidesWindow();
    // Drives the progress sheet directly, without the flow, the save dialog or the analytics.
    ExportPanelController panel(*fixture.controller->presentation(), ExportOptions(), &window);
    // open shows the sheet and returns at once, where exec would block the test until the sheet
    // was closed.
    panel.window().open();
    EXPECT_DOUBLE_EQ(panel.progress(), 0.0);
    bool completed = false;
    const QString destination = fixture.folder.path(QStringLiteral("direct.pdf"));
    // The outcome arrives twice, as the return value and through the callback. Both are checked
    // without waiting, so the export has to be complete when the call returns; a callback that
    // never came would leave completed false.
    const ExportResult result = panel.exportToURL(destination, [&](const ExportResult& r) { completed = r.ok(); });
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(completed);
    EXPECT_DOUBLE_EQ(panel.progress(), 1.0);
    EXPECT_EQ(pdfPageCount(destination), 4);
}

} // namespace
