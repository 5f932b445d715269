// Writes the options window's table as lines "name left top width height", each place in the window's
// client area, to the file named by its one argument: the form in which the Windows build's script
// reads the table.
#include "options_table.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
        return 1;
    for (const options_table::Row& row : options_table::Rows)
        std::fprintf(out, "%s %d %d %d %d\n", row.name, row.windowLeft, row.windowTop, row.width, row.height);
    return std::fclose(out) == 0 ? 0 : 1;
}
