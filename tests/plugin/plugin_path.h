/*
 * Finds the built plug-in relative to the test executable, not the working directory, without
 * checking that it exists; a QCoreApplication must be running first.
 */
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>

// The built payment plug-in, beside the programs.
inline QString builtPluginPath()
{
    const QDir dir(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KORVESSA_PLUGIN_DIR_FROM_TESTS)));
#if defined(_WIN32)
    return QDir::cleanPath(dir.filePath(QStringLiteral("payvanta_plugin.dll")));
#else
    return QDir::cleanPath(dir.filePath(QStringLiteral("libpayvanta_plugin.so")));
#endif
}
