#pragma once
// One slide of the slides grid: the thumbnail on the cell background, the
// asset-loading bar along its top, a warning strip across its middle when
// the slide has problems, and a blue frame round the selected slide. Each
// cell keeps a 10-point margin round its thumbnail; the selection frame
// lies in that margin, 8 points in.

#include "toolkit/CollectionViewCell.h"

#include <QStringList>

namespace sm {

class ImageView;
class Presentation;
class ProgressView;
class WarningView;

class SlideCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr double margin = 10;
    static constexpr double selectionInset = 8;

    explicit SlideCell(QWidget* parent = nullptr);

    ImageView& imageView() const { return *m_imageView; }
    ProgressView& progressView() const { return *m_progressView; }
    // Made on first use.
    WarningView& warningContainer();
    bool showsWarnings() const;

    // Shows slide `index` of the presentation: its name for assistive
    // tools, its loading progress, and its thumbnail with its warnings once
    // the thumbnail arrives, unless the cell shows another item by then.
    void configureForSlideAtIndex(std::size_t index, Presentation& presentation);

    // No warnings hide the strip.
    void setWarnings(const QStringList& warnings);

    void setSelected(bool selected) override;
    void prepareForReuse() override;
    bool isAccessibilitySelected() const { return isSelected(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageView* m_imageView;
    ProgressView* m_progressView;
    WarningView* m_warningContainer = nullptr;
};

} // namespace sm
