/*
 * Builds the layout rules and tests which pair of elements a rule applies to. Both factories end
 * in the same set of fields: the fixed one goes through the computed one and then installs a
 * callback that reads the constant, so callers can invoke constantBlock without asking which kind
 * they hold.
 */
#include "themes/SlideLayoutDescriptor.h"

namespace sm {

SlideLayoutDescriptor::Ptr SlideLayoutDescriptor::descriptorWithConstant(
    ElementMask type1, qint64 attribute1, qint64 relation, ElementMask type2, qint64 attribute2, double constant)
{
    Ptr descriptor = descriptorWithConstantBlock(type1, attribute1, relation, type2, attribute2, {});
    descriptor->constant = constant;
    descriptor->m_computed = false;
    // A shared pointer captured here would make the descriptor own a callback that owns the
    // descriptor, and neither would ever be freed.
    std::weak_ptr<SlideLayoutDescriptor> weak = descriptor;
    descriptor->constantBlock = [weak](const LayoutRuleView*, const LayoutRuleView*) {
        const auto self = weak.lock();
        return self ? self->constant : 0.0;
    };
    return descriptor;
}

SlideLayoutDescriptor::Ptr SlideLayoutDescriptor::descriptorWithConstantBlock(
    ElementMask type1, qint64 attribute1, qint64 relation, ElementMask type2, qint64 attribute2, ConstantBlock block)
{
    auto descriptor = std::make_shared<SlideLayoutDescriptor>();
    descriptor->type1 = type1;
    descriptor->attribute1 = attribute1;
    descriptor->relation = relation;
    descriptor->type2 = type2;
    descriptor->attribute2 = attribute2;
    descriptor->constantBlock = std::move(block);
    descriptor->m_computed = true;
    return descriptor;
}

bool SlideLayoutDescriptor::matchesElement1(std::optional<SlideElementType> element1Type, std::optional<SlideElementType> element2Type) const
{
    // The order counts: swapping the two elements tests each against the other mask.
    return type1.matches(element1Type) && type2.matches(element2Type);
}

bool SlideLayoutDescriptor::operator==(const SlideLayoutDescriptor& other) const
{
    return type1 == other.type1 && attribute1 == other.attribute1 && relation == other.relation && type2 == other.type2
        && attribute2 == other.attribute2 && constant == other.constant;
}

Hash SlideLayoutDescriptor::hash() const
{
    // Covers the same six members as operator==; a member added to one belongs in the other too.
    Hash h = type1.hash();
    for (Hash member : {Hash(attribute1), Hash(relation), type2.hash(), Hash(attribute2), hashValue(constant)})
        h = combineHash(h, member);
    return h;
}

} // namespace sm
