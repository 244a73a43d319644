/*
 * Opens the folder panel, finds the dialog it put on screen and ends it by accepting or rejecting
 * it. The request returns while the panel is still open, and the answer comes later through a
 * callback that writes into the fixture. Each test therefore closes its panel before the fixture
 * goes away.
 */
#include "toolkit/FolderAccessPanel.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace sm;

namespace {

// A dialog that was closed may still exist as a top-level widget, so only a visible one counts.
// Null when none is open.
QFileDialog* openPanel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* panel = qobject_cast<QFileDialog*>(widget); panel && panel->isVisible())
            return panel;
    return nullptr;
}

class FolderAccessPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Talks/img"));
        // Cleaned once here, because the tests compare paths as text.
        talks = QDir::cleanPath(dir.filePath(QStringLiteral("Talks")));
    }

    QFileDialog* show(QObject* on)
    {
        showFolderAccessPanel({talks, QStringLiteral("The slides show images from this folder."), on},
                              [this](const std::optional<QString>& chosen) {
                                  ++answers;
                                  answer = chosen;
                              });
        return openPanel();
    }

    QTemporaryDir dir;
    QString talks;
    QWidget window;
    // Needed beside answer, which is empty both before any answer and after a cancel.
    int answers = 0;
    std::optional<QString> answer;
};

TEST_F(FolderAccessPanelTest, PanelStartsInTheRequestedFolderWithThePromptAndTheMessage)
{
    QFileDialog* panel = show(&window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->labelText(QFileDialog::Accept), QStringLiteral("Allow Access"));
    EXPECT_EQ(QDir::cleanPath(panel->directory().absolutePath()), talks);
    EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    // The dialog has labels of its own, so the message is searched for among them.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QStringLiteral("The slides show images from this folder.") && label->wordWrap();
    }));
    if (const QString folder = qEnvironmentVariable("SLIDEMILL_SHOTS"); !folder.isEmpty())
        panel->grab().save(folder + QStringLiteral("/grant-panel.png"));
    panel->reject();
}

TEST_F(FolderAccessPanelTest, WithoutAWindowThePanelIsApplicationModal)
{
    QObject notAWidget;
    // Null and an object that is no widget must be treated alike. The cast gives both list entries
    // the same type.
    for (QObject* on : {static_cast<QObject*>(nullptr), &notAWidget}) {
        QFileDialog* panel = show(on);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->windowModality(), Qt::ApplicationModal);
        // Closed before the next round, so openPanel cannot find this one again.
        panel->reject();
    }
}

TEST_F(FolderAccessPanelTest, ConfirmingAnswersTheChosenFolderOnce)
{
    QFileDialog* panel = show(&window);
    ASSERT_NE(panel, nullptr);
    panel->selectFile(talks + QStringLiteral("/img"));
    // accept is protected in QFileDialog but public in QDialog; the virtual call still runs the
    // file dialog's version.
    static_cast<QDialog*>(panel)->accept(); // as the confirm button does
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(QDir::cleanPath(*answer), talks + QStringLiteral("/img"));
}

TEST_F(FolderAccessPanelTest, CancellingAnswersNothing)
{
    QFileDialog* panel = show(&window);
    ASSERT_NE(panel, nullptr);
    panel->reject();
    // A cancel is answered too, once, with an empty value.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
}

} // namespace
