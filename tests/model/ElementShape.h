#pragma once
// A compact picture of slide element trees for table tests:
// Kind"content"(children), lists joined by ", ".

#include "model/SlideElement.h"

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace sm::test {

inline QString shape(const SlideElementPtr& e)
{
    QString s = QString::fromLatin1(slideElementTypeName(e->type()));
    if (e->content())
        s += QLatin1Char('"') + *e->content() + QLatin1Char('"');
    if (e->children()) {
        QStringList parts;
        for (const auto& c : *e->children())
            parts << shape(c);
        s += QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return s;
}

inline QString shape(const SlideElements& list)
{
    QStringList parts;
    for (const auto& e : list)
        parts << shape(e);
    return parts.join(QStringLiteral(", "));
}

} // namespace sm::test
