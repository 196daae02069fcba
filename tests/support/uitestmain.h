#pragma once
// The main() of window tests: they run headless, and Qt needs its application
// object before any widget.
#include <gtest/gtest.h>

#include <QApplication>

namespace velnor::test {

namespace detail {
inline QtMessageHandler previousHandler = nullptr;

// The offscreen platform reports every dialog's size hints; that is noise here.
inline void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (msg.contains(QLatin1String("propagateSizeHints"))) return;
    if (previousHandler) previousHandler(type, ctx, msg);
}
}  // namespace detail

inline int RunUiTests(int argc, char** argv) {
    // Test discovery runs the program outside CTest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    detail::previousHandler = qInstallMessageHandler(detail::quietHandler);
    return RUN_ALL_TESTS();
}

}  // namespace velnor::test
