#include "formula/CallParsing.h"
#include <gtest/gtest.h>

using namespace formula;

namespace {
QString U(const char *s) { return QString::fromUtf8(s); }
}

TEST(CallParsing, CallTextAndArgumentsCountParenthesesNaively)
{
    struct Case { const char *text, *keyword, *call, *arguments; };
    const Case cases[] = {
        {"x + <条件取值>([a]>0,1,0) + y", "<条件取值>", "<条件取值>([a]>0,1,0)", "[a]>0,1,0"},
        {"<k>( (a), f(b) ) tail", "<k>", "<k>( (a), f(b) )", "(a), f(b)"},
        // Characters between the keyword and its parenthesis are skipped.
        {"<k> zz(a)", "<k>", "<k> zz(a)", "a"},
        // Parentheses inside quotes count like any other.
        {"<k>(')',b) rest)", "<k>", "<k>(')", "'"},
        // No closing parenthesis: the rest of the text.
        {"<k>(a,(b ", "<k>", "<k>(a,(b", "a,(b"},
        // No parenthesis at all.
        {"<k> a b ", "<k>", "<k> a b", ""},
        // A closing parenthesis before any opening one.
        {"<k>)(a)", "<k>", "<k>)(", ""},
        {"no call here", "<k>", "", ""},
        // Only the first call.
        {"<k>(1) <k>(2)", "<k>", "<k>(1)", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CallText(U(c.text), U(c.keyword)), U(c.call));
        EXPECT_EQ(CallArguments(U(c.text), U(c.keyword)), U(c.arguments));
    }
}

TEST(CallParsing, SplitArgumentsCutsOutsideParenthesesOnly)
{
    struct Case { const char *arguments; QStringList pieces; };
    const Case cases[] = {
        {"a, b ,c", {"a", " b ", "c"}},
        {"f(a,b),c", {"f(a,b)", "c"}},
        {"", {""}},
        {"a,", {"a", ""}},
        {"'x,y',z", {"'x", "y'", "z"}}, // commas inside quotes cut too
        {"(a,b", {"(a,b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitArguments(U(c.arguments)), c.pieces) << c.arguments;
}

TEST(CallParsing, ParseCallParts)
{
    struct Case { const char *text; QStringList parts; };
    const Case cases[] = {
        {"<数值合计>([销售].[金额],)", {"<数值合计>([销售].[金额],)", "[销售].[金额],", "[销售].[金额]", ""}},
        {"<数值合计>( 0 , [a].[b], w )", {"<数值合计>( 0 , [a].[b], w )", " 0 , [a].[b], w ", " 0 ", " [a].[b]", " w "}},
        {"<数值合计>( [a].[b] )", {"<数值合计>( [a].[b] )", " [a].[b] ", "[a].[b]"}},
        {"<数值合计>()", {"<数值合计>()", ""}},
        // The parenthesis must follow the keyword directly.
        {"<数值合计> (a,b)", {"<数值合计> (a,b)", "(a,b", "(a,b"}},
        // Without its closing parenthesis there is no inner text.
        {"<数值合计>(a,b", {"<数值合计>(a,b", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseCallParts(U(c.text), U("<数值合计>")), c.parts) << c.text;
}

TEST(CallParsing, IntegerArguments)
{
    const char *good[] = {"0", "12", "-5", "+7", "  3", "2147483647", "-2147483648"};
    const char *bad[] = {"", " ", "-", "1 ", "1.5", "x", "0x10", "2147483648", "1e3", "１"};
    for (const char *g : good)
        EXPECT_TRUE(ReadIntegerArgument(U(g), nullptr)) << g;
    for (const char *b : bad)
        EXPECT_FALSE(ReadIntegerArgument(U(b), nullptr)) << b;
    int v = 0;
    ASSERT_TRUE(ReadIntegerArgument(U(" -12"), &v));
    EXPECT_EQ(v, -12);
}

TEST(CallParsing, TrimKeepsFullWidthBlank)
{
    EXPECT_EQ(TrimBlanks(U("\t a \r\n")), U("a"));
    EXPECT_EQ(TrimBlanks(U("　a　")), U("　a　"));
}
