/*
 * Builds a small window once, in the constructor, and afterwards only shows it. Two static
 * functions make the heading and the credits as text documents without needing the window; the
 * constructor hands each document to a read-only text view, which becomes its owner. The credits
 * pass through HTML parsing and then a second pass that replaces the paragraph and character
 * formats.
 */
#include "app/AboutWindowController.h"

#include "platform/Log.h"
#include "themes/ThemeResources.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/InterfaceText.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <vector>

namespace sm {

namespace {

QTextCharFormat applicationFormat(double pointSize)
{
    QTextCharFormat format;
    // The size is set again on the font that interfaceFont returns, so the text has exactly the
    // size asked for whatever size that font came with.
    QFont font = interfaceFont(AppStylesheet::sharedInstance().applicationFontOfSize(pointSize));
    font.setPointSizeF(pointSize);
    format.setFont(font);
    return format;
}

// Centred text, read-only, without a frame or a background of its own.
QTextEdit* makeTextView(QWidget* parent)
{
    auto* view = new QTextEdit(parent);
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    // Mouse selection is the only interaction left on, so the text can be copied but has no cursor
    // to type with and no links to follow.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return view;
}

} // namespace

AboutWindowController::AboutWindowController(QString creditsPath, QObject* parent)
    : QObject(parent)
    , m_window(std::make_unique<QWidget>())
{
    if (creditsPath.isEmpty())
        creditsPath = ThemeResources::resourcePath(QStringLiteral("Credits.html"));
    m_window->setWindowTitle(tr("About Slidemill"));
    m_window->setObjectName(QStringLiteral("aboutWindow"));
    m_window->resize(420, 520);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(24, 20, 24, 20);

    m_appIcon = new QLabel(m_window.get());
    m_appIcon->setAlignment(Qt::AlignCenter);
    m_appIcon->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    layout->addWidget(m_appIcon);

    m_headingLabel = makeTextView(m_window.get());
    // setDocument does not take ownership, so after release() nothing owns the document until the
    // next line makes the view its parent.
    m_headingLabel->setDocument(headingText().release());
    m_headingLabel->document()->setParent(m_headingLabel);
    m_headingLabel->setFixedHeight(110);
    layout->addWidget(m_headingLabel);

    // Stays empty when the file cannot be read: the window still opens, with an empty credits view
    // and a warning in the log.
    QString html;
    if (QFile file(creditsPath); file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    else
        logWarning(QStringLiteral("Could not read the credits %1: %2").arg(creditsPath, file.errorString()));
    m_creditsView = makeTextView(m_window.get());
    m_creditsView->setDocument(creditsText(html).release());
    m_creditsView->document()->setParent(m_creditsView);
    // The stretch of 1 gives the credits the height left over by the icon and the fixed heading,
    // also when the window is resized.
    layout->addWidget(m_creditsView, 1);
}

// Defined here, where QWidget is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the window.
AboutWindowController::~AboutWindowController() = default;

void AboutWindowController::showWindow()
{
    // Showing alone does not bring an already open window forward, so it is also raised and
    // activated.
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

std::unique_ptr<QTextDocument> AboutWindowController::headingText()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    const QString version = QCoreApplication::applicationVersion();
    cursor.insertText(QStringLiteral("Slidemill"), applicationFormat(18));
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QStringLiteral("Version: %1").arg(version), applicationFormat(11));
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(CopyrightLine, applicationFormat(11));
    return document;
}

std::unique_ptr<QTextDocument> AboutWindowController::creditsText(const QString& html)
{
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    const double defaultSize = document->defaultFont().pointSizeF();
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignHCenter);
    paragraph.setBottomMargin(15);
    // The runs are collected first: changing a format splits and merges
    // the fragments being walked.
    struct Run {
        int position;
        int length;
        double size;
    };
    // Positions count characters from the start of the document. They stay valid during the
    // changes below because those alter formats only, not the text.
    std::vector<Run> runs;
    std::vector<int> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        blocks.push_back(block.position());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            // A run with a size of 14 points keeps 14; one without a point size, or with one that
            // is not positive, gets the document's default.
            const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultSize;
            runs.push_back({fragment.position(), fragment.length(), size > 0 ? size : defaultSize});
        }
    }
    QTextCursor cursor(document.get());
    for (int position : blocks) {
        cursor.setPosition(position);
        cursor.setBlockFormat(paragraph);
    }
    // Only the size survives, in the application font.
    for (const Run& run : runs) {
        cursor.setPosition(run.position);
        // Moving with KeepAnchor selects the run: position 10 and length 5 select from 10 to 15.
        // setCharFormat then replaces the whole format instead of merging, which is what drops
        // colours and links.
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(applicationFormat(run.size));
    }
    return document;
}

} // namespace sm
