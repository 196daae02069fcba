#pragma once
// The fonts the windows and printouts name, mapped to installed fonts with
// the same metrics.
#include <QFont>
#include <QString>

#include <string>

namespace rt::qt {

// Arial -> Liberation Sans, Times New Roman -> Liberation Serif, Courier New ->
// Liberation Mono, Verdana -> DejaVu Sans, Consolas -> DejaVu Sans Mono; other
// names stay as they are.
QString MapFontFamily(const std::string& family);
QFont MakeFont(const std::string& family, double points, bool bold = false, bool italic = false);

}  // namespace rt::qt
