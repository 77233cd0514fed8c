#pragma once
// The raw twin of a benchmarked step: the statements the step runs, on the same connection and
// data, through the sqlite3 C API with each statement prepared once and no Qt in between. The
// step's time over its twin's is the cost of everything above SQLite (ratio_to_raw).
//
// A twin is only worth its figure while it runs exactly what the step runs, so every twin is
// first traced beside its step and the benchmark fails when the two statement lists differ.

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class RawStatement {
public:
    RawStatement(sqlite3* db, const std::string& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Resets the statement for a new run; bindings are replaced one by one.
    RawStatement& reset();
    RawStatement& bind(int index, std::string_view text); // 1-based, as SQLite counts
    RawStatement& bind(int index, int value);
    // True while a row is ready; throws std::runtime_error on an error.
    bool step();
    // Steps to the end (a write) and resets.
    void run();
    int columns() const;
    bool isText(int column) const;
    std::string_view text(int column) const; // Null as empty
    double number(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Statements prepared once per connection, by their text.
class RawStatements {
public:
    explicit RawStatements(sqlite3* db)
        : m_db(db)
    {
    }
    RawStatement& operator()(const std::string& sql);

private:
    sqlite3* m_db;
    std::map<std::string, std::unique_ptr<RawStatement>> m_statements;
};

// Registers the old database's val() on a connection opened without the program (the twins
// normally share the program's connection, which has it already).
void registerVal(sqlite3* db);

// The statement texts run on `db` while `work` runs, in order (statements inside triggers left out).
std::vector<std::string> traceStatements(sqlite3* db, const std::function<void()>& work);
// Empty when equal, else where the lists first part.
std::string firstDifference(const std::vector<std::string>& step, const std::vector<std::string>& twin);

inline std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Runs the step and its twin in turn on every iteration (so a load that comes and goes weighs
// on both alike). The step's time is the benchmark's own (register with UseManualTime); the
// twin's mean goes into the counter "raw_us" or "raw_ms" (after `unit`) and the quotient into
// "ratio_to_raw". Fails the benchmark when the twin does not run the step's statements.
void runWithTwin(benchmark::State& state, benchmark::TimeUnit unit, sqlite3* db, const std::function<void()>& step,
    const std::function<void()>& twin);

// The same without the statement check (the PDF twin paints; it runs no SQL).
void runWithTwinUnchecked(benchmark::State& state, benchmark::TimeUnit unit, const std::function<void()>& step,
    const std::function<void()>& twin);

} // namespace bench
