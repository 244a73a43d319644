#pragma once
// What the application-shell tests share: a private folder with its own
// settings, examples and talks, and an analytics hub that records events.

#include "analytics/Analytics.h"
#include "analytics/RecordingService.h"
#include "app/AppDelegate.h"
#include "desktop/ExamplePresentationManager.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sm::test {

class ShellFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        analytics.registerService(recorder);
        write(QStringLiteral("resources/Tables/tables.md"), "# Tables\n\n| a | b |\n|---|---|\n| 1 | 2 |\n");
        write(QStringLiteral("resources/Big Text/big text.md"), "# [fit] Big\n");
    }

    QString path(const QString& relative) const { return root.filePath(relative); }
    QString write(const QString& relative, const QByteArray& bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }
    ExamplePresentationManager::Places places() { return {path(QStringLiteral("resources")), path(QStringLiteral("examples")), QStringLiteral("1.0"), &defaults}; }
    // A program over this fixture's settings, examples and analytics, on
    // one screen, that counts its quits and starts no process services.
    AppDelegate::Options shellOptions()
    {
        AppDelegate::Options options;
        options.userDefaults = &defaults;
        options.bookmarksPath = QStringLiteral("-");
        options.examplePlaces = places();
        options.screenCount = [] { return std::size_t(1); };
        options.quit = [this] { ++quits; };
        options.analytics = &analytics;
        options.processServices = false;
        return options;
    }

    QTemporaryDir root;
    UserDefaults defaults{root.filePath(QStringLiteral("settings.conf"))};
    std::shared_ptr<RecordingService> recorder = std::make_shared<RecordingService>();
    Analytics analytics{nullptr, &defaults};
    int quits = 0;
};

} // namespace sm::test
