#pragma once
// "Scherzkeks": a playful, centred theme. Body text in Source Sans Pro at a
// semibold weight and never bold, the two largest header levels and a quote
// alone on its slide in the hand-drawn Amatic in bold, code in Source Code
// Pro. Strong text takes the scheme's strong colour; emphasis is a thick
// underline, and in Amatic a hard drop shadow tinted from the background.
// On slides with background pictures the colours turn round: text in the
// scheme's background colour on a white slide, the picture veiled in the
// text colour. Footer and slide number share one line.
// The slide styles are in ScherzkeksStyles.cpp.

#include "themes/builtin/BuiltinStylesheet.h"
#include "themes/builtin/BuiltinTheme.h"

#include <QSizeF>

namespace sm {

class ScherzkeksVariant : public BuiltinVariant<ScherzkeksVariant> {
public:
    static constexpr const char* className = "ScherzkeksVariant";

    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    QColor strongColor() const { return colorAt(2); }
    QColor linkColor() const { return colorAt(3); }
    // White, in every scheme.
    QColor backgroundColorForSlideWithBackgroundImage() const { return QColor(Qt::white); }
    std::optional<QString> textFont() const { return fontAt(0); }
    std::optional<QString> headerFont() const { return fontAt(1); }
    std::optional<QString> codeFont() const { return fontAt(2); }
};

class ScherzkeksStylesheet : public BuiltinStylesheet<ScherzkeksVariant> {
public:
    using BuiltinStylesheet::BuiltinStylesheet;

    // The offset of a shadow cast `distance` points away at `angle` radians,
    // y growing upwards as text shadows keep it.
    static QSizeF shadowOffsetForDistance(double distance, double angle);

    // Pictures veiled in the scheme's text colour.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // In the header face a hard shadow, darker than the slide's background
    // (lighter on dark backgrounds); elsewhere a thick underline sized by
    // the text's size.
    StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const override;

protected:
    void setup() override;
    const SharedHookForms& hookForms() const override;
};

class ScherzkeksTheme : public BuiltinTheme<ScherzkeksTheme, ScherzkeksStylesheet> {
public:
    QString name() const override { return QStringLiteral("Scherzkeks"); }
    std::vector<ThemeVariant::Ptr> variants() const override;
};

} // namespace sm
