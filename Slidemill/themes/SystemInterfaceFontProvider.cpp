#include "themes/SystemInterfaceFontProvider.h"

#include "themes/FontManager.h"

namespace sm {

QString SystemInterfaceFontProvider::bundledFamily() { return QStringLiteral("Roboto"); }

std::optional<FontDescriptor> SystemInterfaceFontProvider::fontWithTraits(FontTraits traits, qint64, double size) const
{
    // The regular system font, converted to the traits (all of them at once).
    return m_fonts.fontWithFamilyInIndex(bundledFamily(), traits & (FontTrait::Italic | FontTrait::Bold), 5, size);
}

} // namespace sm
