#pragma once
// Where the themes find the application's resources: the "resources" folder
// the build places beside the folder of the executable, or, for an installed
// program, "share/slidemill" beside it.

#include <QString>

namespace sm::ThemeResources {

// The application's resource folder (absolute, without a trailing slash).
QString resourceFolder();
// A path inside it: resourcePath("Assets/x.png").
QString resourcePath(const QString& relativePath);

} // namespace sm::ThemeResources
