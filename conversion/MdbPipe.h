#pragma once
// What the reading child hands back through its standard output. Each message is one tag
// byte and its fields; numbers are little-endian, a text is its UTF-8 length (4 bytes) and
// bytes. A run answers either the list of tables (Tables, End) or one table (Columns, its
// rows, End); End carries a failure's kind (0: none) and detail.
//   Tables:  count, texts
//   Columns: count, texts, the row count the table declares (8 bytes)
//   Row:     per column a value kind, then 8 bytes (Integer, Real) or a text (Text)

namespace conversion::mdbpipe {

enum Tag : char { Tables = 'T', Columns = 'C', Row = 'R', End = 'E' };
enum ValueKind : char { Null = 0, Integer = 1, Real = 2, Text = 3 };

// The first argument that starts the program's executable as the reader.
inline constexpr char readingMode[] = "--read-old-database";

} // namespace conversion::mdbpipe
