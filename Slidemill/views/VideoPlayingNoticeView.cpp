/*
 * Shows a fixed text at the bottom of a dark gradient and fades the whole widget by its opacity.
 * The height depends on the width, because the text wraps: the owner sets the width, asks
 * heightForCurrentWidth(), then sets the height, and a resize lays the text out again.
 * setVisibility() changes only the opacity, not the geometry or whether the widget is shown.
 */
#include "views/VideoPlayingNoticeView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/InterfaceText.h"
#include "toolkit/TextViewWithIntrinsicContentSize.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace sm {

namespace {
// The text in the attribute set: its font, colour and alignment.
void fillDocument(QTextDocument& document, const QString& text, const AppTextAttributes& attributes)
{
    // Clearing leaves one empty block, which takes the alignment before the text goes into it.
    // Attributes that are not set keep the document's defaults.
    document.clear();
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    if (attributes.attributes.paragraphStyle)
        block.setAlignment(interfaceAlignment(attributes.attributes.paragraphStyle->alignment));
    cursor.setBlockFormat(block);
    QTextCharFormat characters;
    if (attributes.attributes.font)
        characters.setFont(interfaceFont(*attributes.attributes.font));
    if (attributes.attributes.foregroundColor)
        characters.setForeground(*attributes.attributes.foregroundColor);
    cursor.insertText(text, characters);
}
} // namespace

VideoPlayingNoticeView::VideoPlayingNoticeView(QWidget* parent)
    : QWidget(parent)
    , m_playingNotice(new TextViewWithIntrinsicContentSize(this))
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks go to the movie and the slide below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fillDocument(m_playingNotice->document(), QStringLiteral("Video playing on presentation display"),
                 appStyle().dragOverlayAttributes());
    m_playingNotice->setGeometry(0, 0, 0, 0);
    // Fully transparent at first, so the first setVisibility(true) fades in.
    m_opacity->setOpacity(0.0);
    setGraphicsEffect(m_opacity);
    m_fade->setDuration(FadeMilliseconds);
}

QString VideoPlayingNoticeView::text() const
{
    return m_playingNotice->document().toPlainText();
}

double VideoPlayingNoticeView::textHeightForWidth(double width) const
{
    QTextDocument& document = m_playingNotice->document();
    // A widget narrower than its two margins gives a negative width, and Qt takes -1 to mean no
    // wrapping, so the width is held at 0 or more. The document keeps the width set here after
    // measuring.
    document.setTextWidth(std::max(0.0, width));
    return std::ceil(document.documentLayout()->documentSize().height());
}

double VideoPlayingNoticeView::heightForCurrentWidth() const
{
    return textHeightForWidth(width() - 2.0 * Margin) + 2.0 * Margin;
}

void VideoPlayingNoticeView::setVisibility(bool visible)
{
    changeAlphaValue(visible ? 1.0 : 0.0);
}

void VideoPlayingNoticeView::changeAlphaValue(double alpha)
{
    m_targetAlpha = alpha;
    m_fade->stop();
    // A fade reversed midway goes on from the opacity reached.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(alpha);
    m_fade->start();
}

double VideoPlayingNoticeView::alphaValue() const
{
    return m_opacity->opacity();
}

void VideoPlayingNoticeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutNotice();
}

void VideoPlayingNoticeView::layoutNotice()
{
    if (rect().isEmpty())
        return;
    // First the final width, so that the text's height is measured there.
    const QRect band = rect().adjusted(int(Margin), 0, -int(Margin), 0);
    const int textHeight = int(textHeightForWidth(band.width()));
    // The text is anchored to the bottom margin: at a height of text plus two margins its top is
    // one margin down, and extra height goes above it.
    m_playingNotice->setGeometry(band.x(), height() - int(Margin) - textHeight, band.width(), textHeight);
}

void VideoPlayingNoticeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, height()));
    gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
    // The alpha runs from 0 at the top through about 64 halfway to 128 of 255 at the bottom.
    gradient.setColorAt(1.0, QColor(0, 0, 0, 128));
    painter.fillRect(rect(), gradient);
}

} // namespace sm
