#pragma once
// Talks of one kind of content repeated up to a given size, as large as the
// program accepts (16 MiB): many short slides, footnotes, table cells (all
// alike, and all different), list items, one long line, missing pictures. Each is cut at a whole unit at or
// below the size, so that twice the size is twice the content.

#include <QByteArray>

#include <functional>

namespace sm::bench {

enum class LargeTalkKind { Slides,
                           Footnotes,
                           TableCells,
                           DistinctTableCells,
                           ListItems,
                           LongLine,
                           MissingPictures };

inline const char* largeTalkKindName(LargeTalkKind kind)
{
    switch (kind) {
    case LargeTalkKind::Slides:
        return "slides";
    case LargeTalkKind::Footnotes:
        return "footnotes";
    case LargeTalkKind::TableCells:
        return "table_cells";
    case LargeTalkKind::DistinctTableCells:
        return "distinct_cells";
    case LargeTalkKind::ListItems:
        return "list_items";
    case LargeTalkKind::LongLine:
        return "long_line";
    case LargeTalkKind::MissingPictures:
        return "missing_pictures";
    }
    return "?";
}

namespace detail {

// head, then unit(0), unit(1), ... while they fit, then tail.
inline QByteArray repeated(qsizetype bytes, const QByteArray& head, const std::function<QByteArray(int)>& unit, const QByteArray& tail = {})
{
    QByteArray text = head;
    text.reserve(bytes);
    for (int i = 0;; ++i) {
        const QByteArray next = unit(i);
        if (text.size() + next.size() + tail.size() > bytes)
            break;
        text += next;
    }
    return text + tail;
}

// One table as wide as a table may be (128 columns) of rows while they fit,
// each cell's text given by its row and column.
constexpr int TableColumns = 128;
inline QByteArray table(qsizetype bytes, const std::function<QByteArray(int, int)>& cell)
{
    QByteArray head = "|";
    QByteArray rule = "|";
    for (int c = 0; c < TableColumns; ++c) {
        head += "H" + QByteArray::number(c) + "|";
        rule += "---|";
    }
    return repeated(bytes, head + "\n" + rule + "\n", [&](int row) {
        QByteArray line = "|";
        for (int c = 0; c < TableColumns; ++c)
            line += cell(row, c) + "|";
        return line + "\n";
    });
}

} // namespace detail

inline QByteArray largeTalk(LargeTalkKind kind, qsizetype bytes)
{
    using detail::repeated;
    const auto number = [](int i) { return QByteArray::number(i); };
    switch (kind) {
    case LargeTalkKind::Slides:
        return repeated(bytes, {}, [&](int i) { return "# Slide " + number(i) + "\n\nA short point about this slide.\n\n---\n\n"; });
    case LargeTalkKind::Footnotes: {
        // One slide citing every note; the notes' texts after it.
        QByteArray citations = "# Notes\n\n";
        QByteArray notes;
        for (int i = 0;; ++i) {
            const QByteArray citation = "word[^" + number(i) + "] ";
            const QByteArray note = "[^" + number(i) + "]: The note " + number(i) + ".\n";
            if (citations.size() + notes.size() + citation.size() + note.size() + 2 > bytes)
                break;
            citations += citation;
            notes += note;
        }
        return citations + "\n\n" + notes;
    }
    case LargeTalkKind::TableCells:
        return detail::table(bytes, [&](int row, int) { return number(row % 10); });
    case LargeTalkKind::DistinctTableCells:
        // Cells unlike each other: four base-36 digits each, no two alike in
        // the first 1.6 million.
        return detail::table(bytes, [](int row, int column) {
            return QByteArray::number(row * detail::TableColumns + column, 36).rightJustified(4, '0').right(4);
        });
    case LargeTalkKind::ListItems:
        return repeated(bytes, "# List\n\n", [&](int i) { return "- item " + number(i) + "\n"; });
    case LargeTalkKind::LongLine:
        return repeated(
            bytes, "# Line\n\n", [](int) { return QByteArray("word "); }, "\n");
    case LargeTalkKind::MissingPictures:
        return repeated(bytes, {}, [&](int i) { return "![](missing" + number(i) + ".png)\n\n---\n\n"; });
    }
    return {};
}

} // namespace sm::bench
