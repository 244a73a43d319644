/*
 * Checks how buttons and labels look and what a button sends when clicked. States are brought
 * about from outside, by setters and by pointer events from the support helpers, and then read
 * back twice: as the colour or attributes the widget reports and as pixels of a rendered image.
 * The key equivalent "\r" is what turns a button into the default one, so many checks depend on
 * setting it first. Title attributes are compared with the shared appStyle(), while most fill
 * colours are written out as numbers.
 */
#include "toolkit/FlatButton.h"
#include "toolkit/TextField.h"

#include "ToolkitTestSupport.h"

#include <QHBoxLayout>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Reads a single pixel, so it works only where the fill at that spot is plain. The shot name is
// handed on to render.
QRgb fillAt(FlatButton& button, const char* shot = "button")
{
    const QImage image = render(button, shot);
    return image.pixel(4, image.height() / 2); // inside the rounding, left of the title
}

// Q_OBJECT in a source file needs the moc include at the end of the file. openFolder is a slot so
// that the button can find it by name.
class Receiver : public QObject {
    Q_OBJECT
public:
    int opened = 0;
public slots:
    void openFolder() { ++opened; }
};

} // namespace

TEST(FlatButton, FillFollowsHoverPressAndDefaultness)
{
    // A pressed row also sets hover, since the pointer is over the button when it is pressed. For
    // a default button only hover changes the fill; pressed and drag-over keep the plain blue.
    struct Row {
        const char* name;
        bool isDefault;
        bool dragOver;
        bool hover;
        bool pressed;
        QRgb fill;
    } rows[] = {
        {"normal", false, false, false, false, qRgb(0xDA, 0xDA, 0xDA)},
        {"normal-hover", false, false, true, false, qRgb(0xBF, 0xBF, 0xBF)},
        {"normal-pressed", false, false, true, true, qRgb(0xAB, 0xAB, 0xAB)},
        {"normal-dragover", false, true, false, false, qRgb(0xD0, 0xD0, 0xD0)},
        {"default", true, false, false, false, qRgb(0x39, 0x8C, 0xFF)},
        {"default-hover", true, false, true, false, qRgb(0x29, 0x67, 0xB2)},
        {"default-pressed", true, false, true, true, qRgb(0x39, 0x8C, 0xFF)},
        {"default-dragover", true, true, false, false, qRgb(0x39, 0x8C, 0xFF)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new button for each row, so no hover or press carries over to the next.
        FlatButton button(QStringLiteral("Open"));
        button.resize(button.sizeHint());
        if (row.isDefault)
            button.setKeyEquivalent(QStringLiteral("\r"));
        button.setDragOverStyle(row.dragOver);
        if (row.hover)
            enter(button);
        // Only the press is sent. Without a release the button stays down while its colour is read
        // and it is rendered.
        if (row.pressed)
            sendMouse(button, QEvent::MouseButtonPress, QRectF(button.rect()).center());
        // The reported colour and the painted one are checked apart: the first can be right while
        // the painting uses another.
        EXPECT_EQ(button.currentFillColor().rgb(), row.fill);
        EXPECT_EQ(fillAt(button, row.name), row.fill);
    }
}

TEST(FlatButton, PointerLeavingEndsHover)
{
    FlatButton button(QStringLiteral("Open"));
    enter(button);
    EXPECT_TRUE(button.isHovered());
    leave(button);
    EXPECT_FALSE(button.isHovered());
    // The same grey as the "normal" row above, so no trace of the hover is left.
    EXPECT_EQ(button.currentFillColor().rgb(), qRgb(0xDA, 0xDA, 0xDA));
}

TEST(FlatButton, TitleAttributesBySizeAndDefaultness)
{
    FlatButton button;
    SmallFlatButton small;
    EXPECT_EQ(button.titleAttributes().attributes.font->pointSize, 16);
    EXPECT_EQ(small.titleAttributes().attributes.font->pointSize, 13);
    // From here both buttons are default ones, and each must take the default attributes of its
    // own size.
    button.setKeyEquivalent(QStringLiteral("\r"));
    small.setKeyEquivalent(QStringLiteral("\r"));
    EXPECT_EQ(button.titleAttributes(), appStyle().flatDefaultButtonTitleAttributes());
    EXPECT_EQ(small.titleAttributes(), appStyle().smallFlatDefaultButtonTitleAttributes());
    // The text is set after the button became the default one, so the new title has to pick up the
    // default attributes.
    button.setText(QStringLiteral("Export"));
    EXPECT_EQ(button.buttonTitleString(), AttributedString(QStringLiteral("Export"), appStyle().flatDefaultButtonTitleAttributes().attributes));
    // Replaces "\r", so the button also has to lose a state it already had.
    button.setKeyEquivalent(QStringLiteral("\n"));
    EXPECT_FALSE(button.isDefaultButton()) << "only Return makes the default button";
}

TEST(FlatButton, ClickSendsTheActionToTheTarget)
{
    Receiver receiver;
    FlatButton button(QStringLiteral("Open"));
    button.resize(80, 30);
    button.setTarget(&receiver);
    // The slot is named without parentheses or arguments.
    button.setAction("openFolder");
    click(button);
    EXPECT_EQ(receiver.opened, 1);

    // The key equivalent does more than change the look: it also becomes the shortcut for Return.
    button.setKeyEquivalent(QStringLiteral("\r"));
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::Key_Return));
}

TEST(NotificationButton, TwelvePointsWiderAndTranslucentWhite)
{
    FlatButton plain(QStringLiteral("Open"));
    NotificationButton notification(QStringLiteral("Open"));
    // Same title font size, so only the extra width differs.
    EXPECT_EQ(notification.titleAttributes(), appStyle().sandboxNotificationButtonAttributes());
    SmallFlatButton sameFont(QStringLiteral("Open"));
    EXPECT_GE(notification.sizeHint().width(), sameFont.sizeHint().width() + 12);
    // The qualified call skips the override and runs the base class's sizeHint on the same object.
    // Title and font are then equal on both sides and the difference is exactly 12.
    EXPECT_EQ(notification.sizeHint().width(),
              static_cast<FlatButton&>(notification).FlatButton::sizeHint().width() + 12);
    // The white grows fainter from normal through hover to pressed: 0.4, 0.35, 0.3.
    EXPECT_EQ(notification.normalColor(), QColor::fromRgbF(1, 1, 1, 0.4f));
    EXPECT_EQ(notification.hoverColor(), QColor::fromRgbF(1, 1, 1, 0.35f));
    EXPECT_EQ(notification.highlightedColor(), QColor::fromRgbF(1, 1, 1, 0.3f));
}

TEST(FlatButton, RendersAllLooksSideBySide)
{
    QWidget strip;
    strip.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    strip.setPalette(palette);
    auto* layout = new QHBoxLayout(&strip);
    auto* normal = new FlatButton(QStringLiteral("Cancel"));
    auto* defaultButton = new FlatButton(QStringLiteral("Export"));
    defaultButton->setKeyEquivalent(QStringLiteral("\r"));
    auto* small = new SmallFlatButton(QStringLiteral("Small"));
    auto* label = new TextField;
    label->setStringValue(QStringLiteral("A label"));
    // The list type is spelled out because the pointers have different types. addWidget makes the
    // strip their parent, so they are deleted with it.
    for (QWidget* w : std::initializer_list<QWidget*>{normal, defaultButton, small, label})
        layout->addWidget(w);
    strip.resize(strip.sizeHint());
    const QImage image = render(strip, "flat-buttons");
    // The same spot as in fillAt, moved by the button's position in the strip.
    EXPECT_EQ(image.pixel(defaultButton->geometry().left() + 4, defaultButton->geometry().center().y()), qRgb(0x39, 0x8C, 0xFF));

    // The title is drawn in the title colour, centred.
    const QRect d = defaultButton->geometry();
    // One pure white pixel in the middle third is enough, since smoothed glyph edges blend with
    // the blue. A title drawn at the far left or right would not be found.
    bool whiteTitle = false;
    for (int x = d.left() + d.width() / 3; x < d.right() - d.width() / 3 && !whiteTitle; ++x)
        for (int y = d.top() + 4; y < d.bottom() - 4; ++y)
            whiteTitle = whiteTitle || image.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(whiteTitle);
}

TEST(TextField, LabelLooksAndKeepsGivenAttributes)
{
    TextField label;
    EXPECT_EQ(label.textAttributes().attributes.font, appStyle().applicationFont());
    EXPECT_EQ(label.textAttributes().attributes.foregroundColor, appStyle().lightBackgroundActiveColor());
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    // Attributes passed with the string replace the label's defaults as a whole.
    label.setAttributedStringValue(QStringLiteral("Warning"), appStyle().warningAttributes());
    EXPECT_EQ(label.textAttributes(), appStyle().warningAttributes());
    EXPECT_EQ(label.stringValue(), QStringLiteral("Warning"));
}

#include "FlatButtonTest.moc"
