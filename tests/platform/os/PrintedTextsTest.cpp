// A failed comparison of texts shows the texts, also inside a list.

#include <QStringList>
#include <gtest/gtest.h>

TEST(PrintedTexts, ATextPrintsAsItsCharacters) {
    EXPECT_EQ(testing::PrintToString(QStringLiteral("Zażółć gęślą")), "\"Zażółć gęślą\"");
    EXPECT_EQ(testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("ł")}),
              "{ \"a\", \"ł\" }");
}
