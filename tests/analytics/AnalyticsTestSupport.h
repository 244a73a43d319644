/*
 * Gives the analytics tests fixed inputs and a way to read back what was sent. Presentation
 * values, application identifiers and settings paths come from here, so expected events can be
 * written out exactly. Compressed request bodies are unpacked and parsed in one step, with damaged
 * data showing up as an empty array.
 */
#pragma once
// Shared pieces of the analytics tests: a service that records what the hub
// hands it, a presentation with chosen values, a private settings file,
// gunzip, and a bounded wait on the event loop.

#include "analytics/AnalyticsContextProvider.h"
#include "analytics/AnalyticsPresentation.h"
#include "analytics/AnalyticsService.h"
#include "analytics/RecordingService.h"
#include "common/EventLoop.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sm::test {

class FakePresentation : public AnalyticsPresentation {
public:
    // The fields are public so that a test can change one between two calls; the overrides below
    // return whatever they hold at that moment.
    std::optional<QString> theme = QStringLiteral("zurich");
    std::optional<QString> scheme = QStringLiteral("scheme3");
    qint64 aspectRatio = 0;
    QUrl fileURL;

    std::optional<QString> analyticsThemeIdentifier() const override { return theme; }
    std::optional<QString> analyticsColorSchemeIdentifier() const override { return scheme; }
    qint64 analyticsAspectRatio() const override { return aspectRatio; }
    QUrl analyticsFileURL() const override { return fileURL; }
};

// A context that reads a fixture machine id instead of this machine's.
inline std::shared_ptr<const AnalyticsContextProvider> fixtureContext(const QStringList& machineIdPaths = {})
{
    // With the default empty list there is no path to read a machine id from; a test that needs an
    // id passes its own file.
    return std::make_shared<const AnalyticsContextProvider>(AnalyticsContextSources{
        machineIdPaths, QStringLiteral("vov.brackenworks.slidemill"), QStringLiteral("1.2.3"), QStringLiteral("12")});
}

inline QByteArray gunzip(const QByteArray& data)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray out;
    char chunk[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    int result = Z_OK;
    // Goes on while inflate makes progress. The end of the stream, damaged data or input that
    // stops early each give another code and end the loop.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the space left over, so the difference is what this round wrote: 20000
        // bytes arrive as 16384 and then 3616.
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    // Output counts only if the stream was complete; partly unpacked data is dropped.
    return result == Z_STREAM_END ? out : QByteArray();
}

inline QJsonArray gunzipJsonArray(const QByteArray& body) { return QJsonDocument::fromJson(gunzip(body)).array(); }

class SettingsFixture : public ::testing::Test {
protected:
    QString settingsPath() const { return dir.filePath(QStringLiteral("Slidemill.conf")); }
    QString filePath(const QString& name) const { return dir.filePath(name); }

    // GoogleTest makes a new fixture for each test, so each gets its own folder, which is removed
    // along with it. Within one test settingsPath() stays the same, so a second store can open the
    // same file.
    QTemporaryDir dir;
};

} // namespace sm::test
