/*
 * Builds a Markdown deck from random words, slide by slide, until it reaches the requested size.
 * One generator with a fixed seed is passed by reference through every helper, so each draw
 * affects all the text after it. Adding, removing or reordering a draw, or a word, therefore
 * changes the deck and makes earlier figures incomparable.
 */
#include "Corpus.h"

#include <array>
#include <random>

namespace sm::bench {

namespace {

// The accented word puts two-byte UTF-8 characters into the text, so its size in bytes exceeds its
// length in characters.
constexpr std::array<const char*, 12> words = {
    "slides", "markdown", "theme", "speaker", "audience", "layout",
    "présentation", "notes", "build", "formula", "image", "table",
};

std::string sentence(std::mt19937& random, int wordCount)
{
    std::string s;
    for (int i = 0; i < wordCount; ++i) {
        if (i)
            s += ' ';
        // Takes the remainder of the raw output, which the standard fixes for mt19937, whereas the
        // results of its distributions may differ between libraries.
        s += words[random() % words.size()];
    }
    return s;
}

// One slide: a header, then a mix of the block and inline constructs.
void appendSlide(std::string& out, std::mt19937& random, int number)
{
    out += "# Slide " + std::to_string(number) + ": " + sentence(random, 3) + "\n\n";
    // Remainders 0 to 4 add a special construct; 5 adds none, leaving a slide of plain paragraphs.
    switch (random() % 6) {
    case 0:
        out += "[.build-lists: true]\n\n";
        for (int i = 0; i < 4; ++i)
            out += "- " + sentence(random, 4) + " *" + sentence(random, 2) + "* and `code`\n";
        out += "\n1. first " + sentence(random, 3) + "\n2. **second** " + sentence(random, 3) + "\n\n";
        break;
    case 1:
        out += "```swift, [.highlight: 2]\nlet a = 1\nlet b = a + 2 // " + sentence(random, 3) +
               "\nprint(b)\n```\n\n";
        break;
    case 2:
        out += "| Name | Value | Note |\n|:-----|------:|:----:|\n";
        for (int i = 0; i < 4; ++i)
            out += "| " + sentence(random, 1) + " | " + std::to_string(random() % 1000) + " | *" +
                   sentence(random, 2) + "* |\n";
        out += "\n";
        break;
    case 3:
        out += "![fit left](images/photo" + std::to_string(number) + ".jpg)\n\n";
        out += "> " + sentence(random, 10) + "\n-- Someone\n\n";
        break;
    case 4:
        out += "$$\ne^{i\\pi} + 1 = 0\n$$\n\n";
        // The slide number keeps footnote labels unique: slide 7 cites and defines [^n7].
        out += "H<sub>2</sub>O and E = mc<sup>2</sup> :smile: " + sentence(random, 6) + "[^n" +
               std::to_string(number) + "]\n\n[^n" + std::to_string(number) + "]: " + sentence(random, 5) +
               "\n\n";
        break;
    default:
        break;
    }
    for (int p = 0; p < 2; ++p)
        out += sentence(random, 12) + " with **strong " + sentence(random, 2) + "**, a [link](https://example.com/" +
               std::to_string(number) + ") and ~~" + sentence(random, 1) + "~~.\n" + sentence(random, 10) +
               " &amp; more.\n\n";
    // The blank line before the dashes matters: directly under text they would make a heading, not
    // a slide break.
    out += "^ " + sentence(random, 8) + "\n\n---\n\n";
}

} // namespace

std::string generatedDeck(std::size_t bytes)
{
    std::mt19937 random(20261217);
    std::string out = "theme: Work\nfooter: Benchmark deck\nslidenumbers: true\n\n";
    // The last slide starts below the limit and may run past it; the spare 4096 bytes hold that
    // excess without reallocation.
    out.reserve(bytes + 4096);
    for (int number = 1; out.size() < bytes; ++number)
        appendSlide(out, random, number);
    return out;
}

} // namespace sm::bench
