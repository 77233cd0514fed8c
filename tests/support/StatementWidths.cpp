/*
 * Finds, for each result column of a SQL statement, the widest value it can show. A hand-made
 * tokenizer turns the statement into tokens with their places in the text. Reader parses the
 * top-level select list into item spans and its FROM text, then estimates an item's widest value
 * recursively through concatenation, arithmetic, literals, parentheses, subqueries, case and known
 * functions. Column names are resolved by preparing a probe statement in SQLite. listSamples
 * prefers SQLite's own report of each column's origin and falls back to the expression reading
 * only when the select items line up with the result columns.
 */
#include "support/StatementWidths.h"

#include "platform/db/Db.h"
#include "support/FieldWidths.h"

#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace testing_support {

namespace {

    // One lexical unit of the statement; quoted names come out as Word, so they are matched like
    // bare ones.
    struct Token {
        // Only Word, Punct and String carry meaning for the reader; Param tokens are never
        // resolved.
        enum Kind { Word, String, Number, Param, Punct };
        Kind kind;
        QString text; // a word without its quotes, a string's content
        // begin and end are a half-open range of characters in the statement, so text() can cut
        // out the original wording of a span.
        qsizetype begin; // where it stands in the statement
        qsizetype end;
    };
    using Tokens = std::vector<Token>;

    // Any code point from 0x80 up counts as a word character, so unquoted Chinese table and column
    // names are read as one word.
    bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80; }

    Tokens tokenize(const QString& sql)
    {
        Tokens tokens;
        qsizetype i = 0;
        const qsizetype n = sql.size();
        // Reads from the opening character to `close`. A doubled close inside stands for one
        // literal character, so 'it''s' gives it's, but ] is never doubled. A quote left open runs
        // to the end of the statement.
        const auto quoted = [&](QChar close, Token::Kind kind) {
            const qsizetype start = i++;
            QString text;
            while (i < n) {
                if (sql[i] == close) {
                    if (i + 1 < n && sql[i + 1] == close && close != u']') {
                        text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i++];
            }
            tokens.push_back({ kind, text, start, i });
        };
        while (i < n) {
            const QChar c = sql[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == u'\'') {
                quoted(u'\'', Token::String);
            } else if (c == u'"') {
                quoted(u'"', Token::Word);
            } else if (c == u'[') {
                quoted(u']', Token::Word);
            } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
                const qsizetype start = i;
                while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                    ++i;
                tokens.push_back({ Token::Number, sql.mid(start, i - start), start, i });
            } else if (wordChar(c)) {
                // A qualified name (table.column, table.*) is one word.
                const qsizetype start = i;
                // A dot joins a word only when followed by a word character or "*", and "*" joins
                // only right after a dot. So 客戶.代號 and t.* are single words, but a*b is word, "*",
                // word.
                while (i < n
                    && (wordChar(sql[i])
                        || (sql[i] == u'.' && i + 1 < n && (wordChar(sql[i + 1]) || sql[i + 1] == u'*'))
                        || (sql[i] == u'*' && i > start && sql[i - 1] == u'.')))
                    ++i;
                tokens.push_back({ Token::Word, sql.mid(start, i - start), start, i });
            } else if (c == u'?' || c == u':') {
                const qsizetype start = i++;
                while (i < n && wordChar(sql[i]))
                    ++i;
                tokens.push_back({ Token::Param, sql.mid(start, i - start), start, i });
            } else {
                // Only these two-character operators are kept whole; every other character is a
                // token of its own.
                static const QStringList pairs = { QStringLiteral("||"), QStringLiteral("<="), QStringLiteral(">="),
                    QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("<<"),
                    QStringLiteral(">>") };
                const QString two = sql.mid(i, 2);
                const qsizetype length = pairs.contains(two) ? 2 : 1;
                tokens.push_back({ Token::Punct, sql.mid(i, length), i, i + length });
                i += length;
            }
        }
        return tokens;
    }

    bool is(const Token& t, const char* word)
    {
        // Case-insensitive and only for words, so FROM, from and From all match.
        return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool punct(const Token& t, const char* text) { return t.kind == Token::Punct && t.text == QLatin1String(text); }

    // A run of tokens [begin, end).
    struct Span {
        // Token indexes, not character offsets.
        size_t begin;
        size_t end;
        bool empty() const { return begin >= end; }
    };

    // Visits the tokens of a span that stand outside every parenthesis and every case ... end;
    // the visitor stops the walk by returning true.
    template <typename Visit> void topLevel(const Tokens& t, Span s, Visit visit)
    {
        // A closer lowers the depth before the visit and an opener raises it after, so the
        // brackets themselves and anything inside are never visited. In f(a, b), c the visits are
        // f, the second comma and c.
        int depth = 0;
        for (size_t i = s.begin; i < s.end; ++i) {
            const bool opens = punct(t[i], "(") || is(t[i], "case");
            const bool closes = punct(t[i], ")") || is(t[i], "end");
            if (closes)
                --depth;
            if (depth == 0 && !opens && !closes && visit(i))
                return;
            if (opens)
                ++depth;
        }
    }

    // There is always at least one part: an empty span gives one empty part, and a trailing
    // separator gives an empty last part. The separator may be punctuation (",", "||") or a word.
    std::vector<Span> splitAt(const Tokens& t, Span s, const char* separator)
    {
        std::vector<Span> parts;
        size_t from = s.begin;
        topLevel(t, s, [&](size_t i) {
            if (punct(t[i], separator) || is(t[i], separator)) {
                parts.push_back({ from, i });
                from = i + 1;
            }
            return false;
        });
        parts.push_back({ from, s.end });
        return parts;
    }

    // The first top-level token of a span that is one of these words; s.end when none is.
    size_t findWord(const Tokens& t, Span s, std::initializer_list<const char*> words)
    {
        // Nested FROMs and keywords inside parentheses or case are skipped, so a subquery's
        // clauses are never taken as the outer statement's.
        size_t found = s.end;
        topLevel(t, s, [&](size_t i) {
            if (std::any_of(words.begin(), words.end(), [&](const char* w) { return is(t[i], w); })) {
                found = i;
                return true;
            }
            return false;
        });
        return found;
    }

    // The index of the parenthesis that closes the one opened at `open`.
    size_t closing(const Tokens& t, size_t open, size_t end)
    {
        // Expects `open` to index a "(" and returns `end` when it is never matched, which callers
        // compare against to reject a span.
        int depth = 0;
        for (size_t i = open; i < end; ++i) {
            if (punct(t[i], "("))
                ++depth;
            else if (punct(t[i], ")") && --depth == 0)
                return i;
        }
        return end;
    }

    // Display width: a Chinese character takes two places.
    int places(const QString& value)
    {
        // Code points from 0x2E80 up count two, others one: 客戶1 gives 5.
        int n = 0;
        for (QChar c : value)
            n += c.unicode() >= 0x2E80 ? 2 : 1;
        return n;
    }

    std::optional<QString> wider(const std::optional<QString>& a, const std::optional<QString>& b)
    {
        // One unknown side makes the result unknown; on equal width `a` is kept.
        if (!a || !b)
            return std::nullopt;
        return places(*b) > places(*a) ? b : a;
    }

    // What the statement computes (a sum, a product) is an amount unless it is a figure of one
    // column (a sum of quantities).
    QString figure() { return workshop::amount; }

    struct Select {
        std::vector<Span> items; // each item's expression, without its alias
        // Empty when the statement has no top-level FROM.
        QString from; // "FROM ..." up to the conditions: what a column name is resolved in
    };

    // Keeps a reference to the database, which must outlive the reader; tokenizing happens once,
    // in the constructor.
    class Reader {
    public:
        Reader(platform::Db& db, const QString& sql)
            : m_db(db)
            , m_sql(sql)
            , m_tokens(tokenize(sql))
        {
        }

        std::optional<Select> select(Span s) const
        {
            size_t i = s.begin;
            // Anything not starting with select (a WITH, an INSERT) gives no Select at all.
            if (i >= s.end || !is(m_tokens[i], "select"))
                return std::nullopt;
            ++i;
            if (i < s.end && (is(m_tokens[i], "distinct") || is(m_tokens[i], "all")))
                ++i;
            // Items run from after select (and DISTINCT or ALL) up to the top-level FROM, or to
            // the span's end when there is none.
            const size_t from = findWord(m_tokens, { i, s.end }, { "from" });
            Select result;
            for (Span item : splitAt(m_tokens, { i, from }, ","))
                result.items.push_back(withoutAlias(item));
            if (from < s.end) {
                // For "select a, b as x from t join u on ... where ..." the items are a and b, and
                // `from` is "from t join u on ...".
                const size_t stop = findWord(m_tokens, { from, s.end },
                    { "where", "group", "having", "order", "limit", "union", "except", "intersect", "window" });
                result.from = text({ from, stop });
            }
            return result;
        }

        Span whole() const { return { 0, m_tokens.size() }; }

        // "*" and "table.*" stand for every column of their tables.
        bool isStar(Span s) const
        {
            // A single "*" token or a word ending in ".*", such as 客戶.*.
            return s.end - s.begin == 1
                && (punct(m_tokens[s.begin], "*") || m_tokens[s.begin].text.endsWith(QLatin1String(".*")));
        }

        // The widest value the expression can give, read in the context of `from`.
        std::optional<QString> widest(Span s, const QString& from) const
        {
            // The checks run in order: concatenation first, so "||" binds loosest; then any
            // top-level arithmetic operator; then a single token, a fully parenthesised span, case
            // ... end, and a function call. Anything else is unknown.
            if (s.empty())
                return std::nullopt;
            // For substr(d, 1, 3) || '/' || name each of the three parts is widened and the
            // results are joined; one unknown part makes the whole unknown.
            if (const std::vector<Span> parts = splitAt(m_tokens, s, "||"); parts.size() > 1) {
                QString joined;
                for (Span part : parts) {
                    const std::optional<QString> value = widest(part, from);
                    if (!value)
                        return std::nullopt;
                    joined += *value;
                }
                return joined;
            }
            bool arithmetic = false;
            // The walk stops at the first top-level operator, so a leading minus also counts as
            // arithmetic.
            topLevel(m_tokens, s, [&](size_t i) {
                static const char* const operators[] = { "+", "-", "*", "/", "%" };
                arithmetic = std::any_of(std::begin(operators), std::end(operators),
                    [&](const char* o) { return punct(m_tokens[i], o); });
                return arithmetic;
            });
            if (arithmetic)
                return figure();
            const Token& first = m_tokens[s.begin];
            if (s.end - s.begin == 1) {
                switch (first.kind) {
                case Token::String:
                case Token::Number:
                    return first.text;
                case Token::Word:
                    // null gives an empty but known value, unlike nullopt, which means the width
                    // cannot be told.
                    return is(first, "null") ? QString() : column(first.text, from);
                default:
                    return std::nullopt;
                }
            }
            // The closing parenthesis must be the last token, so (a)+(b) is not taken as one
            // group. A subquery contributes its first item, read against its own FROM.
            if (punct(first, "(") && closing(m_tokens, s.begin, s.end) == s.end - 1) {
                const Span inner { s.begin + 1, s.end - 1 };
                if (const std::optional<Select> sub = select(inner); sub && !sub->items.empty())
                    return widest(sub->items.front(), sub->from);
                return widest(inner, from);
            }
            if (is(first, "case") && is(m_tokens[s.end - 1], "end"))
                return choice({ s.begin + 1, s.end - 1 }, from);
            // A word followed by "(" whose match ends the span; the name is lowercased before
            // lookup.
            if (first.kind == Token::Word && s.end - s.begin >= 3 && punct(m_tokens[s.begin + 1], "(")
                && closing(m_tokens, s.begin + 1, s.end) == s.end - 1)
                return call(first.text.toLower(), { s.begin + 2, s.end - 1 }, from);
            return std::nullopt;
        }

    private:
        QString text(Span s) const
        {
            if (s.empty())
                return {};
            // The original characters between the first and last token are kept, quotes and
            // spacing included, so the FROM text can be reused in a probe.
            return m_sql.mid(m_tokens[s.begin].begin, m_tokens[s.end - 1].end - m_tokens[s.begin].begin);
        }

        // "expression as name" and "expression name" give the expression.
        Span withoutAlias(Span s) const
        {
            // "x as y" drops the last two tokens. "x y" drops y when y is a word other than end
            // and the token before it is not punctuation, or is ")". So count(*) n gives count(*),
            // while a + b and case ... end are kept.
            const size_t n = s.end - s.begin;
            if (n >= 3 && is(m_tokens[s.end - 2], "as"))
                return { s.begin, s.end - 2 };
            if (n >= 2 && m_tokens[s.end - 1].kind == Token::Word && !is(m_tokens[s.end - 1], "end")) {
                const Token& before = m_tokens[s.end - 2];
                if (before.kind != Token::Punct || before.text == QLatin1String(")"))
                    return { s.begin, s.end - 1 };
            }
            return s;
        }

        // The branches of a case: every value after then and else.
        std::optional<QString> choice(Span s, const QString& from) const
        {
            // valueFrom marks where the current branch value starts. A when resets it to s.end, so
            // the condition after when is never taken; then and else start a value that runs to
            // the next keyword or the end. The case operand before the first when is skipped the
            // same way. In case when x then 'AB' else 'ABC' end the result is 'ABC'. The first
            // branch is taken as it is, and after that any unknown branch makes the result
            // unknown; no branches gives nullopt.
            std::optional<QString> widestBranch;
            bool first = true;
            size_t valueFrom = s.end; // s.end: not inside a value
            const auto take = [&](size_t end) {
                if (valueFrom >= end)
                    return;
                const std::optional<QString> value = widest({ valueFrom, end }, from);
                widestBranch = first ? value : wider(widestBranch, value);
                first = false;
            };
            topLevel(m_tokens, s, [&](size_t i) {
                if (is(m_tokens[i], "when") || is(m_tokens[i], "then") || is(m_tokens[i], "else")) {
                    take(i);
                    valueFrom = is(m_tokens[i], "when") ? s.end : i + 1;
                }
                return false;
            });
            take(s.end);
            return widestBranch;
        }

        std::optional<int> literal(Span s) const
        {
            // Only a plain integer or a minus and an integer; anything else, such as a column or
            // an expression, is not a literal.
            if (s.end - s.begin == 1 && m_tokens[s.begin].kind == Token::Number)
                return m_tokens[s.begin].text.toInt();
            if (s.end - s.begin == 2 && punct(m_tokens[s.begin], "-") && m_tokens[s.begin + 1].kind == Token::Number)
                return -m_tokens[s.begin + 1].text.toInt();
            return std::nullopt;
        }

        std::optional<QString> call(const QString& name, Span inside, const QString& from) const
        {
            const std::vector<Span> args = splitAt(m_tokens, inside, ",");
            const auto arg = [&](size_t i) { return i < args.size() ? widest(args[i], from) : std::nullopt; };
            // With a value 1000413 of 7 characters: substr(x, 1, 3) gives count 7 capped to 3, so
            // 100; substr(x, 4) gives 7 - 3 = 4 characters; substr(x, -2) gives 2; a start of 0
            // keeps all 7. A start or length that is not a literal leaves the whole value.
            if (name == u"substr" || name == u"substring") {
                const std::optional<QString> value = arg(0);
                const std::optional<int> start = args.size() > 1 ? literal(args[1]) : std::nullopt;
                if (!value || !start)
                    return value;
                // A value is as wide in every place (all digits, or all characters of a name),
                // so a part of it is its first characters.
                qsizetype count = *start < 0 ? std::min<qsizetype>(-*start, value->size())
                                             : std::max<qsizetype>(0, value->size() - std::max(*start - 1, 0));
                if (args.size() > 2) {
                    const std::optional<int> length = literal(args[2]);
                    if (!length)
                        return value;
                    count = std::min<qsizetype>(count, std::max(*length, 0));
                }
                return value->left(count);
            }
            if (name == u"iif")
                return wider(arg(1), arg(2));
            // Every argument competes, and one unknown argument makes the result unknown.
            if (name == u"ifnull" || name == u"coalesce" || name == u"max" || name == u"min") {
                std::optional<QString> widestArg = arg(0);
                for (size_t i = 1; i < args.size(); ++i)
                    widestArg = wider(widestArg, arg(i));
                return widestArg;
            }
            if (name == u"trim" || name == u"ltrim" || name == u"rtrim" || name == u"upper" || name == u"lower"
                || name == u"nullif")
                return arg(0);
            // cast(x as TEXT) is read as x: the expression before the top-level "as" inside the
            // parentheses.
            if (name == u"cast") {
                const size_t as = findWord(m_tokens, inside, { "as" });
                return widest({ inside.begin, as }, from);
            }
            static const QStringList ofOneFigure = { QStringLiteral("sum"), QStringLiteral("total"),
                QStringLiteral("avg"), QStringLiteral("money_value"), QStringLiteral("money_micros"),
                QStringLiteral("val"), QStringLiteral("abs"), QStringLiteral("round") };
            // When the argument resolves to digits and dots only (a quantity field's sample, say),
            // that figure is kept. An empty, unknown or otherwise non-numeric argument gives the
            // amount.
            if (ofOneFigure.contains(name)) {
                const std::optional<QString> value = arg(0);
                const bool aFigure = value && !value->isEmpty()
                    && std::all_of(value->begin(), value->end(), [](QChar c) { return c.isDigit() || c == u'.'; });
                return aFigure ? *value : figure();
            }
            if (name == u"count" || name == u"money_percent")
                return figure();
            return std::nullopt;
        }

        // A column named in an expression, resolved by SQLite in the statement's own tables.
        std::optional<QString> column(const QString& name, const QString& from) const
        {
            // Prepares "SELECT "t"."c" FROM ..." without stepping it; SQLite then reports the
            // origin table and column even through an alias, a join or a view. A name it cannot
            // resolve fails to prepare and gives nullopt.
            const QByteArray probe = QStringLiteral("SELECT %1 %2").arg(quotedName(name), from).toUtf8();
            sqlite3_stmt* statement = nullptr;
            std::optional<QString> value;
            if (sqlite3_prepare_v2(m_db.handle(), probe.constData(), int(probe.size()), &statement, nullptr)
                    == SQLITE_OK
                && sqlite3_column_count(statement) == 1) {
                const char* table = sqlite3_column_table_name(statement, 0);
                const char* origin = sqlite3_column_origin_name(statement, 0);
                // Both are null when the probe's column is not a plain table column; an empty
                // sample also gives nullopt.
                if (table && origin) {
                    const QString sample = sampleOfColumn(QString::fromUtf8(table), QString::fromUtf8(origin));
                    if (!sample.isEmpty())
                        value = sample;
                }
            }
            // Runs on both paths; finalizing a null statement does nothing.
            sqlite3_finalize(statement);
            return value;
        }

        static QString quotedName(const QString& name)
        {
            // Each dotted part is quoted on its own, so t.代號 becomes "t"."代號".
            QStringList parts = name.split(u'.');
            for (QString& part : parts)
                part = u'"' + part + u'"';
            return parts.join(u'.');
        }

        platform::Db& m_db;
        QString m_sql;
        Tokens m_tokens;
    };

} // namespace

QStringList listSamples(platform::Db& db, const QString& sql)
{
    // The statement is parsed only to read computed columns; SQLite's prepare below decides how
    // many columns there are.
    const Reader reader(db, sql);
    const std::optional<Select> select = reader.select(reader.whole());
    // A column of a table (under its own name, an alias or through a view) is the field SQLite
    // says it is; an expression is read from the statement, where its place there is certain.
    const bool everyItemOneColumn = select
        && std::none_of(select->items.begin(), select->items.end(), [&](Span item) { return reader.isStar(item); });
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // A statement SQLite cannot prepare gives an empty list, not one empty text per column.
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return values;
    }
    const int count = sqlite3_column_count(statement);
    // A column with a known origin table and column always takes that field's sample, even inside
    // a star or a select list that does not parse. Other columns are read from their expression
    // when the items line up, and are left empty otherwise.
    for (int i = 0; i < count; ++i) {
        const char* table = sqlite3_column_table_name(statement, i);
        const char* origin = sqlite3_column_origin_name(statement, i);
        if (table && origin)
            values << sampleOfColumn(QString::fromUtf8(table), QString::fromUtf8(origin));
        else if (everyItemOneColumn && select->items.size() == size_t(count))
            values << reader.widest(select->items[size_t(i)], select->from).value_or(QString());
        else
            values << QString();
    }
    sqlite3_finalize(statement);
    return values;
}

} // namespace testing_support
