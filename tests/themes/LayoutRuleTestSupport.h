#pragma once
// A stylesheet's layout rules as rows of numbers, for table tests.

#include "themes/AbstractStylesheet.h"

#include <array>
#include <vector>

namespace sm::test {

// (type1, attribute1, relation, type2, attribute2, constant)
using LayoutRule = std::array<double, 6>;

inline std::vector<LayoutRule> layoutRulesOf(const AbstractStylesheet& sheet)
{
    std::vector<LayoutRule> rules;
    if (!sheet.layoutDescriptors())
        return rules;
    for (const auto& d : *sheet.layoutDescriptors())
        rules.push_back({double(d->type1.bits()), double(d->attribute1), double(d->relation), double(d->type2.bits()), double(d->attribute2), d->constant});
    return rules;
}

inline std::vector<LayoutRule> concatenated(std::vector<LayoutRule> first, const std::vector<LayoutRule>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace sm::test
