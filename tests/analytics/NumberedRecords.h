#pragma once
// Records the queue tests number 1, 2, 3 …: what a batch holds, and the
// numbers it should hold.

#include <QJsonArray>
#include <QJsonValue>

#include <vector>

namespace sm::test {

// The "n" of each record's info, in order.
inline std::vector<int> recordNumbers(const QJsonArray& records)
{
    std::vector<int> out;
    for (const QJsonValue& record : records)
        out.push_back(record[QStringLiteral("info")][QStringLiteral("n")].toInt());
    return out;
}

// from, from + 1, …, to.
inline std::vector<int> numberRange(int from, int to)
{
    std::vector<int> out;
    for (int n = from; n <= to; ++n)
        out.push_back(n);
    return out;
}

} // namespace sm::test
