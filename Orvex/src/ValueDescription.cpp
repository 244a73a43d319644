// Value::description, apart from the rest of Value: describing a bridge
// asks the bridge, an expression node, which Value itself need not know.
#include "Orvex/Value.h"

#include "Orvex/Bridge.h"

#include <QStringList>

#include "NumberText.h"

namespace orvex {

QString Value::description() const
{
    switch (kind()) {
    case Kind::Nothing:
        return QStringLiteral("nothing");
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Number:
        return numberText(*number());
    case Kind::Text:
        return QLatin1Char('"') + *text() + QLatin1Char('"');
    case Kind::Color:
        return color()->name(QColor::HexRgb);
    case Kind::List: {
        QStringList items;
        for (const Value& item : *list())
            items << item.description();
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Kind::BridgeObject:
        return bridgeObject()->description();
    case Kind::BridgeFunction:
        return bridgeFunction()->description();
    case Kind::Host:
        return QStringLiteral("<host object 0x%1>").arg(quintptr(host().get()), 0, 16);
    }
    return {};
}

} // namespace orvex
