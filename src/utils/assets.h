#pragma once

#include <QString>

// The folder of the files the program ships (translations, sounds, images, demo data).
// KORVESSA_ASSETS_DIR in the environment overrides it; otherwise the program's own folder tree
// is searched: "assets" beside the program, an installed <prefix>/share/korvessa/assets, then
// the source tree a build folder names (kBuildAssetsRecord), wherever that build folder is.
QString assetsDir();
QString assetPath(const QString& relative);

// The file a build folder holds at its top, naming its source tree's assets folder; a build's
// programs live at most three folders below it.
inline constexpr const char* kBuildAssetsRecord = "korvessa_assets_dir.txt";
// The search of assetsDir() from a program in `programDir`; empty when nothing is found.
QString findAssetsDir(const QString& programDir);
