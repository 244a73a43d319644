#pragma once
// Short movies for the tests, made at test time by gst-launch-1.0 (nothing
// binary is kept in the repository): once per test executable, into a
// temporary folder that lives until the executable ends.
//   clip.webm        2 s of SMPTE colour bars, 320 x 240, 25 frames a second
//   clip-audio.webm  the same with a 2.32 s tone, so the sound outlasts the
//                    picture

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace sm::test {

struct MovieClips {
    QString folder;
    QString clip;          // picture only
    QString clipWithAudio; // the sound ends after the picture
    QString error;         // empty when both were made
    bool isValid() const { return error.isEmpty(); }
};

namespace detail {
inline QStringList colourBarsPipeline()
{
    return {QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=50"), QStringLiteral("pattern=smpte"), QStringLiteral("!"),
            QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"), QStringLiteral("!"), QStringLiteral("vp8enc"),
            QStringLiteral("!"), QStringLiteral("webmmux"), QStringLiteral("name=mux"), QStringLiteral("!"), QStringLiteral("filesink")};
}

inline QString runGstLaunch(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("gst-launch-1.0"), QStringList{QStringLiteral("-q")} + arguments);
    if (!process.waitForStarted(10'000))
        return QStringLiteral("gst-launch-1.0 did not start (gstreamer1.0-tools missing?): %1").arg(process.errorString());
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("gst-launch-1.0 failed: %1").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}
} // namespace detail

inline const MovieClips& movieClips()
{
    static QTemporaryDir folder;
    static const MovieClips clips = [] {
        MovieClips made;
        if (!folder.isValid()) {
            made.error = QStringLiteral("no temporary folder");
            return made;
        }
        made.folder = folder.path();
        made.clip = QDir(made.folder).filePath(QStringLiteral("clip.webm"));
        made.clipWithAudio = QDir(made.folder).filePath(QStringLiteral("clip-audio.webm"));
        made.error = detail::runGstLaunch(detail::colourBarsPipeline() + QStringList{QStringLiteral("location=") + made.clip});
        if (made.error.isEmpty())
            made.error = detail::runGstLaunch(detail::colourBarsPipeline()
                                              + QStringList{QStringLiteral("location=") + made.clipWithAudio, QStringLiteral("audiotestsrc"),
                                                            QStringLiteral("num-buffers=100"), QStringLiteral("!"),
                                                            QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("vorbisenc"),
                                                            QStringLiteral("!"), QStringLiteral("mux.")});
        return made;
    }();
    return clips;
}

} // namespace sm::test
