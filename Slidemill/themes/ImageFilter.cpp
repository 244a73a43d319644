/*
 * Compares filters by class first, then by parameters.
 */
#include "themes/ImageFilter.h"

#include <typeinfo>

namespace sm {

bool ImageFilter::operator==(const ImageFilter& other) const
{
    return typeid(*this) == typeid(other) && hasEqualParameters(other);
}

} // namespace sm
