#include "core/Main.h"
#include "conversion/MdbSource.h"

int main(int argc, char** argv)
{
    // The program's executable also reads old .mdb files for the program, as its own child.
    if (const std::optional<int> code = conversion::serveSourceReading(argc, argv))
        return *code;
    return core::Main(argc, argv);
}
