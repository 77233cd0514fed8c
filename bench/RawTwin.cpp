/*
 * Times a benchmark step against a twin that issues the same SQL through the SQLite C API
 * directly. runWithTwin first traces the statements each closure runs, maps numbered placeholders
 * to ?, and skips the benchmark at the first difference. Only then does timeBoth run both closures
 * on each iteration. The step's time becomes the manual iteration time, while the twin's average
 * and the ratio of the two go into counters. RawStatements caches prepared statements by SQL text
 * and hands them back reset, and registerVal adds a val() function to a raw connection.
 */
#include "RawTwin.h"

#include <cctype>
#include <cstdlib>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

namespace {
    // [[noreturn]] lets callers use it as the failing branch with no value returned after it.
    [[noreturn]] void fail(sqlite3* db, const std::string& what)
    {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
    }

    // Val(): blanks skipped, then as far as a decimal number goes (the twins' data needs no more).
    void rawVal(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        // A NULL argument yields 0.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_double(ctx, 0);
            return;
        }
        std::string s;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        // Every whitespace byte is dropped, not only leading ones, and strtod then stops at the
        // first character that is not part of a number. So "12.5張" gives 12.5, and text with no
        // leading number gives 0.
        for (int i = 0, n = sqlite3_value_bytes(argv[0]); i < n; ++i)
            if (!std::isspace(static_cast<unsigned char>(text[i])))
                s += text[i];
        sqlite3_result_double(ctx, std::strtod(s.c_str(), nullptr));
    }

    int onStatement(unsigned, void* context, void*, void* sql)
    {
        const char* text = static_cast<const char*>(sql);
        // Trace entries that begin with "--" are left out, so only statement text is collected and
        // compared.
        if (text && !(text[0] == '-' && text[1] == '-'))
            static_cast<std::vector<std::string>*>(context)->emplace_back(text);
        return 0;
    }

    using Clock = std::chrono::steady_clock;

    // The step and the twin run back to back on every iteration. Only the step's duration goes to
    // SetIterationTime. For example, a step of 30 µs against a twin of 10 µs gives ratio_to_raw 3.
    // If the twin took no measurable time, the ratio is reported as 0.
    void timeBoth(benchmark::State& state, benchmark::TimeUnit unit, const std::function<void()>& step,
        const std::function<void()>& twin)
    {
        double stepSeconds = 0;
        double twinSeconds = 0;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            step();
            const auto t1 = Clock::now();
            twin();
            const auto t2 = Clock::now();
            const double s = std::chrono::duration<double>(t1 - t0).count();
            state.SetIterationTime(s);
            stepSeconds += s;
            twinSeconds += std::chrono::duration<double>(t2 - t1).count();
        }
        const double n = double(state.iterations());
        // The twin's average is reported in milliseconds only for kMillisecond; every other unit
        // reports it in microseconds.
        if (unit == benchmark::kMillisecond)
            state.counters["raw_ms"] = twinSeconds / n * 1e3;
        else
            state.counters["raw_us"] = twinSeconds / n * 1e6;
        state.counters["ratio_to_raw"] = twinSeconds > 0 ? stepSeconds / twinSeconds : 0;
    }
} // namespace

RawStatement::RawStatement(sqlite3* db, const std::string& sql)
    : m_db(db)
{
    // The persistent hint suits statements that RawStatements keeps and reuses across many
    // iterations. A failure throws with the SQL text attached.
    if (sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
        fail(db, "prepare " + sql);
}

RawStatement::~RawStatement() { sqlite3_finalize(m_stmt); }

RawStatement& RawStatement::reset()
{
    sqlite3_reset(m_stmt);
    return *this;
}

RawStatement& RawStatement::bind(int index, std::string_view text)
{
    // With SQLITE_TRANSIENT, SQLite copies the bytes, so the view may point at a temporary string.
    sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    return *this;
}

RawStatement& RawStatement::bind(int index, int value)
{
    sqlite3_bind_int(m_stmt, index, value);
    return *this;
}

bool RawStatement::step()
{
    // Returns true for a row and false once the statement is done. Any other result code throws
    // with the statement's SQL.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(m_db, std::string("step ") + sqlite3_sql(m_stmt));
    return false;
}

void RawStatement::run()
{
    // Steps past every row, then resets so the statement can run again.
    while (step()) { }
    sqlite3_reset(m_stmt);
}

int RawStatement::columns() const { return sqlite3_column_count(m_stmt); }

bool RawStatement::isText(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT; }

std::string_view RawStatement::text(int column) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives an empty view. The view points into SQLite's buffer, so it is only valid
    // until the next step or reset.
    return t ? std::string_view(t, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

double RawStatement::number(int column) const { return sqlite3_column_double(m_stmt, column); }

RawStatement& RawStatements::operator()(const std::string& sql)
{
    // Each distinct SQL text is prepared once and then reused. sqlite3_reset does not clear
    // bindings, so callers rebind every parameter.
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<RawStatement>(m_db, sql)).first;
    return it->second->reset();
}

void registerVal(sqlite3* db)
{
    // One UTF-8 argument, marked deterministic so SQLite may use it where such functions are
    // required.
    sqlite3_create_function_v2(
        db, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, rawVal, nullptr, nullptr, nullptr);
}

std::vector<std::string> traceStatements(sqlite3* db, const std::function<void()>& work)
{
    std::vector<std::string> statements;
    // The trace is removed on both paths, including when work throws, so the next call starts with
    // no callback installed.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, &statements);
    try {
        work();
    } catch (...) {
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return statements;
}

// Qt hands SQLite its positional marks renamed ":0", ":1" ...; SQLite numbers both kinds by
// position, so the two spellings are one statement.
std::string positional(const std::string& sql)
{
    std::string out;
    char quote = 0;
    // Placeholders of the form :digits outside quotes or brackets become ?. For example, "a = :0
    // and b = ':1'" becomes "a = ? and b = ':1'". A '[' is closed by ']'.
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"' || c == '[') {
            quote = c == '[' ? ']' : c;
        } else if (c == ':' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            while (i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])))
                ++i;
            out += '?';
            continue;
        }
        out += c;
    }
    return out;
}

std::string firstDifference(const std::vector<std::string>& step, const std::vector<std::string>& twin)
{
    // Compares the statements position by position and writes "(none)" for the shorter list. An
    // empty result means both lists match in count and text.
    for (size_t i = 0; i < std::max(step.size(), twin.size()); ++i) {
        const std::string a = i < step.size() ? positional(step[i]) : "(none)";
        const std::string b = i < twin.size() ? positional(twin[i]) : "(none)";
        if (a != b)
            return "statement " + std::to_string(i + 1) + ": step runs \"" + a + "\", twin runs \"" + b + "\"";
    }
    return {};
}

void runWithTwin(benchmark::State& state, benchmark::TimeUnit unit, sqlite3* db, const std::function<void()>& step,
    const std::function<void()>& twin)
{
    // Tracing runs each closure once before timing. A mismatch or an exception skips the benchmark
    // instead of timing it.
    try {
        const std::string difference = firstDifference(traceStatements(db, step), traceStatements(db, twin));
        if (!difference.empty()) {
            state.SkipWithError(("twin out of step: " + difference).c_str());
            return;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    timeBoth(state, unit, step, twin);
}

// Times both closures without first comparing their statements.
void runWithTwinUnchecked(benchmark::State& state, benchmark::TimeUnit unit, const std::function<void()>& step,
    const std::function<void()>& twin)
{
    timeBoth(state, unit, step, twin);
}

} // namespace bench
