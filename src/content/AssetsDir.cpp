/*
 * Returns the content folder path that the build supplies through the FRUITARC_ASSETS_DIR macro.
 */
#include "content/AssetsDir.h"

std::string DefaultAssetsDir() { return FRUITARC_ASSETS_DIR; }
