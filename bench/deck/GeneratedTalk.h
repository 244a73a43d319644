#pragma once
// The generated talk the benchmarks read, lay out and draw.

#include <QString>

namespace sm::bench {

// A talk of the usual mix: headers, paragraphs with emphasis and links,
// nested lists, code, images, formulas, footnotes and notes.
inline QString generatedTalk(int slides, int editedSlide = -1)
{
    QString text = QStringLiteral("theme: Next, 2\nfooter: A talk *about* things\nslidenumbers: true\n\n");
    for (int i = 0; i < slides; ++i) {
        if (i > 0)
            text += QStringLiteral("\n---\n\n");
        text += QStringLiteral("# Slide %1%2\n\n").arg(i).arg(i == editedSlide ? QStringLiteral(" (edited)") : QString());
        switch (i % 4) {
        case 0:
            text += QStringLiteral("Some **strong** text with a [link](https://example.org/%1) and a note[^n%1].\n\n"
                                   "[.build-lists: true]\n"
                                   "- first point\n- second point\n    - nested detail\n- third point\n\n").arg(i);
            break;
        case 1:
            text += QStringLiteral("```swift\nlet x = %1\nfunc f() -> Int {\n    return x * 2\n}\n```\n\n").arg(i);
            break;
        case 2:
            text += QStringLiteral("![left](images/photo%1.jpg)\n\n![right, filtered](images/chart%1.png)\n\n"
                                   "> A quote worth quoting.\n> -- Someone\n\n").arg(i);
            break;
        default:
            text += QStringLiteral("$$\\sum_{k=1}^{%1} k^2$$\n\n1. one\n2. two\n3. three\n\n").arg(i);
        }
        text += QStringLiteral("^ Presenter notes for slide %1, with *emphasis*.\n\n").arg(i);
        if (i % 4 == 0)
            text += QStringLiteral("[^n%1]: The footnote of slide %1.\n\n").arg(i);
    }
    return text;
}

} // namespace sm::bench
