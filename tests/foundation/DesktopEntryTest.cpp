// Desktop entries: reading them, their commands, and finding the installed
// programs and the default program for a type in XDG folders.
#include "foundation/DesktopEntry.h"
#include "foundation/DesktopEntryCommandLine.h"
#include "foundation/XdgApplications.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sm;

namespace {

// Creates the parent folders first, since opening a file for writing does not. Existing content is
// replaced, which lets a test write the same path twice.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(DesktopEntryTest, CommandLinesKeepTheFileOneArgument)
{
    // Spaces, quotes and a shell substitution in one name. Each accepted case must hold this text
    // unchanged as one argument or at the end of one, so nothing may be split or expanded as a
    // shell would.
    const QString file = QStringLiteral("/talks/a \"b\" $(touch x).md");
    // Three rules are easy to miss. A doubled percent sign gives a plain one, so "100%%" becomes
    // "100%". A file code inside a word is replaced in place, as in --file=. A command is refused
    // if a quote is not closed, if it is empty, or if the program itself would come from the file
    // code.
    const struct {
        const char* exec;
        QStringList expected; // empty: refused
    } cases[] = {
        {"editor %f", {"editor", file}},
        {"editor --new-window %U", {"editor", "--new-window", file}},
        {"\"/opt/my editor/bin/ed\" \"quoted arg\" --file=%f", {"/opt/my editor/bin/ed", "quoted arg", "--file=" + file}},
        {"editor 100%% %F", {"editor", "100%", file}},
        // Codes other than the file's give nothing, not even an argument.
        {"editor %i %c %k %f", {"editor", file}},
        {"editor \"with \\\"escaped\\\" \\$quote\\\\\"", {"editor", "with \"escaped\" $quote\\", file}},
        // No file code: the file goes last.
        {"editor --wait", {"editor", "--wait", file}},
        {"editor \"\" %u", {"editor", "", file}},
        {"  editor\t%f  ", {"editor", file}},
        {"editor \"unclosed %f", {}},
        {"", {}},
        {"%f", {}},
        {"/bin/%f --flag", {}},
    };
    for (const auto& c : cases) {
        const std::optional<QStringList> line = commandLineForExec(QString::fromUtf8(c.exec), file);
        // An empty expected list means that no value comes back at all, which is not the same as a
        // value holding an empty list.
        if (c.expected.isEmpty())
            EXPECT_FALSE(line) << c.exec;
        else
            EXPECT_EQ(line, c.expected) << c.exec;
    }
}

TEST(DesktopEntryTest, ReadsTheEntryWithLocalisedNamesAndEscapes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ed.desktop"));
    // The doubled backslashes are C++ escapes, so the file holds ed\s--flag, where \s stands for a
    // space, and a\;b, where the semicolon belongs to the value. The action group at the end has
    // its own Name and Exec, which must not replace those of the main group.
    writeFile(path, "# a comment\n"
                    "[Desktop Entry]\n"
                    "Type=Application\n"
                    "Name=Editor\n"
                    "Name[de]=Bearbeiter\n"
                    "Name[de_AT]=Editor aus Wien\n"
                    "Icon=accessories-text-editor\n"
                    "Exec=ed\\s--flag %f\n"
                    "MimeType=text/plain;text/markdown;a\\;b;\n"
                    "Terminal=true\n"
                    "Hidden=false\n"
                    "[Desktop Action new]\n"
                    "Name=Other\n"
                    "Exec=other\n");
    // The locale "C" matches no bracketed name, so the plain Name is used.
    const std::optional<DesktopEntry> plain = DesktopEntry::read(path, QStringLiteral("ed.desktop"), QStringLiteral("C"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name, QStringLiteral("Editor"));
    EXPECT_EQ(plain->exec, QStringLiteral("ed --flag %f"));
    // The escaped semicolon does not split, and the one at the end of the line adds no empty
    // fourth type.
    EXPECT_EQ(plain->mimeTypes, (QStringList{"text/plain", "text/markdown", "a;b"}));
    EXPECT_TRUE(plain->terminal);
    EXPECT_FALSE(plain->hidden);
    EXPECT_EQ(plain->idStem(), QStringLiteral("ed"));
    // There is no name for de_DE, so the encoding and the country are dropped and Name[de] is
    // found. The next check has an exact match for de_AT, which wins over the plain language.
    EXPECT_EQ(DesktopEntry::read(path, QStringLiteral("ed.desktop"), QStringLiteral("de_DE.UTF-8"))->name, QStringLiteral("Bearbeiter"));
    EXPECT_EQ(DesktopEntry::read(path, QStringLiteral("ed.desktop"), QStringLiteral("de_AT"))->name, QStringLiteral("Editor aus Wien"));

    // Overwrites the file with an action group alone. Without a [Desktop Entry] group there is no
    // entry, the same answer as for a file that does not exist.
    writeFile(path, "[Desktop Action new]\nName=Only an action\n");
    EXPECT_FALSE(DesktopEntry::read(path, QStringLiteral("ed.desktop"), QStringLiteral("C")));
    EXPECT_FALSE(DesktopEntry::read(folder.filePath(QStringLiteral("missing.desktop")), QStringLiteral("missing.desktop"), QStringLiteral("C")));
}

// Builds a private set of XDG folders below one temporary root, so the programs installed on the
// machine cannot affect the result. The root deletes its files when the fixture ends, so the
// folders are valid just as long.
class XdgFixture {
public:
    XdgFixture()
    {
        folders.configHome = root.filePath(QStringLiteral("config"));
        folders.configDirs = {root.filePath(QStringLiteral("etc"))};
        folders.dataHome = root.filePath(QStringLiteral("home"));
        // The order matters: local is searched before share, and the data home before both.
        folders.dataDirs = {root.filePath(QStringLiteral("local")), root.filePath(QStringLiteral("share"))};
        folders.desktops = {QStringLiteral("kde")};
    }
    void entry(const QString& folder, const QString& relativePath, const QByteArray& lines)
    {
        // Fills in what an installed program needs, so a test writes the lines it cares about.
        // Type=Application is left out when the lines bring their own Type, as the link entry
        // does; Exec is added each time.
        writeFile(root.filePath(folder + QStringLiteral("/applications/") + relativePath),
                  "[Desktop Entry]\n" + QByteArray(lines.contains("Type=") ? "" : "Type=Application\n") + "Exec=prog %f\n" + lines);
    }
    QTemporaryDir root;
    XdgFolders folders;
};

TEST(DesktopEntryTest, TheFirstFolderHoldingAnIdDecidesEvenWhenItHidesIt)
{
    XdgFixture xdg;
    // Kate is in home and in share, and the home copy wins. The hidden "gone" in local also blocks
    // the visible one in share, so hiding an entry differs from not having it.
    xdg.entry(QStringLiteral("home"), QStringLiteral("kate.desktop"), "Name=Kate (mine)\n");
    xdg.entry(QStringLiteral("share"), QStringLiteral("kate.desktop"), "Name=Kate\n");
    xdg.entry(QStringLiteral("local"), QStringLiteral("gone.desktop"), "Name=Gone\nHidden=true\n");
    xdg.entry(QStringLiteral("share"), QStringLiteral("gone.desktop"), "Name=Gone\n");
    // TryExec names a program that does not exist, so the entry counts as not installed.
    xdg.entry(QStringLiteral("share"), QStringLiteral("untried.desktop"), "Name=Untried\nTryExec=/nonexistent/untried\n");
    // Subfolders become part of the id with hyphens for slashes: org/kde/ghost.desktop turns into
    // org-kde-ghost.desktop.
    xdg.entry(QStringLiteral("share"), QStringLiteral("org/kde/ghost.desktop"), "Name=Ghost\n");
    xdg.entry(QStringLiteral("share"), QStringLiteral("link.desktop"), "Name=Link\nType=Link\n");
    const XdgApplications applications(xdg.folders, QStringLiteral("C"));

    QStringList ids;
    for (const DesktopEntry& entry : applications.installedEntries())
        ids << entry.id + QLatin1Char('=') + entry.name;
    // Two of the five ids remain. The link entry drops out because its type is not Application.
    EXPECT_EQ(ids, (QStringList{"kate.desktop=Kate (mine)", "org-kde-ghost.desktop=Ghost"}));
    EXPECT_EQ(applications.entryWithId(QStringLiteral("kate.desktop"))->name, QStringLiteral("Kate (mine)"));
    EXPECT_EQ(applications.entryWithId(QStringLiteral("org-kde-ghost.desktop"))->name, QStringLiteral("Ghost"));
    EXPECT_FALSE(applications.entryWithId(QStringLiteral("gone.desktop")));
    EXPECT_FALSE(applications.entryWithId(QStringLiteral("untried.desktop")));
}

TEST(DesktopEntryTest, DefaultsComeFromTheDesktopsListFirstAndSkipWhatIsNotInstalled)
{
    XdgFixture xdg;
    // These four are installed. missing.desktop is not among them, though a list below names it.
    for (const char* name : {"kate", "gedit", "emacs", "vim"})
        xdg.entry(QStringLiteral("share"), QString::fromLatin1(name) + QStringLiteral(".desktop"), "Name=" + QByteArray(name) + "\n");
    // For text/markdown the list of the kde desktop is read before the general one. Its first
    // choice is not installed, so the search moves on within the same line and takes kate, and
    // gedit from the general list is not reached.
    writeFile(xdg.folders.configHome + QStringLiteral("/kde-mimeapps.list"),
              "[Default Applications]\ntext/markdown=missing.desktop;kate.desktop;\n");
    // The kde list says nothing about text/plain, so the general list decides. vim stands under
    // the added associations, which offer a program but do not make it the default, so gedit is
    // the answer.
    writeFile(xdg.folders.configHome + QStringLiteral("/mimeapps.list"),
              "[Added Associations]\ntext/plain=vim.desktop;\n[Default Applications]\ntext/markdown=gedit.desktop\ntext/plain=gedit.desktop\n");
    // Lists next to the desktop entries in a data folder count too, here for a type that neither
    // list in the config folder mentions.
    writeFile(xdg.root.filePath(QStringLiteral("share/applications/mimeapps.list")),
              "[Default Applications]\ntext/x-tex=emacs.desktop\n");
    const XdgApplications applications(xdg.folders, QStringLiteral("C"));
    EXPECT_EQ(applications.defaultEntryForMimeType(QStringLiteral("text/markdown"))->id, QStringLiteral("kate.desktop"));
    EXPECT_EQ(applications.defaultEntryForMimeType(QStringLiteral("text/plain"))->id, QStringLiteral("gedit.desktop"));
    EXPECT_EQ(applications.defaultEntryForMimeType(QStringLiteral("text/x-tex"))->id, QStringLiteral("emacs.desktop"));
    EXPECT_FALSE(applications.defaultEntryForMimeType(QStringLiteral("image/png")));

    // Another desktop reads the general list.
    XdgFolders gnome = xdg.folders;
    gnome.desktops = {QStringLiteral("gnome")};
    // The files are the same and just the desktop's name differs. The kde list is now passed over,
    // so the answer for text/markdown changes from kate to gedit.
    EXPECT_EQ(XdgApplications(gnome, QStringLiteral("C")).defaultEntryForMimeType(QStringLiteral("text/markdown"))->id, QStringLiteral("gedit.desktop"));
}

} // namespace
