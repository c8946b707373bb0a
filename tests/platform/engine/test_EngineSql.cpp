#include "platform/engine/SqlRewriter.h"

#include <gtest/gtest.h>

using engine::rewriteSql;

TEST(SqlRewriter, FindsTablesInEveryPositionAndStripsSuffix) {
    struct Case {
        const char* sql;
        QStringList tables;
        const char* rewritten;
    };
    const Case cases[] = {
        {"SELECT * FROM koszty.DB", {"koszty"}, "SELECT * FROM koszty"},
        {"select * from KOSZTY.db k", {"koszty"}, "select * from KOSZTY k"},
        {"SELECT * FROM \"pojazdy.DB\" WHERE 1 = 1", {"pojazdy"}, "SELECT * FROM pojazdy WHERE 1 = 1"},
        {"SELECT k.DATA, p.NRREJ FROM koszty k LEFT OUTER JOIN pojazdy.DB p ON k.IDPOJAZD = p.IDPOJAZD",
         {"koszty", "pojazdy"},
         "SELECT k.DATA, p.NRREJ FROM koszty k LEFT OUTER JOIN pojazdy p ON k.IDPOJAZD = p.IDPOJAZD"},
        {"SELECT a.X, b.Y FROM naprawy a, szkody b WHERE a.X = b.Y",
         {"naprawy", "szkody"},
         "SELECT a.X, b.Y FROM naprawy a, szkody b WHERE a.X = b.Y"},
        {"INSERT INTO koszty (A, B) VALUES (1, 'FROM x')",
         {"koszty"},
         "INSERT INTO koszty (A, B) VALUES (1, 'FROM x')"},
        {"UPDATE osobowa.DB SET NREW = :p WHERE NREW = :old",
         {"osobowa"},
         "UPDATE osobowa SET NREW = :P WHERE NREW = :OLD"},
        {"DELETE FROM magazyn WHERE ID IN (SELECT ID FROM magazyn.DB)",
         {"magazyn"},
         "DELETE FROM magazyn WHERE ID IN (SELECT ID FROM magazyn)"},
        {"SELECT MAGAZYN, COUNT(*) FROM opony GROUP BY MAGAZYN",
         {"opony"},
         "SELECT MAGAZYN, COUNT(*) FROM opony GROUP BY MAGAZYN COLLATE POLISH"},
        {"SELECT * FROM (SELECT 1 AS X) WHERE X = ':notaparam'",
         {},
         "SELECT * FROM (SELECT 1 AS X) WHERE X = ':notaparam'"},
    };
    for (const Case& c : cases) {
        const auto r = rewriteSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.tables, c.tables) << c.sql;
        ASSERT_EQ(r.statements.size(), 1) << c.sql;
        EXPECT_EQ(r.statements[0], QString::fromUtf8(c.rewritten)) << c.sql;
    }
}

TEST(SqlRewriter, SplitsAlterTableIntoOneStatementPerColumn) {
    const auto r = rewriteSql("ALTER TABLE pojazdy.DB ADD STAWKA FLOAT, ADD DONE CHAR(1), ADD LP INTEGER");
    EXPECT_EQ(r.tables, QStringList{"pojazdy"});
    EXPECT_EQ(r.statements, (QStringList{"ALTER TABLE pojazdy ADD COLUMN STAWKA REAL",
                                         "ALTER TABLE pojazdy ADD COLUMN DONE TEXT",
                                         "ALTER TABLE pojazdy ADD COLUMN LP INTEGER"}));
}

// The tables compare texts as bytes; wherever a statement sorts or groups, texts go in Polish order.
TEST(SqlRewriter, SortAndGroupTermsGetThePolishOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT * FROM a ORDER BY NAZWISKO, IMIE DESC",
         "SELECT * FROM a ORDER BY NAZWISKO COLLATE POLISH, IMIE COLLATE POLISH DESC"},
        {"SELECT * FROM a ORDER BY\nA.DATAOD\n,A.DATADO  desc\nLIMIT 5",
         "SELECT * FROM a ORDER BY\nA.DATAOD COLLATE POLISH\n,A.DATADO COLLATE POLISH  desc\nLIMIT 5"},
        {"SELECT * FROM a ORDER BY 2, UPPER(X || ',') ASC",
         "SELECT * FROM a ORDER BY 2 COLLATE POLISH, UPPER(X || ',') COLLATE POLISH ASC"},
        {"SELECT * FROM a ORDER BY X COLLATE NOCASE, Y",
         "SELECT * FROM a ORDER BY X COLLATE NOCASE, Y COLLATE POLISH"},
        {"SELECT M1 FROM a GROUP BY M1, M2 HAVING COUNT(*) > 1 ORDER BY M2",
         "SELECT M1 FROM a GROUP BY M1 COLLATE POLISH, M2 COLLATE POLISH HAVING COUNT(*) > 1 ORDER BY M2 "
         "COLLATE POLISH"},
        {"SELECT (SELECT X FROM b ORDER BY X LIMIT 1) AS Y FROM a ORDER BY Y",
         "SELECT (SELECT X FROM b ORDER BY X COLLATE POLISH LIMIT 1) AS Y FROM a ORDER BY Y COLLATE POLISH"},
        {"SELECT X FROM a UNION SELECT X FROM b ORDER BY 1;",
         "SELECT X FROM a UNION SELECT X FROM b ORDER BY 1 COLLATE POLISH"},
        {"SELECT * FROM a WHERE X = 'ORDER BY Y' ORDER BY -- why\n Z",
         "SELECT * FROM a WHERE X = 'ORDER BY Y' ORDER BY -- why\n Z COLLATE POLISH"},
        {"SELECT * FROM a ORDER BY", "SELECT * FROM a ORDER BY"},
    };
    for (const auto& [sql, rewritten] : cases) {
        const auto r = rewriteSql(QString::fromUtf8(sql));
        ASSERT_EQ(r.statements.size(), 1) << sql;
        EXPECT_EQ(r.statements[0], QString::fromUtf8(rewritten)) << sql;
    }
}

TEST(SqlRewriter, KeepsSeveralStatementsApart) {
    const auto r = rewriteSql("DELETE FROM a; DELETE FROM b.DB;");
    EXPECT_EQ(r.tables, (QStringList{"a", "b"}));
    EXPECT_EQ(r.statements, (QStringList{"DELETE FROM a", "DELETE FROM b"}));
    const auto trigger =
        rewriteSql("CREATE TRIGGER t BEFORE INSERT ON a BEGIN SELECT RAISE(ABORT, 'x'); END; SELECT 1");
    EXPECT_EQ(
        trigger.statements,
        (QStringList{"CREATE TRIGGER t BEFORE INSERT ON a BEGIN SELECT RAISE(ABORT, 'x'); END", "SELECT 1"}));
}
