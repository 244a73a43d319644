// The outside editor: which editor is used (stored choice, the desktop's
// default when it is a known editor, a known editor that is installed), the
// chooser's list, typing and size, starting an editor on a file whose name
// holds quotes and shell syntax, and the alert when no editor starts.
#include "windows/editor/MarkdownEditor.h"

#include "windows/SlidesWindowTestSupport.h"

#include "common/ScopedEnvironment.h"

#include "desktop/EditorList.h"
#include "foundation/DesktopEntryCommandLine.h"
#include "foundation/XdgApplications.h"
#include "platform/UserDefaults.h"
#include "windows/editor/EditorChooserWindowController.h"
#include "windows/editor/EditorTableView.h"
#include "windows/slides/SlidesWindow.h"
#include "windows/slides/SlidesWindowMenus.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// XDG folders of desktop entries and default lists, a fake editor that
// writes the arguments it got to a file, and private settings.
class EditorFixture {
public:
    EditorFixture()
        // The standard settings are made before the configuration folder
        // changes, so that they stay where the test run keeps them.
        : m_standard((UserDefaults::standard(), 0))
        , m_configHome("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit())
        , m_configDirs("XDG_CONFIG_DIRS", path(QStringLiteral("etc")).toLocal8Bit())
        , m_dataHome("XDG_DATA_HOME", path(QStringLiteral("home")).toLocal8Bit())
        , m_dataDirs("XDG_DATA_DIRS", path(QStringLiteral("share")).toLocal8Bit())
        , m_desktop("XDG_CURRENT_DESKTOP", "Test")
        , settings(path(QStringLiteral("settings.ini")))
        , editor(settings)
    {
        QDir(root.path()).mkpath(QStringLiteral("share/applications"));
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        // Records its arguments, NUL-separated, in the file the environment names.
        writeExecutable(QStringLiteral("bin/fake-editor"), "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$FAKE_EDITOR_RECORD.part\"\n"
                                                           "mv \"$FAKE_EDITOR_RECORD.part\" \"$FAKE_EDITOR_RECORD\"\n");
        QFile::copy(path(QStringLiteral("bin/fake-editor")), path(QStringLiteral("bin/fake editor")));
    }

    QString path(const QString& name) const { return root.filePath(name); }
    QString fakeEditor() const { return path(QStringLiteral("bin/fake-editor")); }

    void write(const QString& name, const QByteArray& text) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    void writeExecutable(const QString& name, const QByteArray& text) const
    {
        write(name, text);
        QFile::setPermissions(path(name), QFile::permissions(path(name)) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    // An installed editor entry with the name and types; Exec runs the fake
    // editor unless given.
    void entry(const QString& id, const QString& name, const QString& mimeTypes, const QByteArray& extra = {}) const
    {
        write(QStringLiteral("share/applications/") + id,
              "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nMimeType=" + mimeTypes.toUtf8() + "\n"
                  + (extra.contains("Exec=") ? QByteArray() : "Exec=" + fakeEditor().toUtf8() + " %f\n") + extra);
    }
    void defaults(const QByteArray& lines) const { write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\n" + lines); }

    // Opens the file with the editor and answers the arguments the fake
    // editor recorded; nothing when it did not start or record.
    std::optional<QStringList> launch(const QString& file, const QString& editorId)
    {
        const QString record = path(QStringLiteral("record-%1").arg(++m_launches));
        ScopedEnvironment recordPath("FAKE_EDITOR_RECORD", record.toLocal8Bit());
        QString error;
        if (!editor.openFileWithEditor(file, editorId, &error))
            return std::nullopt;
        if (!waitUntil([&] { return QFileInfo::exists(record); }, 10000))
            return std::nullopt;
        QFile recorded(record);
        recorded.open(QIODevice::ReadOnly);
        QStringList arguments = QString::fromUtf8(recorded.readAll()).split(QChar(0));
        arguments.removeLast();
        return arguments;
    }

    QTemporaryDir root;

private:
    int m_standard;
    ScopedEnvironment m_configHome, m_configDirs, m_dataHome, m_dataDirs, m_desktop;
    int m_launches = 0;

public:
    UserDefaults settings;
    MarkdownEditor editor;
};

const QString TextTypes = QStringLiteral("text/plain;text/markdown;");

TEST(MarkdownEditorTest, ASensibleDefaultEditorIsUsedWithoutAChooser)
{
    EditorFixture xdg;
    xdg.entry(QStringLiteral("org.gnome.gedit.desktop"), QStringLiteral("Text Editor"), TextTypes);
    xdg.defaults("text/markdown=org.gnome.gedit.desktop;\n");
    EXPECT_EQ(xdg.editor.url(), QStringLiteral("org.gnome.gedit.desktop"));
    std::optional<QString> handed;
    int calls = 0;
    xdg.editor.URLWithUserPromptIfNecessary(nullptr, [&](const std::optional<QString>& id) {
        handed = id;
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, QStringLiteral("org.gnome.gedit.desktop"));
    EXPECT_EQ(xdg.editor.editorChooser(), nullptr);
    // Nothing was stored: the default is asked again next time.
    EXPECT_FALSE(xdg.editor.selectedEditorURL());

    // Without a Markdown default, the plain-text one counts.
    xdg.entry(QStringLiteral("kate.desktop"), QStringLiteral("Kate"), TextTypes);
    xdg.defaults("text/plain=kate.desktop\n");
    EXPECT_EQ(xdg.editor.defaultEditorURL(), QStringLiteral("kate.desktop"));
}

TEST(MarkdownEditorTest, APreviewerOrThisProgramIsNeverTakenForTheEditor)
{
    EditorFixture xdg;
    xdg.entry(QStringLiteral("markview.desktop"), QStringLiteral("Markdown Viewer"), QStringLiteral("text/markdown;"));
    xdg.entry(QStringLiteral("vov.brackenworks.slidemill.desktop"), QStringLiteral("Slidemill"), QStringLiteral("text/markdown;text/plain;"));
    xdg.entry(QStringLiteral("org.kde.kate.desktop"), QStringLiteral("Kate"), TextTypes);
    xdg.entry(QStringLiteral("mousepad.desktop"), QStringLiteral("Mousepad"), TextTypes);
    xdg.defaults("text/markdown=markview.desktop\n");
    EXPECT_FALSE(xdg.editor.defaultEditorURL());
    // The first accepted name installed with plain text, in the table's order.
    EXPECT_EQ(xdg.editor.url(), QStringLiteral("org.kde.kate.desktop"));

    xdg.defaults("text/markdown=vov.brackenworks.slidemill.desktop\n");
    EXPECT_FALSE(xdg.editor.defaultEditorURL());
    EXPECT_EQ(xdg.editor.url(), QStringLiteral("org.kde.kate.desktop"));

    // Even named like an editor, this program is none.
    xdg.entry(QStringLiteral("vov.brackenworks.slidemill.desktop"), QStringLiteral("gedit"), QStringLiteral("text/markdown;text/plain;"));
    EXPECT_FALSE(xdg.editor.defaultEditorURL());
    // The chooser offers the previewer (the user may want it) but not this program.
    QStringList ids;
    for (const EditorApp& app : EditorList::editors(XdgApplications()))
        ids << app.id;
    EXPECT_EQ(ids, (QStringList{"org.kde.kate.desktop", "markview.desktop", "mousepad.desktop"}));
}

TEST(MarkdownEditorTest, AStoredChoiceWinsAfterTheDefaultChanges)
{
    EditorFixture xdg;
    xdg.entry(QStringLiteral("emacs.desktop"), QStringLiteral("Emacs"), TextTypes);
    xdg.entry(QStringLiteral("org.gnome.gedit.desktop"), QStringLiteral("gedit"), TextTypes);
    xdg.defaults("text/markdown=org.gnome.gedit.desktop\n");
    xdg.editor.setSelectedEditorURL(QStringLiteral("emacs.desktop"));
    // The id is stored, not a path.
    EXPECT_EQ(xdg.settings.stringForKey(QString::fromLatin1(MarkdownEditor::DefaultEditorKey)), QStringLiteral("emacs.desktop"));
    EXPECT_EQ(xdg.editor.url(), QStringLiteral("emacs.desktop"));
    xdg.entry(QStringLiteral("kate.desktop"), QStringLiteral("Kate"), TextTypes);
    xdg.defaults("text/markdown=kate.desktop\n");
    EXPECT_EQ(xdg.editor.url(), QStringLiteral("emacs.desktop"));
    // A stored editor that is gone is still the choice; starting it fails.
    QFile::remove(xdg.path(QStringLiteral("share/applications/emacs.desktop")));
    EXPECT_EQ(xdg.editor.url(), QStringLiteral("emacs.desktop"));
    EXPECT_FALSE(xdg.launch(xdg.path(QStringLiteral("talk.md")), QStringLiteral("emacs.desktop")));
}

TEST(MarkdownEditorTest, TheChooserListsEachEditorOnceSortedByName)
{
    EditorFixture xdg;
    // Reachable through its types and as a known editor: listed once.
    xdg.entry(QStringLiteral("emacs.desktop"), QStringLiteral("emacs"), TextTypes);
    // A known editor that names no text type.
    xdg.entry(QStringLiteral("gvim.desktop"), QStringLiteral("GVim"), QStringLiteral("text/x-c;"));
    xdg.entry(QStringLiteral("zed.desktop"), QStringLiteral("Zed"), QStringLiteral("text/x-markdown;"));
    xdg.entry(QStringLiteral("apostrophe.desktop"), QStringLiteral("apostrophe"), QStringLiteral("text/markdown;"));
    xdg.entry(QStringLiteral("Kate.desktop"), QStringLiteral("Kate"), TextTypes);
    xdg.entry(QStringLiteral("image.desktop"), QStringLiteral("Image Viewer"), QStringLiteral("image/png;"));
    xdg.entry(QStringLiteral("hidden.desktop"), QStringLiteral("Hidden Editor"), TextTypes, "Hidden=true\n");
    xdg.entry(QStringLiteral("untried.desktop"), QStringLiteral("Untried Editor"), TextTypes, "TryExec=/nonexistent/untried\n");
    xdg.entry(QStringLiteral("vim.desktop"), QStringLiteral("Vim"), TextTypes, "Terminal=true\n");
    const auto names = [] {
        QStringList listed;
        for (const EditorApp& app : EditorList::editors(XdgApplications()))
            listed << app.name;
        return listed;
    };
    // Programs are looked for only where the test says, whatever the
    // machine has installed.
    const ScopedEnvironment path("PATH", xdg.path(QStringLiteral("bin")).toLocal8Bit());
    EXPECT_EQ(names(), (QStringList{"GVim", "Kate", "Zed", "apostrophe", "emacs"}));
    // A terminal program only when there is a terminal to run it in.
    xdg.writeExecutable(QStringLiteral("bin/") + QString::fromLatin1(TerminalEmulatorProgram), "#!/bin/sh\nexec \"$@\"\n");
    EXPECT_EQ(names(), (QStringList{"GVim", "Kate", "Vim", "Zed", "apostrophe", "emacs"}));
}

TEST(MarkdownEditorTest, TypingSelectsTheNextNameThatBeginsWithIt)
{
    const QStringList names{"Emacs", "gedit", "Kate", "Sublime Text", "subtitle editor", "Zed"};
    const struct {
        int start;
        int end;
        const char* typed;
        int expected;
    } cases[] = {
        {0, 0, "sub", 3},
        {4, 4, "sub", 4},
        // From the last row the search wraps to the first.
        {5, 5, "SUB", 3},
        {5, 5, "e", 0},
        {1, 3, "sub", -1}, // the end row is not compared
        {0, 0, "vim", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorTableView::nextTypeSelectMatch(names, c.start, c.end, QString::fromLatin1(c.typed)), c.expected) << c.typed << " from " << c.start;

    std::vector<EditorApp> editors;
    for (const QString& name : names)
        editors.push_back({name.toLower(), name, QIcon()});
    EditorChooserWindowController chooser(editors, 5);
    EditorTableView& table = chooser.tableView();
    EXPECT_EQ(table.currentRow(), 5);
    QTest::keyClicks(&table, QStringLiteral("sub"));
    EXPECT_EQ(table.currentRow(), 3);
}

TEST(MarkdownEditorTest, TheChooserIsAsTallAsItsListAllowsAndCentredOnItsScreen)
{
    // The content grows by what the rows need beyond the list's height, up
    // to three quarters of the screen; a second screen's origin counts.
    const QRect second(1920, 100, 1280, 1000);
    EXPECT_EQ(EditorChooserWindowController::frameToFitList({400, 300}, 200, 500, second), QRect(1920 + 440, 100 + 200, 400, 600));
    EXPECT_EQ(EditorChooserWindowController::frameToFitList({400, 300}, 200, 2000, second), QRect(1920 + 440, 100 + 125, 400, 750));

    std::vector<EditorApp> few{{"a.desktop", "A", QIcon()}, {"b.desktop", "B", QIcon()}};
    EditorChooserWindowController small(few, std::nullopt);
    const QRect screen = small.window().screen()->geometry();
    EXPECT_LE((small.window().geometry().center() - screen.center()).manhattanLength(), 2);
    small.window().show();
    int rows = 0;
    for (int row = 0; row < small.tableView().count(); ++row)
        rows += small.tableView().sizeHintForRow(row);
    EXPECT_GE(small.tableView().viewport()->height(), rows);

    std::vector<EditorApp> many;
    for (int i = 0; i < 200; ++i)
        many.push_back({QStringLiteral("e%1.desktop").arg(i), QStringLiteral("Editor %1").arg(i, 3, 10, QLatin1Char('0')), QIcon()});
    EditorChooserWindowController tall(many, std::nullopt);
    EXPECT_EQ(tall.window().height(), int(0.75 * screen.height()));
    EXPECT_LE((tall.window().geometry().center() - screen.center()).manhattanLength(), 2);
}

TEST(MarkdownEditorTest, TheEditorGetsTheFileAsOneArgumentAndNoShellRuns)
{
    EditorFixture xdg;
    const QString file = xdg.path(QStringLiteral("a \"b\" $(touch x).md"));
    xdg.write(QStringLiteral("a \"b\" $(touch x).md"), "# Talk\n");
    const QByteArray editor = xdg.fakeEditor().toUtf8();
    const QByteArray spaced = xdg.path(QStringLiteral("bin/fake editor")).toUtf8();
    const QByteArray workingFolder = "Path=" + xdg.root.path().toUtf8() + "\n";
    const struct {
        QByteArray exec;
        QStringList arguments;
    } cases[] = {
        {editor + " %f", {file}},
        {editor + " --new-window %U", {"--new-window", file}},
        {"\"" + spaced + "\" \"quoted arg\" --file=%u", {"quoted arg", "--file=" + file}},
        {editor + " 100%% %F %i %c", {"100%", file}},
        {editor + " \"say \\\\\"hi\\\\\"\"", {"say \"hi\"", file}},
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString id = QStringLiteral("case%1.desktop").arg(++index);
        xdg.entry(id, QStringLiteral("Case"), TextTypes, "Exec=" + c.exec + "\n" + workingFolder);
        EXPECT_EQ(xdg.launch(file, id), c.arguments) << c.exec.constData();
    }
    spinEventLoop(100);
    EXPECT_FALSE(QFileInfo::exists(xdg.path(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x")));

    // A command that cannot be read starts nothing.
    xdg.entry(QStringLiteral("broken.desktop"), QStringLiteral("Broken"), TextTypes, "Exec=" + editor + " \"unclosed %f\n");
    EXPECT_FALSE(xdg.launch(file, QStringLiteral("broken.desktop")));
}

TEST(MarkdownEditorTest, EditOpensTheTalkInTheEditor)
{
    EditorFixture xdg;
    UserDefaults::standard().removeValue(QString::fromLatin1(MarkdownEditor::DefaultEditorKey));
    xdg.entry(QStringLiteral("org.gnome.gedit.desktop"), QStringLiteral("gedit"), TextTypes);
    xdg.defaults("text/markdown=org.gnome.gedit.desktop\n");
    OpenSlidesWindow window(talkWithSlides(2));
    const QString record = xdg.path(QStringLiteral("edit-record"));
    ScopedEnvironment recordPath("FAKE_EDITOR_RECORD", record.toLocal8Bit());
    QAction* edit = window.controller->windowMenus()->editInEditor;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    window.controller->validateMenuItems();
    ASSERT_TRUE(edit->isEnabled());
    edit->trigger();
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(record); }, 10000));
    QFile recorded(record);
    recorded.open(QIODevice::ReadOnly);
    EXPECT_EQ(recorded.readAll(), window.folder.path().toUtf8() + '\0');
    EXPECT_EQ(window.controller->slidesWindow().findChild<QMessageBox*>(), nullptr);
}

TEST(MarkdownEditorTest, NoEditorAndTheChooserCancelledShowsTheAlert)
{
    EditorFixture xdg;
    UserDefaults::standard().removeValue(QString::fromLatin1(MarkdownEditor::DefaultEditorKey));
    xdg.entry(QStringLiteral("markview.desktop"), QStringLiteral("Markdown Viewer"), QStringLiteral("text/markdown;"));
    OpenSlidesWindow window(talkWithSlides(2));
    ASSERT_FALSE(MarkdownEditor::sharedEditor().url());
    bool chooserShown = false;
    QTimer::singleShot(0, [&] {
        EditorChooserWindowController* chooser = MarkdownEditor::sharedEditor().editorChooser();
        if (!chooser)
            return;
        chooserShown = chooser->window().isVisible();
        chooser->cancelButton().click();
    });
    window.controller->edit();
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(MarkdownEditor::sharedEditor().editorChooser(), nullptr);
    EXPECT_FALSE(MarkdownEditor::sharedEditor().selectedEditorURL());

    auto* alert = window.controller->slidesWindow().findChild<QMessageBox*>(QStringLiteral("editorFailureAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->text(), QStringLiteral("Slidemill was unable to launch your editor"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Please make sure that an editor is selected in preferences and is available."));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().front()->text(), QStringLiteral("Continue"));
    alert->close();
}

} // namespace
