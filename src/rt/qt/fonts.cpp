/*
 * Builds fonts from family names, swapping a few known families for substitutes before Qt sees the
 * name.
 */
#include "rt/qt/fonts.h"

#include <utility>

namespace rt::qt {

QString MapFontFamily(const std::string& family) {
    static const std::pair<const char*, const char*> kMap[] = {
        {"arial", "Liberation Sans"},          {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},    {"verdana", "DejaVu Sans"},
        {"consolas", "DejaVu Sans Mono"},
    };
    // Only this lookup copy is trimmed and lowercased: " Arial " finds "arial", while an unlisted
    // name is returned exactly as given.
    const QString lower = QString::fromStdString(family).trimmed().toLower();
    for (const auto& [from, to] : kMap)
        if (lower == QLatin1String(from)) return QString::fromLatin1(to);
    return QString::fromStdString(family);
}

QFont MakeFont(const std::string& family, double points, bool bold, bool italic) {
    QFont f(MapFontFamily(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace rt::qt
