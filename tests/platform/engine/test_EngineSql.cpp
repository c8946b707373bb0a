/*
 * Checks rewriteSql purely by comparing text: SQL goes in, and the table names and the list of
 * statements that come out must match the expected ones character for character, spacing and
 * letter case included. Most tests walk a table of cases, pairing an input with its rewritten
 * form. Without a schema reader, sort and group terms get the Polish collation unless they name
 * one of their own. With a reader passed as second argument, the rewriter asks it for column types
 * and leaves number columns plain.
 */
#include "platform/engine/SqlRewriter.h"

#include <gtest/gtest.h>

using engine::rewriteSql;

// Table names are reported in lower case and once each, in the order they first appear, while the
// statement keeps its own spelling: KOSZTY.db yields the table koszty but the text KOSZTY.
// Parameters turn to upper case, so :old becomes :OLD. Text inside quotes stays as it is, which is
// why 'FROM x' adds no table and ':notaparam' is no parameter.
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
        // Must be an ASSERT: with an empty list the next line would index past its end.
        ASSERT_EQ(r.statements.size(), 1) << c.sql;
        EXPECT_EQ(r.statements[0], QString::fromUtf8(c.rewritten)) << c.sql;
    }
}

// SQLite adds one column per ALTER TABLE, so a list of three ADDs has to become three statements,
// in the same order. The column types are mapped on the way: FLOAT to REAL and CHAR(1) to TEXT,
// while INTEGER stays.
TEST(SqlRewriter, SplitsAlterTableIntoOneStatementPerColumn) {
    const auto r = rewriteSql("ALTER TABLE pojazdy.DB ADD STAWKA FLOAT, ADD DONE CHAR(1), ADD LP INTEGER");
    EXPECT_EQ(r.tables, QStringList{"pojazdy"});
    EXPECT_EQ(r.statements, (QStringList{"ALTER TABLE pojazdy ADD COLUMN STAWKA REAL",
                                         "ALTER TABLE pojazdy ADD COLUMN DONE TEXT",
                                         "ALTER TABLE pojazdy ADD COLUMN LP INTEGER"}));
}

// The tables compare texts as bytes; wherever a statement sorts or groups, texts go in Polish order.
TEST(SqlRewriter, SortAndGroupTermsGetThePolishOrder) {
    // The collation goes straight after the term, before any spaces and ASC or DESC, so "A.DATADO
    // desc" keeps both its spaces. Commas inside a call or a literal do not end a term, as in
    // UPPER(X || ','). HAVING, LIMIT, a closing bracket or a semicolon does end the list, and an
    // ORDER BY with no terms comes back unchanged.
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

// With the schema known, only terms that may be texts get it: integer and real columns, also through a
// result alias or a qualifier, sort as they are so that an index can serve them.
TEST(SqlRewriter, NumberColumnsSortWithoutTheCollation) {
    // NAZWA is TEXT in koszty but INTEGER in pojazdy on purpose, to make the name ambiguous when
    // both are joined; even the qualified p.NAZWA then keeps the collation. Column x has an empty
    // type, which counts as possibly text. The keys are in lower case while the queries mostly use
    // upper case, so matching must ignore case.
    const engine::TableSchemas schemas{
        {"koszty", {{"data", "INTEGER"}, {"kwota", "REAL"}, {"nazwa", "TEXT"}, {"idkosztu", "INTEGER"}}},
        {"pojazdy", {{"nrrej", "TEXT"}, {"idpojazd", "INTEGER"}, {"nazwa", "INTEGER"}}},
        {"stary", {{"opis", "CHAR(20)"}, {"cena", "FLOAT"}, {"x", ""}}}};
    int reads = 0;
    // Stands in for reading the schema from a database. It hands back only the tables asked for
    // and counts its calls, so the end of the test can tell whether it was consulted.
    const engine::SchemaReader reader = [&](const QStringList& tables) {
        ++reads;
        engine::TableSchemas named;
        for (const QString& t : tables)
            named.insert(t, schemas.value(t));
        return named;
    };
    // In the compound case the first SELECT's DATA is an INTEGER, but the second puts NRREJ texts
    // into the same result column, so the sort still needs the collation.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT * FROM koszty.DB ORDER BY DATA DESC, nazwa, KWOTA",
         "SELECT * FROM koszty ORDER BY DATA DESC, nazwa COLLATE POLISH, KWOTA"},
        // a name that two tables give different types, or that no table has, may be a text
        {"SELECT * FROM koszty k JOIN pojazdy p ON 1 ORDER BY NAZWA, p.NAZWA, k.\"DATA\", BRAK",
         "SELECT * FROM koszty k JOIN pojazdy p ON 1 ORDER BY NAZWA COLLATE POLISH, p.NAZWA COLLATE POLISH, "
         "k.\"DATA\", BRAK COLLATE POLISH"},
        {"SELECT * FROM koszty k ORDER BY koszty.DATA, k.KWOTA",
         "SELECT * FROM koszty k ORDER BY koszty.DATA, k.KWOTA"},
        // result aliases: of a column sort as the column, of an expression as a text
        {"SELECT * FROM (SELECT A.DATA AS DATA, B.NRREJ AS NRREJ, (A.KWOTA*2) AS PODWOJNA, A.IDKOSZTU AS NR "
         "FROM koszty AS A LEFT JOIN pojazdy AS B ON A.IDKOSZTU = B.IDPOJAZD) AS L ORDER BY DATA, NRREJ, "
         "PODWOJNA, NR ASC",
         "SELECT * FROM (SELECT A.DATA AS DATA, B.NRREJ AS NRREJ, (A.KWOTA*2) AS PODWOJNA, A.IDKOSZTU AS NR "
         "FROM koszty AS A LEFT JOIN pojazdy AS B ON A.IDKOSZTU = B.IDPOJAZD) AS L ORDER BY DATA, NRREJ "
         "COLLATE "
         "POLISH, PODWOJNA COLLATE POLISH, NR ASC"},
        {"SELECT OPIS, CENA, X FROM stary GROUP BY CENA, OPIS, X",
         "SELECT OPIS, CENA, X FROM stary GROUP BY CENA, OPIS COLLATE POLISH, X COLLATE POLISH"},
        // terms that are not plain columns, and compound statements, keep the collation
        {"SELECT DATA FROM koszty UNION SELECT NRREJ FROM pojazdy ORDER BY DATA",
         "SELECT DATA FROM koszty UNION SELECT NRREJ FROM pojazdy ORDER BY DATA COLLATE POLISH"},
        {"SELECT * FROM koszty ORDER BY 1, DATA + 1",
         "SELECT * FROM koszty ORDER BY 1 COLLATE POLISH, DATA + 1 "
         "COLLATE POLISH"},
    };
    for (const auto& [sql, rewritten] : cases) {
        const auto r = rewriteSql(QString::fromUtf8(sql), reader);
        ASSERT_EQ(r.statements.size(), 1) << sql;
        EXPECT_EQ(r.statements[0], QString::fromUtf8(rewritten)) << sql;
    }
    // The cases above have raised the counter, so it starts again from zero; only the calls matter
    // here, and the rewritten statement is ignored.
    reads = 0;
    rewriteSql("UPDATE koszty SET DATA = 1", reader);
    EXPECT_EQ(reads, 0) << "a statement that sorts nothing needs no schema";
}

// The semicolon that ends the last statement produces no empty third one.
TEST(SqlRewriter, KeepsSeveralStatementsApart) {
    const auto r = rewriteSql("DELETE FROM a; DELETE FROM b.DB;");
    EXPECT_EQ(r.tables, (QStringList{"a", "b"}));
    EXPECT_EQ(r.statements, (QStringList{"DELETE FROM a", "DELETE FROM b"}));
    // Semicolons inside BEGIN ... END belong to the trigger. The one after RAISE(ABORT, 'x') must
    // not split it, while the one after END does, giving two statements instead of three.
    const auto trigger =
        rewriteSql("CREATE TRIGGER t BEFORE INSERT ON a BEGIN SELECT RAISE(ABORT, 'x'); END; SELECT 1");
    EXPECT_EQ(
        trigger.statements,
        (QStringList{"CREATE TRIGGER t BEFORE INSERT ON a BEGIN SELECT RAISE(ABORT, 'x'); END", "SELECT 1"}));
}
