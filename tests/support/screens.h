#pragma once
// Window grabs for a person to look at, taken on two screen sizes.
//
// The offscreen platform has one screen size per process, so a grabbing test
// runs itself again in a child process per size:
//
//   TEST_F(Suite, Screens) {
//       if (!test::AtScreenSizes()) return;  // the parent: the children grabbed
//       ... open the window ...
//       test::GrabWindow(widget, "name");    // VELNOR_SCREENS_DIR/1600x1000/name.png
//   }
//
// A child fails its parent when any of its checks fail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <string>

namespace velnor::test {

struct ScreenSize {
    int width, height;
};
inline constexpr ScreenSize kScreenSizes[] = {{1600, 1000}, {1024, 768}};

// "1600x1000" in a child, empty in the test run itself.
inline QString ScreenChild() { return qEnvironmentVariable("VELNOR_SCREEN"); }

// In a child: true. In the test run: runs the current test once per screen
// size in a child process and returns false.
inline bool AtScreenSizes() {
    if (!ScreenChild().isEmpty()) return true;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name());
    QTemporaryDir tmp;
    for (const ScreenSize& s : kScreenSizes) {
        const QString size = QStringLiteral("%1x%2").arg(s.width).arg(s.height);
        const QString config = tmp.filePath(size + ".json");
        QFile f(config);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(s.width)
                    .arg(s.height)
                    .toUtf8());
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("VELNOR_SCREEN", size);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {filter});
        EXPECT_TRUE(child.waitForFinished(300000)) << size.toStdString();
        const std::string out = child.readAll().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << size.toStdString() << "\n" << out;
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << size.toStdString() << "\n" << out;
    }
    return false;
}

// Saves a grab of a shown window into the screen size's folder of the screens
// and checks that the window lies on the screen.
inline void GrabWindow(QWidget* w, const QString& name) {
    ASSERT_NE(w, nullptr) << name.toStdString();
    QCoreApplication::processEvents();
    const QString dir = QStringLiteral(VELNOR_SCREENS_DIR) + "/" + ScreenChild();
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(dir + "/" + name + ".png")) << name.toStdString();
    if (w->isWindow()) {
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << name.toStdString() << " lies off the " << ScreenChild().toStdString()
                                                          << " screen";
    }
}

}  // namespace velnor::test
