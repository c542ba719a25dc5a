#pragma once

#include <QString>

// The folder of the files the program ships (translations, sounds, images, demo data).
// KORVESSA_ASSETS_DIR in the environment overrides it; otherwise the program's own folder tree
// is searched ("assets" beside the program, an installed <prefix>/share/korvessa/assets, then
// the source tree of a build).
QString assetsDir();
QString assetPath(const QString& relative);
