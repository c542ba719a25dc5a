// Where a program finds the files it ships: installed beside it, or named by the build folder it
// was built in, wherever that folder lies.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "utils/assets.h"

namespace {

class AssetsDirTest : public ::testing::Test {
protected:
    // Returns the canonical path because the tests compare paths as text: a temporary folder
    // reached through a symbolic link would otherwise differ from the path looked up.
    QString made(const QString& relative) const
    {
        const QString path = root.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(path)) << relative.toStdString();
        return QDir(path).canonicalPath();
    }
    // The build folder must already exist, since opening a file for writing creates no folders. A
    // failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void record(const QString& buildDir, const QString& named) const
    {
        QFile file(QDir(root.filePath(buildDir)).filePath(QString::fromLatin1(kBuildAssetsRecord)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(named.toUtf8() + "\n");
    }
    QTemporaryDir root;
};

TEST_F(AssetsDirTest, ABuildFolderOutsideItsSourceTreeFindsTheSourceTreesAssets)
{
    const QString assets = made(QStringLiteral("clone/assets"));
    made(QStringLiteral("elsewhere/build/src"));
    made(QStringLiteral("elsewhere/build/tests/foundation"));
    record(QStringLiteral("elsewhere/build"), assets);
    // The record lies in elsewhere/build alone, so the lookup has to climb zero, one and two
    // levels to reach it.
    for (const char* program : {"elsewhere/build", "elsewhere/build/src", "elsewhere/build/tests/foundation"})
        EXPECT_EQ(findAssetsDir(root.filePath(QString::fromLatin1(program))), assets) << program;
}

TEST_F(AssetsDirTest, WhatIsInstalledBesideTheProgramComesFirstAndANameThatIsGoneFindsNothing)
{
    const QString installed = made(QStringLiteral("prefix/share/korvessa/assets"));
    made(QStringLiteral("prefix/bin"));
    // The recorded folder exists too, so the next check shows the installed one winning over a
    // usable record.
    record(QStringLiteral("prefix"), made(QStringLiteral("clone/assets")));
    EXPECT_EQ(findAssetsDir(root.filePath(QStringLiteral("prefix/bin"))), installed);
    const QString beside = made(QStringLiteral("prefix/bin/assets"));
    EXPECT_EQ(findAssetsDir(root.filePath(QStringLiteral("prefix/bin"))), beside);

    made(QStringLiteral("build/bench"));
    // The record can be read from build/bench, but the folder it names was never created: the
    // answer is an empty string, not a dead path.
    record(QStringLiteral("build"), root.filePath(QStringLiteral("moved/assets")));
    EXPECT_EQ(findAssetsDir(root.filePath(QStringLiteral("build/bench"))), QString());
}

}  // namespace
