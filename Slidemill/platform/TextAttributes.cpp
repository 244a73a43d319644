/*
 * Expands one list of keys and fields, SM_TEXT_ATTRIBUTE_KEYS, into the operations on a set of
 * text attributes, so a key added to the list reaches lookup, removal, comparison, merging,
 * hashing and debug text together. Each expansion defines SM_X, runs the list and undefines it
 * again. The overloads isSet, sameField, fieldHash and describeField choose the handling by field
 * type, an optional value or an attachment pointer, so a new type needs a hash and a describe that
 * fit it. Equality and hashing must keep agreeing, as equal attributes have to hash alike.
 */
#include "platform/TextAttributes.h"

#include <QStringList>

namespace sm {

namespace {

bool isSet(const std::shared_ptr<const TextAttachment>& v) { return v != nullptr; }
template <class T> bool isSet(const std::optional<T>& v) { return v.has_value(); }

// Attachments are compared by identity, everything else by value.
bool sameField(const std::shared_ptr<const TextAttachment>& a, const std::shared_ptr<const TextAttachment>& b) { return a == b; }
template <class T> bool sameField(const std::optional<T>& a, const std::optional<T>& b) { return a == b; }

// Every attachment hashes to 1, whichever object it is. Equal fields still hash alike, and
// sameField tells different attachments apart.
Hash fieldHash(const std::shared_ptr<const TextAttachment>& v) { return v ? 1 : 0; }
Hash fieldHash(const std::optional<QUrl>& v) { return v ? hashValue(v->toString(QUrl::FullyEncoded)) + 1 : 0; }
// The added 1 keeps a present value whose hash is 0 distinct from an absent one, which gives 0.
template <class T> Hash fieldHash(const std::optional<T>& v) { return v ? hashValue(*v) + 1 : 0; }

QString describe(const FontDescriptor& f)
{
    return QStringLiteral("%1 [%2] w%3 t%4 %5pt").arg(f.family, f.faceName).arg(f.weight).arg(f.traits).arg(f.pointSize);
}
QString describe(const QColor& c) { return c.name(QColor::HexArgb); }
QString describe(const ParagraphStyle& p)
{
    // Tab stops appear only as a count and the default tab interval not at all, so styles that
    // differ only there print alike.
    return QStringLiteral("align %1 indents %2/%3/%4 tabs %5 lhm %6 min %7 max %8 ls %9 sp %10 before %11")
        .arg(int(p.alignment)).arg(p.firstLineHeadIndent).arg(p.headIndent).arg(p.tailIndent)
        .arg(p.tabStops.size()).arg(p.lineHeightMultiple).arg(p.minimumLineHeight).arg(p.maximumLineHeight)
        .arg(p.lineSpacing).arg(p.paragraphSpacing).arg(p.paragraphSpacingBefore);
}
QString describe(double d) { return QString::number(d); }
QString describe(int i) { return QString::number(i); }
QString describe(qint64 i) { return QString::number(i); }
QString describe(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
QString describe(const TextShadow& s)
{
    return QStringLiteral("(%1, %2) blur %3 %4").arg(s.offset.x()).arg(s.offset.y()).arg(s.blurRadius).arg(describe(s.color));
}
QString describe(const QUrl& u) { return u.toString(); }
QString describe(const TextContext& c) { return c.object() ? QStringLiteral("<object>") : c.name(); }
// Dereferences without a check, so callers test isSet first, as debugDescription does.
template <class T> QString describeField(const std::optional<T>& v) { return describe(*v); }
QString describeField(const std::shared_ptr<const TextAttachment>& v)
{
    return QStringLiteral("<attachment %1x%2>").arg(v->cellSize().width()).arg(v->cellSize().height());
}

} // namespace

QString FontDescriptor::systemFontFamily() { return QStringLiteral("system-ui"); }

FontDescriptor FontDescriptor::systemFont(double pointSize)
{
    FontDescriptor f;
    f.family = systemFontFamily();
    f.pointSize = pointSize;
    return f;
}

std::vector<TextTab> ParagraphStyle::defaultTabStops()
{
    std::vector<TextTab> tabs;
    tabs.reserve(12);
    // Left tabs at 28, 56, 84 and so on up to 336; starting at 1 leaves out a stop at position 0.
    for (int i = 1; i <= 12; ++i)
        tabs.push_back({TextAlignment::Left, 28.0 * i});
    return tabs;
}

const ParagraphStyle& ParagraphStyle::defaultStyle()
{
    static const ParagraphStyle style;
    return style;
}

Hash ParagraphStyle::hash() const
{
    return hashMembers(alignment, firstLineHeadIndent, headIndent, tailIndent, tabStops, defaultTabInterval,
                       lineHeightMultiple, minimumLineHeight, maximumLineHeight, lineSpacing, paragraphSpacing,
                       paragraphSpacingBefore);
}

bool TextAttributes::isEmpty() const
{
#define SM_X(Key, member) if (isSet(member)) return false;
    SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    return true;
}

bool TextAttributes::has(TextAttributeKey key) const
{
    switch (key) {
#define SM_X(Key, member) case TextAttributeKey::Key: return isSet(member);
        SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    }
    return false;
}

void TextAttributes::remove(TextAttributeKey key)
{
    switch (key) {
// Assigning {} empties an optional and nulls a pointer, so isSet is false for the key afterwards.
#define SM_X(Key, member) case TextAttributeKey::Key: member = {}; return;
        SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    }
}

bool TextAttributes::sameValue(TextAttributeKey key, const TextAttributes& other) const
{
    switch (key) {
// Two absent fields count as the same, while an absent and a present one differ.
#define SM_X(Key, member) case TextAttributeKey::Key: return sameField(member, other.member);
        SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    }
    return true;
}

QString TextAttributes::keyName(TextAttributeKey key)
{
    switch (key) {
// The text is the name of the field, not of the enumerator.
#define SM_X(Key, member) case TextAttributeKey::Key: return QStringLiteral(#member);
        SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    }
    return QString();
}

const std::vector<TextAttributeKey>& TextAttributes::allKeys()
{
    static const std::vector<TextAttributeKey> keys = {
#define SM_X(Key, member) TextAttributeKey::Key,
        SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    };
    return keys;
}

void TextAttributes::merge(const TextAttributes& over)
{
// A set field replaces the old value whole, with no merging inside it; a field absent from the
// other set leaves the present one alone, so merging cannot clear a key.
#define SM_X(Key, member) if (isSet(over.member)) member = over.member;
    SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
}

bool TextAttributes::operator==(const TextAttributes& other) const
{
#define SM_X(Key, member) if (!sameField(member, other.member)) return false;
    SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    return true;
}

Hash TextAttributes::hash() const
{
    Hash h = 0;
// Absent fields enter too, as 0, so the chain has the same steps for every set of attributes.
#define SM_X(Key, member) h = combineHash(h, fieldHash(member));
    SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    return h;
}

QString TextAttributes::debugDescription() const
{
    QStringList lines;
#define SM_X(Key, member) if (isSet(member)) lines << QStringLiteral(#member ": ") + describeField(member);
    SM_TEXT_ATTRIBUTE_KEYS(SM_X)
#undef SM_X
    return QStringLiteral("{") + lines.join(QStringLiteral("; ")) + QStringLiteral("}");
}

} // namespace sm
