#include "themes/SystemInterfaceFontProvider.h"

namespace sm {

QString SystemInterfaceFontProvider::bundledFamily() { return QStringLiteral("Roboto"); }

std::optional<FontDescriptor> SystemInterfaceFontProvider::fontWithTraits(FontTraits traits, qint64, double size) const
{
    // The regular system font, converted to the traits (all of them at once).
    return m_lookUp(bundledFamily(), traits & (FontTrait::Italic | FontTrait::Bold), 5, size);
}

} // namespace sm
