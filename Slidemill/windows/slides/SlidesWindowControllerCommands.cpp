// The slides window's commands on the selected slide and the file: copy,
// show in the file manager, the aspect ratio.
#include "foundation/Services.h"
#include "windows/slides/SlidesWindowController.h"

#include "analytics/Analytics.h"
#include "desktop/FileManagerReveal.h"
#include "document/Document.h"
#include "document/Presentation.h"
#include "document/PresentationState.h"
#include "foundation/KeyValueObserver.h"
#include "windows/slides/SlideClipboard.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

namespace sm {

void SlidesWindowController::setupWindowCommandMenuItems(QMenu& file, QMenu& edit, QMenu& view)
{
    QAction* firstFileItem = file.actions().value(0);
    QAction* reveal = addMenuItem(file, tr("Show in File Manager"), "revealInFinder:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    file.insertAction(firstFileItem, reveal);
    connect(reveal, &QAction::triggered, this, [this, reveal] { revealInFinder(reveal); });

    QAction* copyItem = addMenuItem(edit, tr("Copy"), "copy:", QKeySequence::Copy);
    connect(copyItem, &QAction::triggered, this, [this, copyItem] { copy(copyItem); });

    view.addSeparator();
    auto* ratios = new QActionGroup(&view);
    ratios->setExclusive(true);
    QAction* wide = addMenuItem(view, tr("16:9"), "setIs16By9:", QKeySequence());
    QAction* standard = addMenuItem(view, tr("4:3"), "setIs4By3:", QKeySequence());
    for (QAction* item : {wide, standard}) {
        item->setCheckable(true);
        ratios->addAction(item);
    }
    connect(wide, &QAction::triggered, this, [this](bool checked) { setIs16By9(checked); });
    connect(standard, &QAction::triggered, this, [this](bool checked) { setIs4By3(checked); });
    if (m_presentation)
        m_aspectRatioObserver = KeyValueObserver::observerWithObject(m_presentation.get(), QStringLiteral("aspectRatio"), this,
                                                                     [this] { updateAspectRatioMenuItems(); });
    updateAspectRatioMenuItems();
}

void SlidesWindowController::updateAspectRatioMenuItems()
{
    if (QAction* wide = menuItemWithAction(QStringLiteral("setIs16By9:")))
        wide->setChecked(is16By9());
    if (QAction* standard = menuItemWithAction(QStringLiteral("setIs4By3:")))
        standard->setChecked(is4By3());
}

bool SlidesWindowController::is16By9() const
{
    return m_presentation && m_presentation->aspectRatioValue() == 0;
}

bool SlidesWindowController::is4By3() const
{
    return m_presentation && m_presentation->aspectRatioValue() == 1;
}

void SlidesWindowController::setIs16By9(bool)
{
    QTimer::singleShot(0, this, [this] { setAspectRatio(0); });
}

void SlidesWindowController::setIs4By3(bool)
{
    QTimer::singleShot(0, this, [this] { setAspectRatio(1); });
}

void SlidesWindowController::setAspectRatio(qint64 aspectRatio)
{
    if (m_presentation)
        m_presentation->setAspectRatio(aspectRatio);
    // A checked item that was chosen again shows its check still.
    updateAspectRatioMenuItems();
}

void SlidesWindowController::copy(QObject* sender)
{
    if (!m_presentation || !m_presentationState)
        return;
    Services::current().analytics().logCopySlideEventForPresentation(*m_presentation, sender);
    if (!m_document)
        return;
    std::unique_ptr<QMimeData> data = SlideClipboard::mimeDataForSlideAtIndex(*m_document, *m_presentation,
                                                                              m_presentationState->selectedSlideIndex());
    if (!data)
        return;
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void SlidesWindowController::revealInFinder(QObject* sender)
{
    if (m_presentation)
        Services::current().analytics().logRevealInFinderEventForPresentation(*m_presentation, sender);
    if (m_document)
        FileManagerReveal::activateFileViewerSelectingURL(m_document->fileURL());
}

} // namespace sm
