/*
 * Turns SQL written for an older table engine into statements SQLite takes, and lists the tables
 * they name. rewriteSql cuts the text into tokens that together still spell the input, changes
 * table names and parameters in place, has addPolishOrder add collations, and last cuts the tokens
 * into statements, where splitAlter breaks up an ALTER TABLE. The order matters: the collation
 * step needs the finished table list to look up column types, and splitAlter copies names that
 * have already lost their .DB. SQL is not parsed in full here; the decisions rest on keywords,
 * commas and bracket depth.
 */
#include "platform/engine/SqlRewriter.h"

#include "platform/engine/PolishCollation.h"
#include "platform/engine/TableFile.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Other holds punctuation, operators and numbers. A sign is one character per token, so comparing
// the text with "(" or "," is enough. String and Quoted tokens keep their quotes in the text.
enum class Kind { Space, Comment, String, Quoted, Ident, Param, Other };

struct Token {
    Kind kind;
    QString text;
};

bool identStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool identPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Each pass takes the characters from i up to j as one token and the next begins at j, so joining
// all the texts gives the input back. j starts at i + 1, so the loop moves on even at a character
// no rule knows.
QList<Token> tokenize(const QString& s) {
    QList<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        int j = i + 1;
        Kind kind = Kind::Other;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            kind = Kind::Space;
        } else if (c == QLatin1Char('-') && j < n && s[j] == QLatin1Char('-')) {
            while (j < n && s[j] != QLatin1Char('\n'))
                ++j;
            kind = Kind::Comment;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            // The search starts behind the asterisk, so the same asterisk cannot both open and
            // close the comment. A comment left open runs to the end of the text, and so does an
            // open literal below.
            const int end = int(s.indexOf(QLatin1String("*/"), j + 1));
            j = end < 0 ? n : end + 2;
            kind = Kind::Comment;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // '' inside a literal (and "" inside a quoted name) stands for one quote
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            kind = c == QLatin1Char('\'') ? Kind::String : Kind::Quoted;
        } else if (c == QLatin1Char(':') && j < n && identPart(s[j])) {
            while (j < n && identPart(s[j]))
                ++j;
            kind = Kind::Param;
        } else if (identStart(c)) {
            // The suffix joins the name only when no further name character follows: "koszty.DB"
            // is one token, while "k.DBX" is three. In "koszty.DB.NAZWA" the table is the first
            // token, followed by the dot and the column.
            while (j < n && identPart(s[j]))
                ++j;
            // "koszty.DB" is one name
            if (j + 2 < n && s[j] == QLatin1Char('.') &&
                s.mid(j + 1, 2).compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0 &&
                (j + 3 >= n || !identPart(s[j + 3])))
                j += 3;
            kind = Kind::Ident;
        } else if (c.isDigit()) {
            // A number takes letters and dots too, so 1.5 stays one token. 1e-5 makes three, which
            // changes nothing once the texts are joined again.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('.')))
                ++j;
        }
        out.append({kind, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

// The length must exceed 3, so that something is left of the name once the suffix is cut off.
bool hasDbSuffix(const QString& name) {
    return name.size() > 3 && name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive);
}

QString upper(const QString& t) {
    return t.toUpper();
}

// Only unquoted words match, so a literal 'FROM' or a quoted "ORDER" is not taken for a keyword.
bool isWord(const Token& t, const char* word) {
    return t.kind == Kind::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Tells that a FROM list is over, and also that the word where a table is expected is a keyword
// instead: in "DO UPDATE SET x = 1" the word SET is not noted as a table. An opening bracket ends
// the list as well, since a subquery has a FROM of its own.
bool endsFromList(const Token& t) {
    static const QSet<QString> words = {"WHERE", "GROUP", "ORDER", "HAVING", "UNION",   "EXCEPT", "INTERSECT",
                                        "LIMIT", "ON",    "USING", "SET",    "VALUES",  "SELECT", "LEFT",
                                        "RIGHT", "INNER", "OUTER", "CROSS",  "NATURAL", "JOIN",   "DEFAULT"};
    if (t.kind == Kind::Ident)
        return words.contains(upper(t.text));
    return t.kind == Kind::Other &&
           (t.text == QLatin1String(")") || t.text == QLatin1String(";") || t.text == QLatin1String("("));
}

// The old engine's column types, as ALTER TABLE statements write them, in SQLite's terms.
QString mapType(const QString& type) {
    const QString t = upper(type);
    if (t == QLatin1String("CHAR") || t == QLatin1String("VARCHAR") || t == QLatin1String("ALPHA") ||
        t == QLatin1String("CHARACTER") || t == QLatin1String("TEXT") || t == QLatin1String("BLOB"))
        return columnSqlType(ColumnType::Text);
    if (t == QLatin1String("FLOAT") || t == QLatin1String("NUMERIC") || t == QLatin1String("MONEY") ||
        t == QLatin1String("DOUBLE") || t == QLatin1String("DECIMAL") || t == QLatin1String("REAL") ||
        t == QLatin1String("NUMBER"))
        return columnSqlType(ColumnType::Number);
    if (t == QLatin1String("INTEGER") || t == QLatin1String("SMALLINT") || t == QLatin1String("INT") ||
        t == QLatin1String("LONGINT") || t == QLatin1String("DATE") || t == QLatin1String("TIME") ||
        t == QLatin1String("BOOLEAN"))
        return columnSqlType(ColumnType::Integer);
    // An unlisted type, such as BIGINT, passes through as written.
    return type;
}

QString joinTokens(const QList<Token>& tokens, qsizetype from, qsizetype to) {
    QString s;
    for (qsizetype i = from; i < to; ++i)
        s += tokens[i].text;
    return s.trimmed();
}

// "ALTER TABLE t ADD a FLOAT, ADD b CHAR(1)" -> one "ALTER TABLE t ADD COLUMN ..." per column.
QStringList splitAlter(const QList<Token>& tokens) {
    // sig holds the positions of the tokens that are neither blanks nor comments. partStart,
    // endSig and k count in sig, so they must go through it to reach a token.
    QList<qsizetype> sig;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind != Kind::Space && tokens[i].kind != Kind::Comment)
            sig.append(i);
    // The shortest match is ALTER TABLE t ADD a, five tokens. A statement of another shape gives
    // an empty list, which tells rewriteSql to keep it whole.
    if (sig.size() < 5 || !isWord(tokens[sig[0]], "ALTER") || !isWord(tokens[sig[1]], "TABLE") ||
        !isWord(tokens[sig[3]], "ADD"))
        return {};
    const QString table = tokens[sig[2]].text;
    QStringList out;
    int depth = 0;
    qsizetype partStart = 4;
    // Writes out the ADD clause from partStart up to, but not including, endSig. In "ALTER TABLE t
    // ADD a FLOAT, ADD b CHAR(1)" a is at 4, FLOAT at 5, the comma at 6, ADD at 7 and b at 8: the
    // first call gets 6 and yields a, then partStart becomes 8 and the last call gets 13.
    auto flush = [&](qsizetype endSig) {
        qsizetype k = partStart;
        if (k < endSig && isWord(tokens[sig[k]], "COLUMN"))
            ++k;
        if (k >= endSig)
            return;
        QString def = tokens[sig[k]].text; // column name
        if (k + 1 < endSig) {
            def += QLatin1Char(' ') + mapType(tokens[sig[k + 1]].text);
            qsizetype rest = k + 2;
            // a width such as CHAR(20) means nothing to SQLite
            if (rest < endSig && tokens[sig[rest]].text == QLatin1String("(")) {
                while (rest < endSig && tokens[sig[rest]].text != QLatin1String(")"))
                    ++rest;
                ++rest;
            }
            // What follows the type, such as DEFAULT 0, is copied together with the blanks inside
            // it.
            if (rest < endSig)
                def += QLatin1Char(' ') + joinTokens(tokens, sig[rest], sig[endSig - 1] + 1);
        }
        // Both values go in with one arg call, so a "%1" inside a default is not taken for a place
        // marker.
        out.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, def));
    };
    // Only a comma outside brackets and followed by ADD splits: the comma in NUMERIC(10,2) lies at
    // depth 1 and stays in its clause.
    for (qsizetype k = 4; k < sig.size(); ++k) {
        const QString& t = tokens[sig[k]].text;
        if (t == QLatin1String("("))
            ++depth;
        else if (t == QLatin1String(")"))
            --depth;
        else if (depth == 0 && t == QLatin1String(",") && k + 1 < sig.size() &&
                 isWord(tokens[sig[k + 1]], "ADD")) {
            flush(k);
            partStart = k + 2;
            ++k;
        } else if (depth == 0 && t == QLatin1String(";")) {
            flush(k);
            partStart = sig.size();
            break;
        }
    }
    if (partStart < sig.size())
        flush(sig.size());
    return out;
}

// Texts sort in Polish order wherever a statement sorts or groups (groups come out in their order), while
// the tables compare them as bytes: every ORDER BY and GROUP BY term without a collation of its own that may
// be a text gets the Polish one. A term that names an integer or real column (directly or through a result
// alias of it) sorts as it is, so an index on that column can serve it; a collation orders only texts, so
// its order is the same either way, and groups stay the same, for only equal texts are equal in Polish
// order. A term ends at a comma of its own level, at the next clause, at ";" or at the ")" that closes it.
bool endsSortTerms(const Token& t) {
    // ORDER is in the set because an ORDER BY may follow a GROUP BY list.
    static const QSet<QString> words = {"LIMIT", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT"};
    return t.kind == Kind::Ident && words.contains(upper(t.text));
}

bool isName(const Token& t) {
    return t.kind == Kind::Ident || t.kind == Kind::Quoted;
}

// Lower case makes the name comparable with the keys of TableSchemas and with the collected
// aliases.
QString nameOf(const Token& t) {
    return (t.kind == Kind::Quoted ? t.text.mid(1, t.text.size() - 2) : t.text).toLower();
}

bool isDot(const Token& t) {
    return t.kind == Kind::Other && t.text == QLatin1String(".");
}

// A column as a term or a result column names it: "NAME" or "qualifier.NAME", lower-case.
struct ColumnRef {
    QString qualifier;
    QString name;
};

// Just the two shapes count, one token or three. A sum, a call or a number gives nothing, and
// mayBeText then treats the term as a possible text.
std::optional<ColumnRef> columnRef(const QList<Token>& tokens, const QList<qsizetype>& sig) {
    if (sig.size() == 1 && isName(tokens[sig[0]]))
        return ColumnRef{{}, nameOf(tokens[sig[0]])};
    if (sig.size() == 3 && isName(tokens[sig[0]]) && isDot(tokens[sig[1]]) && isName(tokens[sig[2]]))
        return ColumnRef{nameOf(tokens[sig[0]]), nameOf(tokens[sig[2]])};
    return std::nullopt;
}

// SQLite's affinity rules: a declared type with INT, REAL, FLOA, DOUB or none of the text and blob words
// holds numbers.
bool holdsNumbers(const QString& declared) {
    // INT is tested first, so it wins over the text words. DATE and FLOAT pass as numbers;
    // CHAR(20) and a column without a type do not.
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return true;
    return !t.isEmpty() && !t.contains(QLatin1String("CHAR")) && !t.contains(QLatin1String("CLOB")) &&
           !t.contains(QLatin1String("TEXT")) && !t.contains(QLatin1String("BLOB"));
}

// Decides whether a sort term may hold texts. Doubtful cases answer yes: a needless collation
// costs at most the use of an index, while a missing one would sort texts as bytes. The tables and
// the reader are kept as references, so they must outlive the object.
class SortTermTypes {
public:
    SortTermTypes(const QList<Token>& tokens, const QList<qsizetype>& sig, const QStringList& tables,
                  const SchemaReader& reader)
        : tables_(tables), reader_(reader) {
        for (qsizetype k = 0; k < sig.size(); ++k) {
            const Token& t = tokens[sig[k]];
            if (isWord(t, "UNION") || isWord(t, "EXCEPT") || isWord(t, "INTERSECT"))
                compound_ = true;
            // An alias can be given in several selects, so each name keeps a list. Other uses of
            // AS, such as CAST(x AS TEXT), are recorded too, with no column behind them, which
            // only makes a term of that name count as a text.
            if (isWord(t, "AS") && k + 1 < sig.size() && isName(tokens[sig[k + 1]]))
                aliases_[nameOf(tokens[sig[k + 1]])].append(aliasedColumn(tokens, sig, k));
        }
    }

    // False only for a term known to hold numbers: a column of an integer or real type.
    bool mayBeText(const QList<Token>& tokens, const QList<qsizetype>& term) {
        // In a UNION, EXCEPT or INTERSECT a result column is fed by several selects, so the type
        // of one column proves nothing about the others. One such word anywhere in the SQL text is
        // enough to switch the lookup off.
        if (!reader_ || compound_)
            return true;
        const std::optional<ColumnRef> ref = columnRef(tokens, term);
        if (!ref)
            return true;
        // An unqualified name is looked up among the result aliases first, as SQLite does in ORDER
        // BY. If one of its meanings is not a plain column, or may be a text, so may the term.
        if (ref->qualifier.isEmpty() && aliases_.contains(ref->name)) {
            const QList<std::optional<ColumnRef>>& meant = aliases_[ref->name];
            return std::any_of(meant.begin(), meant.end(),
                               [this](const auto& column) { return !column || columnMayBeText(*column); });
        }
        return columnMayBeText(*ref);
    }

private:
    // The column a result alias stands for, when the expression before AS is just a column.
    static std::optional<ColumnRef> aliasedColumn(const QList<Token>& tokens, const QList<qsizetype>& sig,
                                                  qsizetype as) {
        // Tries NAME, then qualifier.NAME, and demands the start of a result column right before
        // it, so the b of "a + b AS n" is not taken for the whole expression. In "SELECT k.ID AS
        // N" AS is token 4: length 1 finds the dot at 2 and fails, length 3 finds SELECT at 0 and
        // yields k.id.
        for (const qsizetype length : {1, 3}) {
            if (as - length < 1)
                continue;
            const Token& before = tokens[sig[as - length - 1]];
            const bool starts = (before.kind == Kind::Other && before.text == QLatin1String(",")) ||
                                isWord(before, "SELECT") || isWord(before, "DISTINCT") ||
                                isWord(before, "ALL");
            if (starts)
                if (auto ref = columnRef(tokens, sig.mid(as - length, length)))
                    return ref;
        }
        return std::nullopt;
    }

    bool columnMayBeText(const ColumnRef& ref) {
        // The reader runs at the first term that needs a column's type and its answer is kept, so
        // one rewrite asks for schemas at most once.
        if (!schemas_) {
            schemas_ = reader_(tables_);
        }
        QStringList types;
        if (!ref.qualifier.isEmpty() && schemas_->contains(ref.qualifier)) {
            const auto& columns = (*schemas_)[ref.qualifier];
            if (columns.contains(ref.name))
                types.append(columns[ref.name]);
        } else {
            // An unqualified column comes here, and so does a qualifier that is no table name,
            // such as the k of "koszty k". The column is searched in all the tables, and each one
            // that has it must hold numbers; a column found nowhere counts as a possible text.
            for (const auto& columns : std::as_const(*schemas_))
                if (columns.contains(ref.name))
                    types.append(columns[ref.name]);
        }
        return types.isEmpty() || !std::all_of(types.begin(), types.end(), holdsNumbers);
    }

    const QStringList& tables_;
    const SchemaReader& reader_;
    bool compound_ = false;
    QHash<QString, QList<std::optional<ColumnRef>>> aliases_;
    std::optional<TableSchemas> schemas_;
};

void addPolishOrder(QList<Token>& tokens, const QStringList& tables, const SchemaReader& reader) {
    QList<qsizetype> significant;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind != Kind::Space && tokens[i].kind != Kind::Comment)
            significant.append(i);
    SortTermTypes types(tokens, significant, tables, reader);
    // Positions are only gathered in the loop; inserting at once would shift the indexes held in
    // significant and term.
    QList<qsizetype> insertAfter;
    for (qsizetype s = 0; s < significant.size(); ++s) {
        const Token& clause = tokens[significant[s]];
        if ((!isWord(clause, "ORDER") && !isWord(clause, "GROUP")) || s + 1 >= significant.size() ||
            !isWord(tokens[significant[s + 1]], "BY"))
            continue;
        int depth = 0;
        QList<qsizetype> term; // the term's significant tokens, without ASC or DESC
        bool collated = false;
        const auto endTerm = [&] {
            if (!term.isEmpty() && !collated && types.mayBeText(tokens, term))
                insertAfter.append(term.last());
            term.clear();
            collated = false;
        };
        for (qsizetype k = s + 2; k < significant.size(); ++k) {
            const Token& t = tokens[significant[k]];
            // The bracket that closes the whole list is met at depth 0 and ends it. Inner brackets
            // and commas stay in the term, so for "f(a, b)" the collation lands behind the closing
            // bracket.
            if (t.kind == Kind::Other && t.text == QLatin1String("("))
                ++depth;
            else if (t.kind == Kind::Other && t.text == QLatin1String(")") && depth-- == 0)
                break;
            if (depth == 0) {
                if ((t.kind == Kind::Other && t.text == QLatin1String(";")) || endsSortTerms(t))
                    break;
                if (t.kind == Kind::Other && t.text == QLatin1String(",")) {
                    endTerm();
                    continue;
                }
                if (isWord(t, "COLLATE"))
                    collated = true;
                // Left out so that the term's last token is where the collation belongs: for
                // "NAZWA DESC" it goes between the two words.
                if (isWord(t, "ASC") || isWord(t, "DESC"))
                    continue;
            }
            term.append(significant[k]);
        }
        // The last term has no comma behind it to end it.
        endTerm();
    }
    // A subquery inside a term has its ORDER BY visited after the outer one, so positions can come
    // out of order. Once they are sorted and taken from last to first, each insertion leaves the
    // smaller positions valid.
    std::sort(insertAfter.begin(), insertAfter.end());
    for (auto it = insertAfter.crbegin(); it != insertAfter.crend(); ++it)
        tokens.insert(*it + 1, Token{Kind::Other, QStringLiteral(" COLLATE ") +
                                                      QLatin1String(detail::PolishCollationName)});
}

} // namespace

// Only ASCII letters pass, while identStart takes letters of other alphabets too. noteTable leaves
// a name that fails here as written and off the list.
bool isPlainTableName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

RewrittenSql rewriteSql(const QString& sql, const SchemaReader& schemas) {
    QList<Token> tokens = tokenize(sql);
    RewrittenSql result;
    QSet<QString> seen;
    // Cuts off .DB and the quotes and lists the lower-case name once, in order of first use:
    // "Koszty.DB" and koszty give the one entry koszty. The token itself keeps its letter case.
    auto noteTable = [&](Token& t, bool quoted) {
        QString name = quoted ? t.text.mid(1, t.text.size() - 2) : t.text;
        if (hasDbSuffix(name))
            name.chop(3);
        if (!isPlainTableName(name))
            return;
        t.text = name;
        t.kind = Kind::Ident;
        const QString key = name.toLower();
        if (!seen.contains(key)) {
            seen.insert(key);
            result.tables.append(key);
        }
    };

    // expectTable means the next word should name a table, inFromList that a comma brings another
    // one. In "FROM a, b x, c WHERE d" the tables are a, b and c: x follows a name without a
    // comma, and WHERE ends the list.
    bool expectTable = false;
    bool inFromList = false;
    for (Token& t : tokens) {
        if (t.kind == Kind::Space || t.kind == Kind::Comment)
            continue;
        if (t.kind == Kind::Param) {
            // SQLite tells :kod and :KOD apart, so one spelling is forced here; whoever binds
            // values has to use the upper-case name.
            t.text = upper(t.text);
            expectTable = false;
            continue;
        }
        const bool quoted = t.kind == Kind::Quoted;
        // A name with the suffix is a table wherever it stands, also as the qualifier of a column.
        if ((t.kind == Kind::Ident && hasDbSuffix(t.text)) ||
            (quoted && hasDbSuffix(t.text.mid(1, t.text.size() - 2)))) {
            noteTable(t, quoted);
            expectTable = false;
            continue;
        }
        if (expectTable && (t.kind == Kind::Ident || quoted)) {
            if (isWord(t, "IF") || isWord(t, "NOT") || isWord(t, "EXISTS"))
                continue; // DROP TABLE IF EXISTS x
            if (quoted || !endsFromList(t)) {
                noteTable(t, quoted);
                expectTable = false;
                continue;
            }
        }
        expectTable = false;
        if (t.kind == Kind::Ident) {
            if (isWord(t, "FROM")) {
                expectTable = inFromList = true;
            } else if (isWord(t, "JOIN") || isWord(t, "INTO") || isWord(t, "UPDATE") || isWord(t, "TABLE")) {
                expectTable = true;
                inFromList = false;
            } else if (endsFromList(t)) {
                inFromList = false;
            }
        } else if (t.kind == Kind::Other) {
            if (t.text == QLatin1String(",") && inFromList)
                expectTable = true;
            else if (endsFromList(t))
                inFromList = false;
        }
    }

    addPolishOrder(tokens, result.tables, schemas);

    // Split into statements at top-level semicolons.
    QList<Token> current;
    auto finish = [&] {
        const QString text = joinTokens(current, 0, current.size());
        if (!text.isEmpty()) {
            const QStringList parts = splitAlter(current);
            if (!parts.isEmpty())
                result.statements += parts;
            else
                result.statements.append(text);
        }
        current.clear();
    };
    // A trigger's body holds semicolons of its own: it ends at its END.
    bool trigger = false, body = false;
    // BEGIN opens a body only after TRIGGER, so a transaction's "BEGIN; COMMIT;" still gives two
    // statements. A semicolon outside a body drops the trigger mark, as after "DROP TRIGGER x;".
    for (const Token& t : tokens) {
        if (isWord(t, "TRIGGER"))
            trigger = true;
        else if (trigger && isWord(t, "BEGIN"))
            body = true;
        else if (body && isWord(t, "END"))
            body = trigger = false;
        if (t.kind == Kind::Other && t.text == QLatin1String(";") && !body) {
            finish();
            trigger = false;
        } else {
            current.append(t);
        }
    }
    // The last statement need not end in a semicolon; blanks alone add no statement.
    finish();
    return result;
}

} // namespace engine
