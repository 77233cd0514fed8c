#pragma once
// Figures kept as floating-point numbers and the plain text each must read as wherever it is
// shown or copied as text: whole digits where Qt's shortest text of a double gives an exponent
// (1e+05), and fifteen significant digits where it gives the double's last bits
// (3.3000000000000003).

#include "platform/db/Db.h"

#include <ostream>
#include <vector>

namespace testing_support {

struct PlainNumberCase {
    const char* name;
    double stored;
    const char* shown;
};
inline void PrintTo(const PlainNumberCase& c, std::ostream* os) { *os << c.name; }

inline const std::vector<PlainNumberCase>& plainNumberCases()
{
    static const std::vector<PlainNumberCase> cases {
        { "hundredThousand", 100000, "100000" },
        { "twoMillion", 2000000, "2000000" },
        { "millionAndAHalf", 1500000, "1500000" },
        { "withAHalf", 35.5, "35.5" },
        { "tenth", 0.1, "0.1" },
        { "sumOfTwoTenths", 1.1 + 2.2, "3.3" },
        { "fifteenNines", 999999999999999, "999999999999999" },
        { "negative", -12.5, "-12.5" },
        { "zero", 0, "0" },
    };
    return cases;
}

// The code of case `i`'s product in the product-name table addPlainNumberProducts fills.
inline QString plainNumberProduct(size_t i) { return QStringLiteral("P%1").arg(i); }

// One product per case, its invoice name the case's name and its price the stored figure.
inline void addPlainNumberProducts(platform::Db& db)
{
    const auto& cases = plainNumberCases();
    for (size_t i = 0; i < cases.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO 品名資料 VALUES (?, ?, ?, '')"),
            { plainNumberProduct(i), QString::fromUtf8(cases[i].name), cases[i].stored });
}

} // namespace testing_support
