/*
 * Checks how registered defaults and stored values layer over one settings file. Each test writes
 * through a UserDefaults inside a block, lets it go out of scope, and then opens the same path
 * with a second instance, so what that one reports comes from the file or from its own
 * registration.
 */
#include "platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sm;

TEST(UserDefaults, RegisteredDefaultUntilUserValueWhichPersists)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.conf"));
    {
        UserDefaults defaults(path);
        defaults.registerDefaults({{QStringLiteral("SlidemillFlag"), true},
                                   {QStringLiteral("zid.ozodoreduzod.Count"), 3}});
        EXPECT_TRUE(defaults.boolForKey(QStringLiteral("SlidemillFlag")));
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("zid.ozodoreduzod.Count")), 3);
        EXPECT_FALSE(defaults.hasStoredValue(QStringLiteral("SlidemillFlag")));

        defaults.setValue(QStringLiteral("SlidemillFlag"), false);
        EXPECT_FALSE(defaults.boolForKey(QStringLiteral("SlidemillFlag")));
        defaults.synchronize();
    }
    // A fresh instance over the same file, as the next run of the program sees it.
    UserDefaults later(path);
    EXPECT_TRUE(later.hasStoredValue(QStringLiteral("SlidemillFlag")));
    // Registering true after the stored false must not override it: a registered default answers
    // only while the key has no stored value.
    later.registerDefaults({{QStringLiteral("SlidemillFlag"), true}});
    EXPECT_FALSE(later.boolForKey(QStringLiteral("SlidemillFlag")));
    // The count was registered on the first instance alone, so here it is neither stored nor
    // registered and the lookup gives an invalid QVariant.
    EXPECT_FALSE(later.value(QStringLiteral("zid.ozodoreduzod.Count")).isValid());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Count")) << "registered defaults are never written";
}

TEST(UserDefaults, DictionariesAreOneValueAndRemovalFallsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.conf"));
    {
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("Bookmarks"),
                          QVariantMap{{QStringLiteral("/talks"), QStringLiteral("granted")}});
        defaults.synchronize();
    }
    UserDefaults later(path);
    EXPECT_EQ(later.dictionaryForKey(QStringLiteral("Bookmarks")).value(QStringLiteral("/talks")),
              QStringLiteral("granted"));
    later.registerDefaults({{QStringLiteral("Bookmarks"), QVariantMap{}}});
    // With the stored map removed, the lookup falls back to the registered empty map.
    later.removeValue(QStringLiteral("Bookmarks"));
    EXPECT_TRUE(later.dictionaryForKey(QStringLiteral("Bookmarks")).isEmpty());
}
