/*
 * Tells the user plainly when no display is available. environmentLacksDisplay answers from the
 * environment alone, before a window is tried; the guard covers a display that is named but fails,
 * by filtering Qt's messages while it lives.
 */
#include "app/DisplayCheck.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace sm::app {

namespace {

QtMessageHandler previousHandler = nullptr;

void platformStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt's own account of a platform that could not start is replaced by
    // ours; the lines that led to it (which display was tried) stay.
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(qPrintable(noDisplayMessage() + QLatin1Char('\n')), stderr);
        std::fflush(stderr);
        // Qt aborts once a handler returns from a fatal message, so the process has to end here.
        // _Exit runs no destructors and need not flush streams, hence the flush before it.
        std::_Exit(NoDisplayExitStatus);
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

} // namespace

bool environmentLacksDisplay(const QProcessEnvironment& environment)
{
    // An empty value counts as unset. QT_QPA_PLATFORM=offscreen alone is enough to return false.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return false;
    }
    return true;
}

QString noDisplayMessage()
{
    return QStringLiteral("slidemill: showing slides needs a display, and none could be reached "
                          "(DISPLAY or WAYLAND_DISPLAY names it).\n"
                          "To write the slides to a PDF or to images without a display, use:\n"
                          "  slidemill export FILE [-o OUT]      (slidemill export --help)");
}

PlatformStartGuard::PlatformStartGuard()
{
    // One guard at a time: a second would record platformStartHandler as its own predecessor, and
    // forwarding would never end.
    previousHandler = qInstallMessageHandler(platformStartHandler);
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace sm::app
