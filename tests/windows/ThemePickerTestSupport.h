#pragma once
// A registry of stub themes for the theme picker's tests, and a picture
// provider that hands out numbered single-colour pictures.

#include "document/DocumentTestSupport.h"
#include "themes/CustomThemeFromText.h"
#include "themes/StubTheme.h"

#include "document/ThemeThumbnailProvider.h"
#include "themes/CustomTheme.h"
#include "windows/themepicker/ThemeView.h"

#include <QColor>

#include <memory>

namespace sm::test {

// Groups of stub themes "Theme 0", "Theme 1", ... with `schemes` schemes each.
inline std::unique_ptr<ThemeManager> stubThemeRegistry(int groups, int schemes = 3)
{
    ThemeRegistrationList registrations;
    for (int i = 0; i < groups; ++i)
        registrations.push_back(stubRegistration(QStringLiteral("Theme %1").arg(i), schemes));
    return std::make_unique<ThemeManager>(nullptr, registrations);
}

// Picture i is a 10 x 10 image whose red component is i; the poster is
// picture 0.
class NumberedThumbnails : public ThemeThumbnailProvider {
public:
    explicit NumberedThumbnails(int count)
        : m_count(count)
    {
    }
    int thumbnailCount() const override { return m_count; }
    QImage posterThumbnail() override { return picture(0); }
    QImage thumbnailAtIndex(std::uint64_t index) override { return picture(std::min<std::uint64_t>(index, std::uint64_t(m_count - 1))); }
    QColor placeholderColor() const override { return Qt::gray; }

    static int numberOf(const QImage& image) { return image.isNull() ? -1 : qRed(image.pixel(0, 0)); }

private:
    static QImage picture(std::uint64_t index)
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(QColor(int(index), 0, 0));
        return image;
    }
    int m_count;
};

inline ThemeThumbnailProviderSource numberedThumbnailSource(int count = 5)
{
    return [count](const Theme::Ptr&) { return std::make_shared<NumberedThumbnails>(count); };
}

} // namespace sm::test
