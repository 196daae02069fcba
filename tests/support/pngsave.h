#pragma once
// Looking at a picture: with VELNOR_PNG_DIR set, a test saves the image there
// as <name>.png (VELNOR_PNG_DIR=build/test/pngs build/test/test_plots_ui).
#include <QDir>
#include <QImage>
#include <QString>

namespace velnor::test {

inline void SavePng(const QImage& image, const char* name) {
    QString dir = qEnvironmentVariable("VELNOR_PNG_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")), "PNG");
}

}  // namespace velnor::test
