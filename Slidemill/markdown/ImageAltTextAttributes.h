#pragma once
// The layout keywords of an image's alternative text («![fit left](a.jpg)»):
// how the image fills the slide, where it sits, whether the theme's filter
// applies and how a video plays. Keywords count wherever they stand and a
// later one overrides an earlier one.

#include "SlidemillLib/Hash.h"

#include <QString>

#include <cstdint>

namespace sm {

class TextScanner;

class ImageAltTextAttributes {
public:
    ImageAltTextAttributes() = default;
    explicit ImageAltTextAttributes(const QString& altText) { parse(altText); }

    // Reads every token of the text, then places a left or right image that
    // no keyword placed beside the text.
    void parse(const QString& altText);

    // N / 100 for «N%»; -1 when no size was given.
    double scale = -1;
    // 0 background, 1 inline, 2 beside the text, 3 overlay
    std::int64_t position = 0;
    // 0 not given, 1 fill, 2 fit, 3 a percentage
    std::int64_t fillMode = 0;
    // 0 centre, 4 left, 8 right, 5 none given
    std::uint64_t alignment = 5;
    bool forceFilter = false;
    bool preventFilter = false;
    bool autoplay = false;
    bool mute = false;
    bool loop = false;

    bool operator==(const ImageAltTextAttributes&) const = default;
    Hash hash() const;
    QString description() const;

private:
    void scanAttribute(TextScanner& scanner);
    void applyKeyword(const QString& word);
};

} // namespace sm
