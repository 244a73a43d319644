/*
 * Redraws by returning to column one and erasing to the line's end, and keeps the text on screen
 * in m_shown, so an empty m_shown means there is nothing to erase before other output.
 */
#include "commands/ProgressLine.h"

#include <unistd.h>

namespace sm::app {

ProgressLine::ProgressLine(std::FILE* stream)
    : m_stream(stream)
    , m_terminal(::isatty(::fileno(stream)) == 1)
{
    m_elapsed.start();
}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::show(const QString& text)
{
    if (!m_terminal || text == m_shown || m_elapsed.elapsed() < Delay)
        return;
    m_shown = text;
    std::fputs("\r\033[K", m_stream);
    std::fputs(text.toLocal8Bit().constData(), m_stream);
    std::fflush(m_stream);
}

void ProgressLine::clear()
{
    if (m_shown.isEmpty())
        return;
    m_shown.clear();
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
}

} // namespace sm::app
