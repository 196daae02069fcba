#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "rt/error.h"
#include "rt/number.h"
#include "testsupport.h"

namespace {

using velnor::test::ErrorOf;

TEST(Val, ReadsTheLeadingNumber) {
    struct Case { const char* text; double value; } cases[] = {
        {"27S", 27}, {".123", 0.123}, {"", 0}, {"abc", 0}, {"8 6", 86}, {"  -12.5x", -12.5},
        {"1.5E3", 1500}, {"2D2", 200}, {"1E", 1}, {"+4", 4}, {"\t3\n1", 31}, {"-.5", -0.5}, {"12.3.4", 12.3},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(rt::Val(c.text), c.value) << '"' << c.text << '"';
    // However many digits a number has, all count.
    EXPECT_DOUBLE_EQ(rt::Val("1" + std::string(69, '0') + "x"), 1e69);
    EXPECT_DOUBLE_EQ(rt::Val("0." + std::string(70, '0') + "25E71x"), 2.5);
    EXPECT_EQ(ErrorOf([] { rt::Val("1" + std::string(400, '0')); }), 6);
}

// Plain digits take a short road; it must give the correctly rounded value
// the general reader gives, up to the longest numbers it takes.
TEST(Val, PlainDigitsReadAsTheGeneralReaderReadsThem) {
    std::mt19937_64 rng(52);
    for (int n = 0; n < 200000; ++n) {
        std::string t = (rng() % 4 == 0) ? "-" : "";
        const int digits = 1 + static_cast<int>(rng() % 18);
        const int point = static_cast<int>(rng() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += '.';
            t += static_cast<char>('0' + rng() % 10);
        }
        ASSERT_EQ(rt::Val(t), std::strtod(t.c_str(), nullptr)) << t;
    }
}

// Sets LC_NUMERIC to a locale that writes a comma for the point, as the
// desktop's may be, and puts the C locale back at the end. An installed one
// if there is one, else one made with localedef in a scratch folder; false
// when neither can be had.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
            if (Use(name)) return;
        char dir[] = "/tmp/velnor-locale-XXXXXX";
        if (!mkdtemp(dir)) return;
        dir_ = dir;
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir_ + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) return;
        setenv("LOCPATH", dir_.c_str(), 1);
        Use("de_DE.UTF-8");
    }
    ~CommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    bool ok = false;

private:
    bool Use(const char* name) {
        if (!std::setlocale(LC_NUMERIC, name)) return false;
        ok = std::localeconv()->decimal_point == std::string(",");
        if (!ok) std::setlocale(LC_NUMERIC, "C");
        return ok;
    }
    std::string dir_;
};

// Numbers are read and written with a point whatever the desktop's locale,
// on every road: the short one, the general one and its out-of-range fallback.
TEST(Numbers, ReadAndWrittenWithAPointUnderACommaLocale) {
    CommaLocale comma;
    if (!comma.ok) GTEST_SKIP() << "no comma-decimal locale installed and localedef could not make one";
    ASSERT_EQ(std::strtod("2.5", nullptr), 2.0);  // the locale is in force
    struct Case { const char* text; double value; } cases[] = {
        {"1.5", 1.5}, {"-0.25x", -0.25}, {"1.5E3", 1500}, {"2.5D-2", 0.025}, {"2.5E-400", 0},
        {"12345678901234567.5", 12345678901234567.5}, {"1,5", 1},
    };
    for (auto& c : cases) EXPECT_EQ(rt::Val(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ErrorOf([] { rt::Val("1.5E999"); }), 6);
    EXPECT_EQ(ErrorOf([] { rt::Val("-1.5E999"); }), 6);
    EXPECT_EQ(rt::Str(1.5), " 1.5");
    EXPECT_EQ(rt::Str(0.1f), " .1");
    EXPECT_EQ(rt::Str(1.5e-20), " 1.5E-20");
    EXPECT_EQ(rt::Format(2.675, 2), "2.68");
    EXPECT_EQ(rt::Format(1.5e-20, 22), "0.0000000000000000000150");
}

TEST(Str, PlainNumberText) {
    EXPECT_EQ(rt::Str(0.5), " .5");
    EXPECT_EQ(rt::Str(-0.25), "-.25");
    EXPECT_EQ(rt::Str(12), " 12");
    EXPECT_EQ(rt::Str(-7), "-7");
    EXPECT_EQ(rt::Str(0.0), " 0");
    EXPECT_EQ(rt::Str(1e16), " 1E+16");
    EXPECT_EQ(rt::Str(1.5e16), " 1.5E+16");
    EXPECT_EQ(rt::Str(0.0001), " .0001");
    EXPECT_EQ(rt::Str(0.00001), " 1E-05");
    EXPECT_EQ(rt::Str(123456789012345.0), " 123456789012345");
    // Single precision shows 7 digits: 0.1f is not written as 0.100000001.
    EXPECT_EQ(rt::Str(0.1f), " .1");
    EXPECT_EQ(rt::Str(3.14159f), " 3.14159");
    EXPECT_EQ(rt::Str(1234567.0f), " 1234567");
    EXPECT_EQ(rt::Str(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(rt::Str(0.1), " .1");
}

TEST(Format, RoundsHalfAwayFromZeroOnTheDecimalForm) {
    EXPECT_EQ(rt::Format(2.675f, 2), "2.68");  // single 2.675 is 2.67499995 in binary
    EXPECT_EQ(rt::Format(2.675, 2), "2.68");   // and so is the double, below the 15 digits
    EXPECT_EQ(rt::Format(2.5, 0), "3");
    EXPECT_EQ(rt::Format(-2.5, 0), "-3");
    EXPECT_EQ(rt::Format(0.0, 2), "0.00");
    EXPECT_EQ(rt::Format(0.5, 0), "1");
    EXPECT_EQ(rt::Format(12345.6, 1), "12345.6");
    EXPECT_EQ(rt::Format(9.995, 2), "10.00");
    EXPECT_EQ(rt::Format(0.04, 1), "0.0");
    EXPECT_EQ(rt::Format(-0.04, 1), "0.0");
    EXPECT_EQ(rt::Format(1e20, 0), "100000000000000000000");
    EXPECT_EQ(rt::Format(0.000123456, 6), "0.000123");
    EXPECT_EQ(rt::Format(7, 3), "7.000");
    // The 7- and 15-digit forms round an exact half to even, as printf does.
    EXPECT_EQ(rt::Format(1234567.5f, 0), "1234568");
    EXPECT_EQ(rt::Format(1234568.5f, 0), "1234568");
    EXPECT_EQ(rt::Format(123456789012345.5, 0), "123456789012346");
    EXPECT_EQ(rt::Format(123456789012346.5, 0), "123456789012346");
    EXPECT_EQ(rt::Format(0.001, 4), "0.0010");
    EXPECT_EQ(rt::Format(999999999999999.0, 1), "999999999999999.0");
    EXPECT_EQ(rt::Str(9999999.5f), " 1E+07");
}

TEST(Conversions, HalfToEvenAndOverflow) {
    struct Case { double v; int expect; } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {32767.4, 32767}};
    for (auto& c : cases) EXPECT_EQ(rt::CInt(c.v), c.expect) << c.v;
    EXPECT_EQ(ErrorOf([] { rt::CInt(32767.5); }), 6);
    EXPECT_EQ(ErrorOf([] { rt::CInt(-32769.0); }), 6);
    EXPECT_EQ(rt::CLng(13.5000004f), 14);
    EXPECT_EQ(ErrorOf([] { rt::CLng(3e9); }), 6);
    EXPECT_EQ(ErrorOf([] { rt::CInt(std::string("12x")); }), 13);
    EXPECT_EQ(rt::CInt(std::string(" 12 ")), 12);
}

TEST(Arithmetic, CheckedDivisionAndFloor) {
    EXPECT_EQ(ErrorOf([] { rt::Div(1.0, 0.0); }), 11);
    EXPECT_EQ(ErrorOf([] { rt::Div(1.0f, 0.0f); }), 11);
    EXPECT_EQ(ErrorOf([] { rt::Mod(5, 0); }), 11);
    EXPECT_EQ(ErrorOf([] { rt::IntDiv(5, 0.4); }), 11);  // 0.4 rounds to 0 first
    EXPECT_EQ(rt::Mod(7, 3), 1);
    EXPECT_EQ(rt::Mod(-7, 3), -1);
    EXPECT_EQ(rt::IntDiv(7, 2), 3);
    EXPECT_EQ(rt::IntDiv(7.6, 2), 4);  // operands rounded before dividing
    // The smallest long divided by -1 overflows instead of stopping the program.
    EXPECT_EQ(ErrorOf([] { rt::IntDiv(-2147483648.0, -1); }), 6);
    EXPECT_EQ(rt::Mod(-2147483648.0, -1), 0);
    EXPECT_EQ(rt::Int(-2.5), -3.0);
    EXPECT_EQ(rt::Fix(-2.5), -2.0);
}

}  // namespace
