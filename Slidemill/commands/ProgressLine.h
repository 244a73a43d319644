#pragma once
// One line on a terminal's standard error that says what a long command is
// doing, rewritten in place. It stays away for the first half second, so
// quick runs print nothing, and entirely when standard error is no terminal.

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace sm::app {

class ProgressLine {
public:
    // Shown only when the stream is a terminal, unless forced.
    explicit ProgressLine(std::FILE* stream = stderr);
    ~ProgressLine();

    static constexpr int Delay = 500; // milliseconds

    void show(const QString& text);
    // Whether show() ever shows anything: a caller need not make the text.
    bool isOnTerminal() const { return m_terminal; }
    // Removes the line, before other output.
    void clear();

private:
    std::FILE* m_stream;
    bool m_terminal;
    QElapsedTimer m_elapsed;
    QString m_shown;
};

} // namespace sm::app
