#include "toolkit/FolderAccessPanel.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace sm {

void showFolderAccessPanel(const FolderAccessRequest& request, FolderAccessCompletion completion)
{
    QWidget* window = qobject_cast<QWidget*>(request.window);
    auto* panel = new QFileDialog(window);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // Our own panel, so that the message can sit in it on every desktop.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setDirectory(request.startFolder);

    auto* text = new QLabel(request.message, panel);
    QFont font = text->font();
    font.setPixelSize(13); // 13 points of the interface, one point a logical pixel
    text->setFont(font);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setContentsMargins(0, 7, 0, 7);
    text->setMinimumSize(500, 80);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (auto* grid = qobject_cast<QGridLayout*>(panel->layout()))
        grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
    else if (panel->layout())
        panel->layout()->addWidget(text);

    panel->setLabelText(QFileDialog::Accept, QString::fromLatin1(SandboxURLAccess::panelPrompt));
    panel->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);

    QPointer<QFileDialog> guard(panel);
    QObject::connect(panel, &QDialog::finished, panel, [guard, completion = std::move(completion)](int result) {
        if (result == QDialog::Rejected || !guard) {
            completion(std::nullopt);
            return;
        }
        const QStringList chosen = guard->selectedFiles();
        completion(chosen.isEmpty() ? QString() : chosen.first());
    });
    // open() would make the panel window modal even without a window.
    if (window)
        panel->open();
    else
        panel->show();
}

} // namespace sm
