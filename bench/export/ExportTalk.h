#pragma once
// The talk the export benchmarks write out: lists, code, tables, formulas
// and a picture ("img.png" beside the talk) next to a quote, in turn.

#include <QString>

namespace sm::bench {

inline QString exportBenchmarkTalk(int slides)
{
    QString text = QStringLiteral("theme: Work\nslidenumbers: true\n\n");
    for (int i = 0; i < slides; ++i) {
        if (i > 0)
            text += QStringLiteral("\n---\n\n");
        text += QStringLiteral("# Slide %1\n\n").arg(i + 1);
        switch (i % 5) {
        case 0:
            text += QStringLiteral("- first point\n- second point\n    - nested detail\n- third point\n");
            break;
        case 1:
            text += QStringLiteral("```swift\nlet x = %1\nfunc f() -> Int {\n    return x * 2\n}\n```\n").arg(i);
            break;
        case 2:
            text += QStringLiteral("| A | B | C |\n|---|---|---|\n");
            for (int row = 0; row < 5; ++row)
                text += QStringLiteral("| %1 | %2 | %3 |\n").arg(row).arg(row * i).arg(row + i);
            break;
        case 3:
            text += QStringLiteral("$$\\sum_{k=1}^{%1} k^2$$\n").arg(i + 1);
            break;
        default:
            text += QStringLiteral("![bg right](img.png)\n\n> A quote worth quoting.\n> -- Someone\n");
        }
    }
    return text;
}

} // namespace sm::bench
