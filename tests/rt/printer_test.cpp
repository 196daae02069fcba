// The printer object's page arithmetic on the scripted printer (lines 24 x size high).
#include <gtest/gtest.h>

#include "rt/printers.h"

namespace rt {
namespace {

TEST(PrinterObject, PagesLinesAndDocuments) {
    ScriptedPrinters& list = scriptedPrinters();
    list.Reset();
    ScriptedPrinter& p = list.printer;
    p.height = 1000;
    p.SetFontSize(10);  // 240 twips a line: four lines a page
    for (int i = 0; i < 5; ++i) p.Print("x", true);
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.segments[3].y, 720);
    EXPECT_EQ(p.segments[4].page, 2);
    EXPECT_EQ(p.segments[4].y, 0);
    EXPECT_EQ(p.pagesBegun, 1);

    // A line advances by the font in force when it ends; its segments stay on one page.
    p.Print("small ", false);
    p.SetFontSize(20);
    p.Print("big", true);
    EXPECT_EQ(p.CurrentY(), 240 + 480);
    p.SetCurrentY(900);
    p.Print("a", false);
    p.Print("b", true);
    EXPECT_EQ(p.segments.back().page, 3);
    EXPECT_EQ(p.segments[p.segments.size() - 2].page, 3);

    p.NewPage();
    EXPECT_EQ(p.Page(), 4);
    EXPECT_EQ(p.CurrentY(), 0);
    p.EndDoc();
    EXPECT_EQ(p.ends, 1);
    EXPECT_EQ(p.Page(), 1);
    EXPECT_EQ(p.docs, 1);
    // Ending or discarding with nothing printed touches no device.
    p.EndDoc();
    p.KillDoc();
    EXPECT_EQ(p.ends, 1);
    EXPECT_EQ(p.discards, 0);
    p.Print("again", true);
    p.KillDoc();
    EXPECT_EQ(p.docs, 2);
    EXPECT_EQ(p.discards, 1);
    EXPECT_FALSE(p.Started());
    list.Reset();
}

}  // namespace
}  // namespace rt
