#pragma once
// The longest-common-subsequence comparison of two lists: which items of the
// old list were deleted, which of the new list inserted, and the merged
// sequence of both.
//
// The walk over the table of common lengths decides each step in a fixed
// order: equal items are common; otherwise the old item is deleted when that
// keeps the longest common subsequence (ties delete first); otherwise the new
// item is inserted. Callers depend on which of several equal items is kept
// (the deck's windows keep the cell the diff keeps), so any shortcut must
// give the walk's answer.
//
// The common start is matched without the table, since the walk matches it
// item by item anyway. The table for the rest is bounded: past the bound the
// common end is kept and the middle reported as deleted and inserted whole.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sm {

template <class T>
struct ListDiff {
    std::vector<T> oldArray;
    std::vector<T> newArray;
    std::vector<T> lcsArray;
    std::vector<T> combinedArray;
    std::vector<std::size_t> deletedIndexes;
    std::vector<std::size_t> insertedIndexes;
    std::vector<T> deletedObjects;
    std::vector<T> insertedObjects;
    std::vector<std::size_t> combinedDeletedIndexes;
    std::vector<std::size_t> combinedInsertedIndexes;
    // Yes when the changed middle was too large for the table and was
    // reported as deleted and inserted whole.
    bool comparedWhole = false;

    QString description() const
    {
        const auto list = [](const std::vector<std::size_t>& indexes) {
            QStringList s;
            for (auto i : indexes)
                s << QString::number(i);
            return QLatin1Char('[') + s.join(QStringLiteral(", ")) + QLatin1Char(']');
        };
        return QStringLiteral("Deleted indexes:\n%1\nInserted indexes:\n%2").arg(list(deletedIndexes), list(insertedIndexes));
    }
};

// The largest table the comparison fills: 4M cells of 4 bytes.
inline constexpr std::size_t MaximumListDiffTableCells = std::size_t(1) << 22;

template <class T, class Equal>
ListDiff<T> diffLists(const std::vector<T>& oldArray, const std::vector<T>& newArray, Equal equal)
{
    ListDiff<T> r;
    r.oldArray = oldArray;
    r.newArray = newArray;
    const auto common = [&](std::size_t i) {
        r.lcsArray.push_back(oldArray[i]);
        r.combinedArray.push_back(oldArray[i]);
    };
    const auto deleted = [&](std::size_t i) {
        r.deletedIndexes.push_back(i);
        r.deletedObjects.push_back(oldArray[i]);
        r.combinedDeletedIndexes.push_back(r.combinedArray.size());
        r.combinedArray.push_back(oldArray[i]);
    };
    const auto inserted = [&](std::size_t j) {
        r.insertedIndexes.push_back(j);
        r.insertedObjects.push_back(newArray[j]);
        r.combinedInsertedIndexes.push_back(r.combinedArray.size());
        r.combinedArray.push_back(newArray[j]);
    };

    const std::size_t n = oldArray.size(), m = newArray.size();
    std::size_t start = 0;
    while (start < n && start < m && equal(oldArray[start], newArray[start]))
        common(start++);

    const std::size_t rows = n - start, columns = m - start;
    if ((rows + 1) > MaximumListDiffTableCells / (columns + 1)) {
        r.comparedWhole = true;
        std::size_t endOld = n, endNew = m;
        while (endOld > start && endNew > start && equal(oldArray[endOld - 1], newArray[endNew - 1])) {
            --endOld;
            --endNew;
        }
        for (std::size_t i = start; i < endOld; ++i)
            deleted(i);
        for (std::size_t j = start; j < endNew; ++j)
            inserted(j);
        for (std::size_t i = endOld; i < n; ++i)
            common(i);
        return r;
    }

    // L[i][j]: the length of the common subsequence of old[start + i..] and
    // new[start + j..].
    std::vector<std::uint32_t> L((rows + 1) * (columns + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return L[i * (columns + 1) + j]; };
    for (std::size_t i = rows; i-- > 0;)
        for (std::size_t j = columns; j-- > 0;)
            at(i, j) = equal(oldArray[start + i], newArray[start + j]) ? at(i + 1, j + 1) + 1
                                                                      : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0, j = 0;
    while (i < rows && j < columns) {
        if (equal(oldArray[start + i], newArray[start + j])) {
            common(start + i);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            deleted(start + i++);
        } else {
            inserted(start + j++);
        }
    }
    for (; i < rows; ++i)
        deleted(start + i);
    for (; j < columns; ++j)
        inserted(start + j);
    return r;
}

} // namespace sm
