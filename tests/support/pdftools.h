#pragma once
// Poppler's tools over a printed PDF: its page count, its text, a page as an image.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace velnor::test {

// Runs a tool and gives its standard output.
inline std::string Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// The page count pdfinfo reads from the page tree (0 when it reads none).
inline int PdfPages(const std::string& pdf) {
    const std::string info = Tool("pdfinfo", {QString::fromStdString(pdf)});
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The text pdftotext reads from the pages, laid out as printed.
inline std::string PdfText(const std::string& pdf) {
    return Tool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
}

}  // namespace velnor::test
